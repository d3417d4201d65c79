// The set-up tool as the installation starts it: the row of the system's language with the
// language it stores, the rule that offers OK, the keys that change nothing, the refusal once
// a password is set, and the boxes of failed writes.

#include "common/controls/tests/number_fields.h"
#include "common/controls/tests/text_fields.h"
#include "common/password/c_password_store.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/picture_walk.h"
#include "platform/gui/tests/unhandled_commands.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "platform/text/tests/test_support.h"
#include "setup/core/first_password.h"
#include "setup/core/setup_marker.h"
#include "setup/ui/c_brenlow_app.h"
#include "setup/ui/c_brenlow_dlg.h"
#include "platform/gui/tests/screen_texts.h"

#include <QGroupBox>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using zov::gui::ModalScripts;
using zov::test::ScopedEnv;

constexpr char OnlyAtSetupTime[] = "Program may be used only at setup time!";

class Brenlow : public zov::test_support::RegistryFolderWithPortTest {
protected:
  void SetUp() override {
    zov::gui::testing::test_app(); // before the scripted port, which the application would replace
    RegistryFolderWithPortTest::SetUp();
    ModalScripts::reset();
    ModalScripts::refuse_unscripted(true);
  }
  void TearDown() override {
    ModalScripts::reset();
    RegistryFolderWithPortTest::TearDown();
  }

  static void store_pwd(uint32_t value) {
    CRegistry registry;
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path));
    ASSERT_EQ(registry.Write(prefs::password, static_cast<unsigned long>(value)), 0);
  }
  static std::optional<uint32_t> pwd() {
    CRegistry registry;
    unsigned long value = 0;
    if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::password_key_path) || !registry.Read(prefs::password, value))
      return std::nullopt;
    return uint32_t(value);
  }
  static std::optional<std::string> pref(const char* name) {
    CRegistry registry;
    CString text;
    if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path) || !registry.Read(name, text))
      return std::nullopt;
    return text;
  }

  // The next run of the password dialog: what the test does in it while it is shown.
  static void in_dialog(std::function<void(CBrenlowDlg&)> action) {
    ModalScripts::expect(CBrenlowDlg::DialogId, [action](QDialog& dialog) {
      action(static_cast<CBrenlowDlg&>(dialog));
      return zov::IdCancel; // a dialog the action left open stays a failure of the test
    });
  }

  static QLineEdit& field(CBrenlowDlg& dialog, int id) { return *dialog.item_as<QLineEdit>(id); }
  static QPushButton& ok(CBrenlowDlg& dialog) { return *dialog.item_as<QPushButton>(zov::IdOk); }

  static void type(CBrenlowDlg& dialog, const char* password, const char* repetition) {
    field(dialog, CBrenlowDlg::IdcPassword).setText(QString::fromUtf8(password));
    field(dialog, CBrenlowDlg::IdcRepetition).setText(QString::fromUtf8(repetition));
  }

  std::vector<std::string> box_texts() const { return m_ui.box_texts(); }

  ScopedEnv m_lc_all{"LC_ALL", std::nullopt};
  ScopedEnv m_lc_messages{"LC_MESSAGES", std::nullopt};
};

struct RowCase {
  std::optional<std::string> locale;
  const char* group;
  const char* password_label;
  const char* repetition_label;
  const char* explanation_start;
  const char* language;
};

