// The parametrising password where the main program asks for it: the prompt of the guarded
// commands, the password change with its OK rule, and the log-in to parameter mode.

#include "common/password/c_password_store.h"
#include "common/password/c_secret_text.h"
#include "common/password/tests/password_test_support.h"
#include "main/app/c_dlg_parameter_mode.h"
#include "main/app/c_dlg_password.h"
#include "main/app/c_dlg_password_change.h"
#include "main/app/halvane_ids.h"
#include "main/app/password_prompts.h"
#include "main/app/tests/fake_plugin.h"
#include "main/app/tests/halvane_test_support.h"
#include "common/prefs/c_prefs.h"
#include "common/prefs/prefs_names.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/control_ids.h"

#include <QAccessible>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using halvane_test::HalvaneTest;
using zov::gui::ModalScripts;

using halvane_test::WrongPassword;
constexpr char DamagedSettings[] = "Die Einstellungen für das Parametrierpasswort sind defekt.\nSie können die Software "
                                   "neu installieren\noder beim ZOV-Service nachfragen.\n\n\nZugriff verweigert!";

constexpr char NoPasswordYet[] = "Es ist noch kein Parametrierpasswort gesetzt.\nBitte führen Sie die Einrichtung "
                                 "(Brenlow) aus.\n\nZugriff verweigert!";

using halvane_test::control;

// setText emits textChanged, as typing does, but not textEdited, and it presses no key. The text
// is taken as UTF-8, so umlauts and the euro sign arrive whole.
void type(QDialog& dialog, int edit_id, const std::string& text) {
  control<QLineEdit>(dialog, edit_id)->setText(QString::fromStdString(text));
}

bool ok_enabled(QDialog& dialog) { return control<QPushButton>(dialog, zov::IdOk)->isEnabled(); }

// Checks a text against the stored checksum without opening a dialog, so tests can ask which
// password holds after a change, a cancel or a failed write.
bool typed_is_right(const char* text) {
  c_secret_text typed;
  typed.assign_utf8(text);
  return password::check(typed);
}

// No password is stored and no plug-in attached at the start; a test sets up what it needs. Those
// that attach a fake plug-in hold it as a local variable and detach it before they end.
class Passwords : public HalvaneTest {
protected:
  void SetUp() override {
    HalvaneTest::SetUp();
    ASSERT_TRUE(start());
  }
  static void store_password(const char* text) {
    ASSERT_TRUE(password::write_stored(password::checksum_of_bytes(text)));
  }
};

TEST_F(Passwords, PromptAcceptsTheStoredPasswordAndRefusesAWrongOne) {
  store_password("Relais-7");
  // Filled inside the dialog script and checked after the prompt has returned, when the dialog's
  // controls can no longer be read.
  std::string after_wrong_try;
  bool open_after_wrong_try = false;
  ModalScripts::expect(c_dlg_password::DialogId, [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Passwort");
    EXPECT_EQ(control<QGroupBox>(dialog, c_dlg_password::IdcGroup)->title(), "Passwortschutz:");
    EXPECT_EQ(control<QPushButton>(dialog, zov::IdCancel)->text(), "Schließen");
    EXPECT_EQ(control<QLineEdit>(dialog, c_dlg_password::IdcPassword)->echoMode(), QLineEdit::Password);
    // The wrong try differs in the case of one letter. Both tries happen in one script because a
    // wrong password is meant to leave the same dialog open for another.
    type(dialog, c_dlg_password::IdcPassword, "relais-7");
    control<QPushButton>(dialog, zov::IdOk)->click();
    // Visibility and result together show that the click has not ended the dialog with OK.
    open_after_wrong_try = dialog.isVisible() && dialog.result() != zov::IdOk;
    after_wrong_try = control<QLineEdit>(dialog, c_dlg_password::IdcPassword)->text().toStdString();
    type(dialog, c_dlg_password::IdcPassword, "Relais-7");
    control<QPushButton>(dialog, zov::IdOk)->click();
    return zov::IdCancel; // the dialog has ended with OK already
  });
  EXPECT_TRUE(password_prompts::ask_password());
  EXPECT_TRUE(open_after_wrong_try);
  EXPECT_EQ(after_wrong_try, "") << "the typed text is wiped after the check";
  EXPECT_EQ(box_texts(), std::vector<std::string>{WrongPassword});

  // A success is not remembered: the next request opens the prompt again, and cancelling it
  // refuses.
  ModalScripts::expect(c_dlg_password::DialogId, [](QDialog&) { return zov::IdCancel; });
  EXPECT_FALSE(password_prompts::ask_password());
}