TEST_F(Brenlow, EachSystemLanguageShowsItsRowAndStoresItsLanguage) {
  const RowCase cases[] = {
      {"de_DE.UTF-8", "Parametrierpasswort", "Passwort:", "Wiederholung:",
       "Zum Parametrieren ist ein Passwort notwendig.\nBitte geben Sie", "DEUTSCH"},
      {"fr_FR.UTF-8", "mot de passe pour paramétrage", "mot de passe:", "répétition:",
       "Pour le paramétrage un mot de passe est nécessaire.\n", "ENG"},
      {"it_IT.UTF-8", "Codice di entrata per impostare dati", "Codice di entrata:", "Ripetizione:",
       "Per impostare dati del sistema è necessario un codice di entrata.\n", "ENG"},
      {"en_GB.UTF-8", "Password to parametrize", "Password:", "Repeat:",
       "You will need a password to change KUV parameters.\n", "ENG"},
      {"es_ES.UTF-8", "Password to parametrize", "Password:", "Repeat:", "You will need a password", "ENG"},
      {"C", "Password to parametrize", "Password:", "Repeat:", "You will need a password", "ENG"},
      {std::nullopt, "Password to parametrize", "Password:", "Repeat:", "You will need a password", "ENG"},
  };
  for (const RowCase& c : cases) {
    SCOPED_TRACE(c.locale.value_or("<no locale>"));
    make_folder();
    store_pwd(password::default_marker);
    ScopedEnv lang("LANG", c.locale);
    in_dialog([&](CBrenlowDlg& dialog) {
      EXPECT_EQ(dialog.windowTitle().toStdString(), "Halvane Brenlow");
      EXPECT_EQ(dialog.item_text(CBrenlowDlg::IdcGroup), c.group);
      EXPECT_EQ(dialog.item_text(CBrenlowDlg::IdcPasswordLabel), c.password_label);
      EXPECT_EQ(dialog.item_text(CBrenlowDlg::IdcRepetitionLabel), c.repetition_label);
      EXPECT_EQ(dialog.item_text(CBrenlowDlg::IdcExplanation).rfind(c.explanation_start, 0), 0u)
          << dialog.item_text(CBrenlowDlg::IdcExplanation);
      EXPECT_EQ(field(dialog, CBrenlowDlg::IdcPassword).accessibleName().toStdString(), c.password_label);
      EXPECT_EQ(field(dialog, CBrenlowDlg::IdcRepetition).accessibleName().toStdString(), c.repetition_label);
      EXPECT_EQ(dialog.focusWidget(), &field(dialog, CBrenlowDlg::IdcPassword));
      type(dialog, "geheim", "geheim");
      ok(dialog).click();
    });
    CBrenlowApp().InitInstance();
    EXPECT_TRUE(ModalScripts::unscripted_runs().empty());
    EXPECT_TRUE(box_texts().empty());
    EXPECT_EQ(pwd(), password::checksum_of_bytes("geheim"));
    EXPECT_EQ(pref(prefs::language), c.language);
    EXPECT_EQ(pref(prefs::current_path), std::filesystem::current_path().string() + "/");
  }
}

// Under a German locale the dialog shows German alone, and none of its texts is cut.
TEST_F(Brenlow, InGermanTheDialogShowsOneLanguageAndNoTextCut) {
  make_folder();
  store_pwd(password::default_marker);
  ScopedEnv lang("LANG", std::string("de_DE.UTF-8"));
  bool shown = false;
  in_dialog([&](CBrenlowDlg& dialog) {
    shown = true;
    EXPECT_EQ(zov::gui::testing::describe_faults("Brenlow", zov::gui::testing::screen_faults(dialog, true)), "");
  });
  CBrenlowApp().InitInstance();
  EXPECT_TRUE(shown);
}

// The icon is its SVG drawn at build time at the sizes an X11 window is given, as the SVG icon
// draws.
TEST_F(Brenlow, TheWindowIconIsTheSvgDrawnAtEachSizeTheWindowTakes) {
  CBrenlowDlg dialog;
  const QIcon icon = dialog.windowIcon();
  const QIcon svg(QStringLiteral(ZOV_BRENLOW_ICON_SVG));
  EXPECT_EQ(icon.availableSizes(), (QList<QSize>{{16, 16}, {32, 32}, {64, 64}, {128, 128}}));
  for (const int side : {16, 32, 64, 128})
    EXPECT_EQ(icon.pixmap(side).toImage(), svg.pixmap(side).toImage()) << side;
}

// Its pictures (the window icon) are drawn artwork: none blank, a tile or the style's icon.
TEST_F(Brenlow, EveryPictureOfTheDialogIsDrawnArtwork) {
  CBrenlowDlg dialog;
  dialog.show_modeless();
  int seen = 0;
  EXPECT_EQ(zov::gui::testing::faulty_pictures_of(dialog, &seen), "");
  EXPECT_GE(seen, 1);
}

// The tool shows no menu, tool bar or command key; whatever it would show has a handler.
TEST_F(Brenlow, NoCommandShownWithoutHandler) {
  CBrenlowDlg dialog;
  dialog.show_modeless();
  zov::gui::CommandManager& commands = zov::gui::Application::instance()->commands();
  zov::gui::testing::CommandWatch watch(&commands);
  watch.look(&dialog);
  EXPECT_EQ(watch.unexplained({}), "");
}