// Without a checksum every guarded action is refused before a dialog shows: a store that never
// held one (no set-up yet) says so, as does the no-password-yet marker (the set-up tool was
// closed before its OK); a value that is no checksum says the settings are damaged. No typed
// text is right, not even one whose checksum is the marker.
TEST_F(Passwords, MissingOrDamagedStoredPasswordRefusesEveryGuardedAction) {
  // Two texts built to have the checksums 0 and the marker. They would be accepted if a missing
  // value were read as 0 or the marker were compared like an ordinary checksum.
  const std::string zero_sum = password_test::password_with_checksum(0);
  const std::string marker_sum = password_test::password_with_checksum(password::default_marker);
  struct Case {
    const char* stored; // "PWD" as it stands
    const char* message;
    std::function<void(CRegistry&)> store;
  };
  // The row "no value" has to come first: its store step does nothing, and the rows after it leave
  // a value behind that the next one overwrites.
  const Case cases[] = {
      {"no value", NoPasswordYet, [](CRegistry&) {}},
      {"the marker", NoPasswordYet,
       [](CRegistry& r) { ASSERT_EQ(r.Write(prefs::password, static_cast<unsigned long>(password::default_marker)), 0); }},
      {"no checksum", DamagedSettings, [](CRegistry& r) { ASSERT_TRUE(r.WriteBinary(prefs::password, "12345678", 8)); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ui.clear();
    CRegistry registry(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path));
    c.store(registry);
    // The key is closed before the prompts run, so the test no longer holds it while the program
    // reads the value.
    registry.Close();
    EXPECT_FALSE(password_prompts::ask_password());
    password_prompts::change_password();
    // -1 is no set number, so finding it unchanged shows that the refused log-in wrote nothing to
    // the caller's variable.
    int set = -1;
    EXPECT_FALSE(password_prompts::ask_parameter_mode_password(*app, set));
    // Three actions were tried, the prompt, the change and the log-in, and each shows the message
    // once.
    EXPECT_EQ(box_texts(), std::vector<std::string>(3, c.message));
    EXPECT_TRUE(ModalScripts::unscripted_runs().empty()) << "no dialog was shown";
    EXPECT_EQ(set, -1);
    for (const std::string& forged : {zero_sum, marker_sum})
      EXPECT_EQ(host.check_password(forged.c_str()), 0);
  }
  CRegistry registry(HKEY_LOCAL_MACHINE);
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path));
  // The last row left its eight bytes in the value; removing it brings back the state without a
  // password.
  ASSERT_TRUE(registry.DeleteValue(prefs::password));

  // The prompt itself, should the value vanish while it is open, takes no missing value as 0.
  ui.clear();
  // The dialog is run directly, because ask_password would refuse before opening it while no
  // checksum is stored.
  c_dlg_password dialog;
  ModalScripts::expect(c_dlg_password::DialogId, [&](QDialog& d) {
    type(d, c_dlg_password::IdcPassword, zero_sum);
    control<QPushButton>(d, zov::IdOk)->click();
    return zov::IdCancel;
  });
  // The text was refused and the dialog stayed open, so the result is the script's Cancel and not
  // the OK that was clicked.
  EXPECT_EQ(dialog.do_modal(), zov::IdCancel);
  EXPECT_EQ(box_texts(), std::vector<std::string>{WrongPassword});

  // The counter-check: with a checksum of 0 really stored, the same text is accepted. The refusals
  // above therefore come from the missing value.
  ASSERT_TRUE(password::write_stored(0));
  EXPECT_EQ(host.check_password(zero_sum.c_str()), 1) << "the forged text does have checksum 0";
}

TEST_F(Passwords, ChangeDialogEnablesOkExactlyByItsRules) {
  store_password("alt");
  struct Case {
    const char* old_password;
    const char* new_password;
    const char* repetition;
    bool enabled;
  };
  // OK needs the right old password, a new one that is not empty and an equal repetition. Nothing
  // is trimmed: "alt " and "neu " with a trailing blank fail. Upper and lower case count. A new
  // password equal to the old one is allowed, and so are characters of several UTF-8 bytes.
  const Case cases[] = {
      {"", "", "", false},           {"alt", "", "", false},         {"alt", "neu", "", false},
      {"alt", "neu", "neu", true},   {"alt", "neu", "Neu", false},   {"Alt", "neu", "neu", false},
      {"", "neu", "neu", false},     {"alt", "", "neu", false},      {"alt ", "neu", "neu", false},
      {"alt", "neu ", "neu", false}, {"alt", "alt", "alt", true},    {"alt", "ä€", "ä€", true},
  };
  for (const Case& c : cases) {
    // Both flags start at the value that would fail, so a script that never ran cannot pass for a
    // correct result.
    bool enabled = !c.enabled;
    bool enabled_at_opening = true;
    ModalScripts::expect(c_dlg_password_change::DialogId, [&](QDialog& dialog) {
      enabled_at_opening = ok_enabled(dialog);
      type(dialog, c_dlg_password_change::IdcOld, c.old_password);
      type(dialog, c_dlg_password_change::IdcNew, c.new_password);
      type(dialog, c_dlg_password_change::IdcRepeat, c.repetition);
      enabled = ok_enabled(dialog);
      return zov::IdCancel;
    });
    // The script cancels every time, so the stored "alt" stays valid as the old password for the
    // following rows.
    c_dlg_password_change dialog;
    EXPECT_EQ(dialog.do_modal(), zov::IdCancel);
    EXPECT_FALSE(enabled_at_opening);
    EXPECT_EQ(enabled, c.enabled) << '"' << c.old_password << "\" \"" << c.new_password << "\" \"" << c.repetition << '"';
  }
  EXPECT_TRUE(typed_is_right("alt")) << "cancelled: nothing changed";
}

TEST_F(Passwords, ChangingAnyFieldAfterwardsDisablesOkAgain) {
  store_password("alt");
  std::vector<bool> states;
  ModalScripts::expect(c_dlg_password_change::DialogId, [&](QDialog& dialog) {
    type(dialog, c_dlg_password_change::IdcOld, "alt");
    type(dialog, c_dlg_password_change::IdcNew, "neu");
    type(dialog, c_dlg_password_change::IdcRepeat, "neu");
    // The first of seven states: all three fields fit, so OK is enabled before anything is
    // disturbed.
    states.push_back(ok_enabled(dialog));
    for (int id : {c_dlg_password_change::IdcOld, c_dlg_password_change::IdcNew, c_dlg_password_change::IdcRepeat}) {
      QLineEdit* edit = control<QLineEdit>(dialog, id);
      const QString kept = edit->text();
      // An added "x" makes the old password wrong, or makes the new one and its repetition differ.
      // Taking it off again before the next field ties each disabled state to a single field,
      // which gives true and then three pairs of false, true.
      edit->setText(kept + "x");
      states.push_back(ok_enabled(dialog));
      edit->setText(kept);
      states.push_back(ok_enabled(dialog));
    }
    return zov::IdCancel;
  });
  c_dlg_password_change dialog;
  dialog.do_modal();
  EXPECT_EQ(states, (std::vector<bool>{true, false, true, false, true, false, true}));
}