// The tool's one dialog answered by Return at once where its focus starts, in the password
// field: Enter presses nothing, so the dialog stays open and nothing is stored. The walk
// checks its number fields on the way (it has none: a new one is checked without a new line).
TEST_F(Brenlow, ReturnAtOnceInThePasswordFieldLeavesTheDialogOpen) {
  store_pwd(password::default_marker);
  ScopedEnv lang("LANG", "C");
  const zov::gui::testing::ExpectedAnswer answers[] = {{CBrenlowDlg::DialogId, "QLineEdit \"Password:\": open"}};
  const std::vector<zov::gui::testing::OpenedDialog> opened = zov::gui::testing::open_dialogs_of(
      [] { CBrenlowApp().InitInstance(); }, zov::controls::testing::press_return_naming_number_fields);
  std::vector<int> seen;
  EXPECT_EQ(zov::gui::testing::unexpected_answers(opened, answers, seen), "");
  EXPECT_EQ(seen, std::vector<int>{CBrenlowDlg::DialogId});
  EXPECT_EQ(pwd(), password::default_marker);
  std::vector<std::string> typed_into;
  zov::controls::testing::check_number_fields(zov::controls::testing::number_field_openers(opened, typed_into));
}

TEST_F(Brenlow, OkIsOfferedOnlyForAnEqualRepetitionAndNoOtherKeyEndsTheDialog) {
  store_pwd(password::default_marker);
  in_dialog([this](CBrenlowDlg& dialog) {
    QLineEdit& password = field(dialog, CBrenlowDlg::IdcPassword);
    EXPECT_FALSE(ok(dialog).isEnabled()) << "at start";
    const struct {
      const char *password, *repetition;
      bool enabled;
    } steps[] = {
        {"Geheim", "", false},       {"Geheim", "Geheix", false}, {"Geheim", "geheim", false},
        {"Geheim", "Geheim", true},  {"", "", false},             {"Geheim ", "Geheim", false},
        {"Gehe1m", "Gehe1m", true},
    };
    for (const auto& step : steps) {
      type(dialog, step.password, step.repetition);
      EXPECT_EQ(ok(dialog).isEnabled(), step.enabled) << step.password << " / " << step.repetition;
    }

    // Enter in a field, Escape and closing the window change nothing.
    QTest::keyClick(&password, Qt::Key_Return);
    QTest::keyClick(&field(dialog, CBrenlowDlg::IdcRepetition), Qt::Key_Enter);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    dialog.close();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(pwd(), password::default_marker);

    // The fields take at most 255 characters.
    const QString long_text(300, QLatin1Char('k'));
    type(dialog, long_text.toUtf8().constData(), long_text.toUtf8().constData());
    EXPECT_EQ(password.text().size(), 255);
    EXPECT_TRUE(ok(dialog).isEnabled());

    type(dialog, "Gehe1m", "Gehe1m");
    ok(dialog).click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(password.text().isEmpty()) << "the typed password is not kept";
    EXPECT_TRUE(field(dialog, CBrenlowDlg::IdcRepetition).text().isEmpty());
  });
  CBrenlowApp().InitInstance();
  EXPECT_TRUE(box_texts().empty());
  EXPECT_EQ(pwd(), password::checksum_of_bytes("Gehe1m"));
  EXPECT_EQ(read_text(local_machine_file()).find("Gehe1m"), std::string::npos);
}

// "Ωmega" would be stored as the checksum of "?mega": each is refused with a message and the
// dialog stays; a password of Windows-1252 characters is stored as the checksum of its bytes.
TEST_F(Brenlow, APasswordWithACharacterOutsideWindows1252IsRefused) {
  store_pwd(password::default_marker);
  std::vector<bool> open_after_refusal;
  in_dialog([&](CBrenlowDlg& dialog) {
    for (const char* refused : {"\u03A9mega", "Passwort\u20AC\u2603", "\U0001F600"}) {
      type(dialog, refused, refused);
      ok(dialog).click();
      open_after_refusal.push_back(dialog.isVisible());
    }
    type(dialog, "\u00D6l\u20AC-\u00DF", "\u00D6l\u20AC-\u00DF");
    ok(dialog).click();
    EXPECT_FALSE(dialog.isVisible());
  });
  CBrenlowApp().InitInstance();
  EXPECT_EQ(open_after_refusal, std::vector<bool>(3, true));
  const std::string refusal =
      "The password contains a character that cannot be stored.\n"
      "Please use only letters, digits and characters of Western European languages.";
  EXPECT_EQ(box_texts(), std::vector<std::string>(3, refusal));
  EXPECT_EQ(pwd(), password::checksum_of_bytes("\xD6l\x80-\xDF")) << "the Windows-1252 bytes";
}

// The password and its repetition, kept as the checksum of their Windows-1252 bytes, refuse a
// character those bytes cannot hold as it is typed or pasted, with a tip (the text-field walk,
// in German and in English): OK is never offered for a text with it, and what OK stores is the
// checksum of what the fields showed.
TEST_F(Brenlow, BothFieldsRefuseACharacterOutsideWindows1252AsItIsTyped) {
  for (const char* language : {"de_DE.UTF-8", "C"}) {
    SCOPED_TRACE(language);
    store_pwd(password::default_marker);
    ScopedEnv lang("LANG", language);
    const std::vector<zov::gui::testing::OpenedDialog> opened = zov::gui::testing::open_dialogs_of(
        [] { CBrenlowApp().InitInstance(); }, zov::controls::testing::type_outside_8bit_into_text_fields);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().answer, "[8-bit fields: 2] ok");
    const QString shown = zov::controls::testing::TakenOfTyped + zov::controls::testing::TakenOfPasted.left(1);
    EXPECT_EQ(pwd(), password::checksum_of_bytes(zov::gui::to_cp1252(shown)));
  }
}

TEST_F(Brenlow, WithoutTheMarkerTheToolRefusesAndStoresNothing) {
  const std::optional<uint32_t> stored_before[] = {std::nullopt, password::checksum_of_bytes("geheim"), 0u};
  for (const std::optional<uint32_t>& before : stored_before) {
    SCOPED_TRACE(before ? std::to_string(*before) : "no PWD");
    make_folder();
    m_ui.clear();
    if (before)
      store_pwd(*before);
    CBrenlowApp app;
    app.InitInstance();
    EXPECT_EQ(app.exit_status(), 0) << "the refusal of a set-up done";
    EXPECT_EQ(box_texts(), std::vector<std::string>{OnlyAtSetupTime});
    EXPECT_TRUE(ModalScripts::unscripted_runs().empty()) << "no dialog";
    EXPECT_EQ(pwd(), before);
    EXPECT_EQ(pref(prefs::language), std::nullopt);
    EXPECT_EQ(pref(prefs::current_path), std::nullopt);
  }
}

// A store the store does not use (its file open to others' writes, in a folder shared with
// them) holds no password of this installation: only the store's box says why.
TEST_F(Brenlow, AStoreThatIsNotUsedIsToldByItsOwnBoxAlone) {
  const zov::test_support::SharedFolder shared(01777);
  ::setenv("ZOV_REGISTRY", shared.path().c_str(), 1);
  store_pwd(password::default_marker);
  ASSERT_EQ(::chmod((shared.path() + "/HKEY_LOCAL_MACHINE.reg").c_str(), 0666), 0);
  m_ui.clear();
  CBrenlowApp app;
  app.InitInstance();
  EXPECT_EQ(app.exit_status(), CBrenlowApp::UntrustedStore) << "nothing was set up";
  const std::vector<std::string> told = box_texts();
  ASSERT_EQ(told.size(), 1u);
  EXPECT_NE(told[0].find("is not used: other users may write to it (mode 0666)"), std::string::npos) << told[0];
  EXPECT_TRUE(ModalScripts::unscripted_runs().empty()) << "no dialog";
}

TEST_F(Brenlow, EveryFailedWriteIsReportedAndTheRestGoesOn) {
  store_pwd(password::default_marker);
  const std::string blocked = m_folder + "/a-file";
  in_dialog([&](CBrenlowDlg& dialog) {
    // The store becomes unwritable while the dialog is open.
    write_text(blocked, "not a folder");
    ::setenv("ZOV_REGISTRY", (blocked + "/store").c_str(), 1);
    type(dialog, "geheim", "geheim");
    ok(dialog).click();
  });
  CBrenlowApp().InitInstance();
  EXPECT_EQ(box_texts(), (std::vector<std::string>{"Failed to set Password!", "Failed to set language!", "CurrentPath"}));
  ASSERT_FALSE(m_ui.calls().empty());
  EXPECT_EQ(m_ui.calls()[0].caption, "Brenlow");
}

} // namespace