TEST_F(Passwords, EnterOnlyChecksAndOkWritesTheNewChecksum) {
  store_password("alt");
  bool open_after_enter = false;
  bool enabled_after_enter = false;
  ModalScripts::expect(c_dlg_password_change::DialogId, [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Passwort ändern");
    type(dialog, c_dlg_password_change::IdcOld, "alt");
    type(dialog, c_dlg_password_change::IdcNew, "Neu-1");
    type(dialog, c_dlg_password_change::IdcRepeat, "Neu-1");
    // Return in a QDialog normally clicks the default button. Here it must leave the dialog open
    // with OK still enabled, so that writing takes a deliberate click.
    QTest::keyClick(control<QLineEdit>(dialog, c_dlg_password_change::IdcRepeat), Qt::Key_Return);
    // A result of 0 on a visible dialog means that it has not been accepted yet.
    open_after_enter = dialog.isVisible() && dialog.result() == 0;
    enabled_after_enter = ok_enabled(dialog);
    control<QPushButton>(dialog, zov::IdOk)->click();
    return zov::IdCancel;
  });
  // Run through the command and not through password_prompts, so the test also covers the way from
  // the command to the dialog.
  ASSERT_TRUE(zov::gui::testing::test_app().commands().execute(halvane::cmd::ChangePassword));
  EXPECT_TRUE(open_after_enter);
  EXPECT_TRUE(enabled_after_enter);
  EXPECT_TRUE(typed_is_right("Neu-1"));
  EXPECT_FALSE(typed_is_right("alt"));
  EXPECT_TRUE(ui.boxes().empty());
}

TEST_F(Passwords, FailedWriteOfTheNewChecksumIsShownAndTheOldOneStays) {
  store_password("alt");
  // Kept so that the script can point ZOV_REGISTRY back to the test's own folder afterwards.
  const std::string store = m_folder;
  int result = 0;
  ModalScripts::expect(c_dlg_password_change::DialogId, [&](QDialog& dialog) {
    type(dialog, c_dlg_password_change::IdcOld, "alt");
    type(dialog, c_dlg_password_change::IdcNew, "neu");
    type(dialog, c_dlg_password_change::IdcRepeat, "neu");
    // A plain file stands where a folder would be needed, so no path below it can be created and
    // the write fails. The switch comes after the fields are filled, so that it is the write on OK
    // that meets it.
    const std::string blocker = store + "/file";
    write_text(blocker, "not a folder");
    ::setenv("ZOV_REGISTRY", (blocker + "/registry").c_str(), 1);
    control<QPushButton>(dialog, zov::IdOk)->click();
    // Read inside the script, before its own return value can play a part. The right folder is
    // restored next, as the last check has to find the old checksum there.
    result = dialog.result();
    ::setenv("ZOV_REGISTRY", store.c_str(), 1);
    return zov::IdCancel;
  });
  password_prompts::change_password();
  EXPECT_EQ(result, zov::IdOk) << "the dialog closes all the same";
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Fehler beim Ändern des Passworts."});
  EXPECT_TRUE(typed_is_right("alt"));
}

TEST_F(Passwords, ParameterModeLogInKeepsTheChosenSetOnlyOnOk) {
  store_password("geheim");
  fake_plugin plugin;
  app->set_plugin_source(&plugin);
  // The stored choice is 2, which the dialog shows as button 67. The "Aktiv: 3" in the title is a
  // different number, the plug-in's active set, and does not follow the stored choice.
  c_prefs(prefs::para_typ_auswahl).write_value(2);

  std::string group_title;
  bool preset_checked = false;
  ModalScripts::expect(c_dlg_parameter_mode::DialogId, [&](QDialog& dialog) {
    EXPECT_EQ(dialog.windowTitle(), "Parametriermodus");
    group_title = control<QGroupBox>(dialog, c_dlg_parameter_mode::IdcSetGroup)->title().toStdString();
    preset_checked = control<QRadioButton>(dialog, 67)->isChecked();
    // Another set is chosen and the right password typed before cancelling, so cancelling is the
    // one reason left for the stored 2 to survive.
    control<QRadioButton>(dialog, 70)->click();
    type(dialog, c_dlg_parameter_mode::IdcPassword, "geheim");
    return zov::IdCancel;
  });
  int set = -1;
  EXPECT_FALSE(password_prompts::ask_parameter_mode_password(*app, set));
  EXPECT_EQ(group_title, "Parametersatz (Aktiv: 3)");
  EXPECT_TRUE(preset_checked);
  int stored = -1;
  ASSERT_TRUE(c_prefs(prefs::para_typ_auswahl).read_value(stored));
  EXPECT_EQ(stored, 2) << "cancel keeps the choice read at opening";

  ModalScripts::expect(c_dlg_parameter_mode::DialogId, [&](QDialog& dialog) {
    // Button 64 stands for set 0: after OK the caller gets 0, and 0 replaces the stored 2.
    control<QRadioButton>(dialog, 64)->click();
    type(dialog, c_dlg_parameter_mode::IdcPassword, "geheim");
    control<QPushButton>(dialog, zov::IdOk)->click();
    return zov::IdCancel;
  });
  EXPECT_TRUE(password_prompts::ask_parameter_mode_password(*app, set));
  EXPECT_EQ(set, 0);
  ASSERT_TRUE(c_prefs(prefs::para_typ_auswahl).read_value(stored));
  EXPECT_EQ(stored, 0);

  ModalScripts::expect(c_dlg_parameter_mode::DialogId, [&](QDialog& dialog) {
    type(dialog, c_dlg_parameter_mode::IdcPassword, "Geheim");
    control<QPushButton>(dialog, zov::IdOk)->click();
    return zov::IdCancel;
  });
  EXPECT_FALSE(password_prompts::ask_parameter_mode_password(*app, set));
  EXPECT_EQ(app->wrong_password_count(), 1);
  // The cancelled and the successful log-in showed no box, so the single entry belongs to the
  // wrong password just typed.
  EXPECT_EQ(box_texts(), std::vector<std::string>{WrongPassword});
  // The fake plug-in is local to this test, so the application lets go of it before it is
  // destroyed.
  app->set_plugin_source(nullptr);
}

// A screen reader names each password field as the label beside it shows, not by its group.
TEST_F(Passwords, EachPasswordFieldIsNamedByTheLabelItShowsBeside) {
  store_password("geheim");
  fake_plugin plugin;
  app->set_plugin_source(&plugin);
  // Reads the name that assistive tools get. The dialog must still be open and the field must have
  // an accessibility interface, as the result is used without a null check.
  const auto read_name = [](QDialog& dialog, int id) {
    return QAccessible::queryAccessibleInterface(control<QLineEdit>(dialog, id))->text(QAccessible::Name).toStdString();
  };
  std::string names[2];
  // The names are copied out while each dialog is open and compared after both have closed.
  ModalScripts::expect(c_dlg_parameter_mode::DialogId, [&](QDialog& dialog) {
    EXPECT_EQ(control<QLabel>(dialog, c_dlg_parameter_mode::IdcPasswordLabel)->text(), "Passwort");
    names[0] = read_name(dialog, c_dlg_parameter_mode::IdcPassword);
    return zov::IdCancel;
  });
  int set = -1;
  password_prompts::ask_parameter_mode_password(*app, set);
  ModalScripts::expect(c_dlg_password::DialogId, [&](QDialog& dialog) {
    names[1] = read_name(dialog, c_dlg_password::IdcPassword);
    return zov::IdCancel;
  });
  password_prompts::ask_password();
  EXPECT_EQ(names[0], "Passwort");
  // The prompt's group box is titled "Passwortschutz:", so a field named after its group would be
  // noticed here.
  EXPECT_EQ(names[1], "Passwort");
  app->set_plugin_source(nullptr);
}

TEST_F(Passwords, StoredSetOutsideItsRangeCountsAsSystemParameters) {
  store_password("geheim");
  // The sets run from 0 to 4, so 9 matches none of them and the dialog falls back to button 64,
  // the system set.
  c_prefs(prefs::para_typ_auswahl).write_value(9);
  bool system_checked = false;
  ModalScripts::expect(c_dlg_parameter_mode::DialogId, [&](QDialog& dialog) {
    system_checked = control<QRadioButton>(dialog, 64)->isChecked();
    EXPECT_EQ(control<QGroupBox>(dialog, c_dlg_parameter_mode::IdcSetGroup)->title(), "Parametersatz (Aktiv: 0)")
        << "no plug-in";
    return zov::IdCancel;
  });
  int set = -1;
  // False because the script cancels; what this test is about is the button found checked at
  // opening.
  EXPECT_FALSE(password_prompts::ask_parameter_mode_password(*app, set));
  EXPECT_TRUE(system_checked);
}

} // namespace
