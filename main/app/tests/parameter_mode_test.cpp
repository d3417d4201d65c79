// The main program's parameter mode: entering behind the password for the chosen set,
// leaving with the tree rebuilt and the offline save offered, offline changes no file holds
// asked for before the offline connection ends, the device ending the mode, and the commands
// that the mode and the password guard.

#include "common/password/c_password_store.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "main/app/c_dlg_parameter_mode.h"
#include "main/app/c_dlg_password.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_main_frame.h"
#include "main/app/tests/fake_plugin.h"
#include "main/app/tests/halvane_test_support.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/control_ids.h"

#include <QAccessible>
#include <QDialog>
#include <QToolBar>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <fstream>
#include <optional>

namespace {

using halvane_test::HalvaneTest;
using zov::gui::ModalScripts;
namespace cmd = halvane::cmd;

using halvane_test::WrongPassword;
// The boxes are compared with the whole text, line breaks included, so a reworded message in the
// program fails the test that expects it.
constexpr char DeviceEnded[] = "Das Gerät hat den Parametriermodus beendet.\nAlle Änderungen sind verworfen.\n\nSie "
                               "haben 10 Minuten im Parametriermodus keine Aktion vorgenommen!";
constexpr char FolderMissing[] = "Verzeichnis nicht vorhanden.";

using halvane_test::control;

class ParameterMode : public HalvaneTest {
protected:
  // The stored checksum belongs to "geheim", the text a scripted log-in must type to succeed.
  // Tests start Online with the fake plug-in attached; those that need the offline behaviour set
  // that state themselves.
  void SetUp() override {
    HalvaneTest::SetUp();
    ASSERT_TRUE(start());
    ASSERT_TRUE(password::write_stored(password::checksum_of_bytes("geheim")));
    app->set_plugin_source(&plugin);
    app->set_state(CHalvaneApp::Online);
  }
  // The fake plug-in is a member of this fixture, so the application lets go of it before the
  // fixture is destroyed. The mode is set back directly because some tests end while still in it,
  // and the base class comes last because app is needed until then.
  void TearDown() override {
    app->set_plugin_source(nullptr);
    app->set_parameter_mode(0);
    HalvaneTest::TearDown();
  }

  // The log-in dialog answered with password and set (0 system set, 1 to 4 protection sets).
  static void expect_log_in(const char* password, int set) {
    // This just queues the answer; the lambda runs later, when the dialog with this id opens. The
    // captures are by value because the helper has returned by then. The password is copied as a
    // pointer, so its text must live until the dialog runs, as a literal does.
    ModalScripts::expect(c_dlg_parameter_mode::DialogId, [=](QDialog& dialog) {
      control<QRadioButton>(dialog, c_dlg_parameter_mode::IdcSets[set])->click();
      control<QLineEdit>(dialog, c_dlg_parameter_mode::IdcPassword)->setText(password);
      control<QPushButton>(dialog, zov::IdOk)->click();
      // A right password has already ended the dialog at the OK click. This result matters after a
      // wrong one, where it closes the dialog that stayed open.
      return zov::IdCancel;
    });
  }
  // One queued answer serves one prompt, so a test that runs several guarded commands calls this
  // before each of them.
  static void expect_password(const char* password) {
    ModalScripts::expect(c_dlg_password::DialogId, [=](QDialog& dialog) {
      control<QLineEdit>(dialog, c_dlg_password::IdcPassword)->setText(password);
      control<QPushButton>(dialog, zov::IdOk)->click();
      return zov::IdCancel;
    });
  }

  // The update pass comes first so that the command runs against the state the test has just set.
  // The result tells whether the command ran, not whether a password prompt inside it let the
  // action through.
  static bool run(unsigned id) {
    zov::gui::CommandManager& commands = *zov::gui::CommandManager::instance();
    commands.update_all();
    return commands.execute(id);
  }
  static bool enabled(unsigned id) {
    zov::gui::CommandManager::instance()->update_all();
    return zov::gui::CommandManager::instance()->query(id).enabled();
  }

  // OnTbPara toggles, so the mode must be 0 on entry; called in parameter mode this would leave it
  // instead. A failing ASSERT ends this helper but not the test that called it.
  void enter(int set) {
    expect_log_in("geheim", set);
    app->OnTbPara();
    ASSERT_EQ(app->parameter_mode(), 1);
  }

  // Tests steer it through its answer fields and then read what it recorded. GoogleTest builds a
  // new fixture for each test, so no recorded call carries over.
  fake_plugin plugin;
};

// The tool bar's button as assistive tools work it: "Toggle" enters and leaves as a click does.
TEST_F(ParameterMode, TheToolBarButtonTogglesTheModeThroughTheAccessibilityInterface) {
  zov::gui::CommandManager& commands = *zov::gui::CommandManager::instance();
  commands.update_all();
  QWidget* button = nullptr;
  // widgetForAction gives null for a tool bar that does not hold the action, so the search passes
  // over those bars and keeps the button it finds.
  for (QToolBar* bar : frame().findChildren<QToolBar*>())
    if (QWidget* found = bar->widgetForAction(commands.action(cmd::ParameterMode)))
      button = found;
  ASSERT_NE(button, nullptr);
  QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(button);
  ASSERT_NE(accessible, nullptr);
  EXPECT_EQ(accessible->role(), QAccessible::CheckBox);
  EXPECT_EQ(accessible->text(QAccessible::Name), "Parametriermodus");

  // Queued before the toggle, because the action opens the log-in dialog and the mode is already
  // expected to be 1 when doAction returns.
  expect_log_in("geheim", 1);
  accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(app->parameter_mode(), 1);
  // The checked state is read after an update pass, which brings the button in line with the mode
  // just entered.
  commands.update_all();
  EXPECT_TRUE(accessible->state().checked);

  // No log-in is queued here: leaving the mode asks for no password.
  accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
  EXPECT_EQ(app->parameter_mode(), 0);
}

TEST_F(ParameterMode, AWrongPasswordIsCountedAndNeverReachesThePlugin) {
  // Differs from the stored "geheim" in the case of one letter, so the test also shows that upper
  // and lower case count.
  expect_log_in("Geheim", 2);
  app->OnTbPara();
  EXPECT_TRUE(plugin.mode_calls.empty());
  EXPECT_EQ(app->parameter_mode(), 0);
  EXPECT_EQ(app->wrong_password_count(), 1);
  EXPECT_EQ(box_texts(), std::vector<std::string>{WrongPassword});
}

TEST_F(ParameterMode, TheChosenSetEntersAndTheTreeShowsThatSet) {
  // Measuring and the animation are switched on first; otherwise the checks for 0 and a stopped
  // timer below would pass without entering having done anything.
  app->set_continuous_measuring(1);
  frame().animate(true);
  enter(3);
  ASSERT_EQ(plugin.mode_calls.size(), 1u);
  EXPECT_EQ(plugin.mode_calls[0].enter, 1);
  EXPECT_EQ(plugin.mode_calls[0].set, 3);
  // The tree is filled with the set number plus one: set 3 gives 4 here, and set 1 gives 2 in the
  // test of the refused leave.
  EXPECT_EQ(plugin.fill_modes.back(), 4);
  EXPECT_EQ(app->continuous_measuring(), 0);
  EXPECT_FALSE(frame().timers().running(halvane::timer::Animation));
  EXPECT_FALSE(enabled(cmd::Disconnect));
  EXPECT_TRUE(enabled(cmd::ParameterMode));

  plugin.mode_answer = 0; // the plug-in refuses: nothing changes
  plugin.fill_modes.clear();
  // Set directly instead of through OnTbPara, which would ask the plug-in to leave and, with the
  // answer 0, stay in the mode. From 0 the next OnTbPara is an attempt to enter, and the cleared
  // fill_modes shows that a refusal leaves the tree alone.
  app->set_parameter_mode(0);
  expect_log_in("geheim", 0);
  app->OnTbPara();
  EXPECT_EQ(app->parameter_mode(), 0);
  EXPECT_TRUE(plugin.fill_modes.empty());
}

TEST_F(ParameterMode, LeavingRefillsTheTreeForTheConnectionAndAskedAgainTheChosenSet) {
  enter(2);
  app->OnTbPara();
  ASSERT_EQ(plugin.mode_calls.size(), 2u);
  EXPECT_EQ(plugin.mode_calls[1].enter, 0);
  // Leaving names the set that was entered, so the plug-in is told 2 both times and only the enter
  // flag differs.
  EXPECT_EQ(plugin.mode_calls[1].set, 2);
  EXPECT_EQ(app->parameter_mode(), 0);
  EXPECT_EQ(plugin.fill_modes.back(), 0);

  // The fill value after leaving depends on the connection: 0 when Online, as above, and 6 when
  // Offline.
  app->set_state(CHalvaneApp::Offline);
  enter(1);
  app->OnTbPara();
  EXPECT_EQ(plugin.fill_modes.back(), 6);
  EXPECT_TRUE(ui.calls().empty()) << "no save offered without changes to save";
}

TEST_F(ParameterMode, ALeaveThePluginRefusesKeepsTheModeAndTheDeviceEndingItIsReported) {
  enter(1);
  // Changed after entering, since the same answer decides both directions and a 0 from the start
  // would have kept the mode from being entered.
  plugin.mode_answer = 0;
  app->OnTbPara();
  EXPECT_EQ(app->parameter_mode(), 1);
  EXPECT_EQ(plugin.fill_modes.back(), 2) << "the tree of the chosen set, which the plug-in keeps";
  zov::gui::CommandManager::instance()->update_all();
  EXPECT_EQ(zov::gui::CommandManager::instance()->query(cmd::ParameterMode).check(), 1);

  // The plug-in's answer is still 0 here, so the device can end the mode even when the plug-in has
  // refused to. This way the plug-in is told once through its end call, and the user sees the
  // message.
  app->device_left_parameter_mode();
  EXPECT_EQ(app->parameter_mode(), 0);
  EXPECT_EQ(plugin.end_parameter_mode_calls, 1);
  EXPECT_EQ(box_texts(), std::vector<std::string>{DeviceEnded});
}

TEST_F(ParameterMode, TheDeviceEndingTheModeWhileTheUserLeavesIsNotReported) {
  enter(1);
  // Installed after entering, so it fires during the leaving call and the device's report arrives
  // while OnTbPara is still running. The leave under way then ends the mode alone: no end call to
  // the plug-in and no message box.
  plugin.during_mode_dialog = [this] { app->device_left_parameter_mode(); };
  app->OnTbPara();
  EXPECT_EQ(app->parameter_mode(), 0);
  EXPECT_EQ(plugin.end_parameter_mode_calls, 0);
  EXPECT_TRUE(box_texts().empty());
}

TEST_F(ParameterMode, SavedChangesOfflineAreOfferedForSavingInTheDataFolder) {
  const std::filesystem::path data = std::filesystem::path(m_folder) / "daten";
  std::filesystem::create_directories(data);
  {
    CRegistry prefs_key;
    ASSERT_TRUE(prefs_key.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path));
    // The Save As takes its proposed folder from this value, so it is written before the mode is
    // left for the first time.
    ASSERT_TRUE(prefs_key.Write(prefs::predefined_dir, data.string().c_str()));
  }
  app->set_state(CHalvaneApp::Offline);
  enter(0);
  // With this out flag the plug-in reports that changes were saved into the offline parameters,
  // which is what makes leaving offer a file.
  plugin.mode_out = 1;

  // An empty data folder proposes no name; the user cancels.
  app->OnTbPara();
  ASSERT_EQ(ui.calls().size(), 1u);
  EXPECT_EQ(ui.calls()[0].kind, zov::ScriptedUiPort::Kind::SaveFile);
  EXPECT_EQ(ui.calls()[0].file_name, "");
  EXPECT_EQ(ui.calls()[0].filter, "KUV-Dateien (*.kuv) | *.kuv||") << "the same files as every other save";

  // With something in it, "parameter.kuv" there; a chosen folder that is gone is refused.
  std::ofstream(data / "alt.kuv") << "x";
  ui.clear();
  enter(0);
  // The folder "weg" was not created, so the path is refused before the plug-in is asked to save.
  // The mode has ended all the same: the next enter could not succeed otherwise.
  ui.answer_path((data / "weg" / "neu.kuv").string());
  app->OnTbPara();
  EXPECT_EQ(ui.calls()[0].file_name, (data / "parameter.kuv").string());
  EXPECT_EQ(box_texts(), std::vector<std::string>{FolderMissing});
  EXPECT_TRUE(plugin.operations.empty());

  // Saved: the title names the file, and it is proposed the next time.
  ui.clear();
  enter(0);
  const std::string chosen = (data / "neu.kuv").string();
  ui.answer_path(chosen);
  app->OnTbPara();
  EXPECT_EQ(plugin.operations, std::vector<std::string>{"save as " + chosen});
  EXPECT_EQ(frame().windowTitle().toStdString(), app->main_title() + chosen);
  EXPECT_EQ(app->last_offline_file(), chosen);
  ui.clear();
  enter(0);
  app->OnTbPara();
  // The file saved last now takes the place of the default "parameter.kuv".
  EXPECT_EQ(ui.calls().back().file_name, chosen);
}

// Changes saved from parameter mode into the offline parameters whose Save As was cancelled:
// closing the offline connection asks whether to save them first; Cancel, or a save that
// wrote nothing, keeps the connection with its changes and the file's name in the title.
TEST_F(ParameterMode, OfflineChangesNoFileHoldsAreAskedForBeforeTheConnectionEnds) {
  const std::string question = "Die Offline-Parameter enthalten Änderungen, die in keiner Datei gespeichert sind.\n"
                               "Sollen sie vor dem Trennen gespeichert werden?";
  const std::string loaded = m_folder + "/geladen.kuv";
  const std::string other = m_folder + "/andere.kuv";
  const std::string third = m_folder + "/dritte.kuv";
  // Each row is one pass through leaving and then closing. In "Yes, saved" the flag is 1 and the
  // first Save As is cancelled, so closing asks; Yes leads to a second Save As that gets the name
  // other, and the connection ends. The last two rows ask nothing, because a file already holds
  // the changes or there are none.
  const struct {
    const char* what;
    int32_t saved_on_leaving; // the out flag of leaving parameter mode
    std::optional<std::string> leave_save_as; // the Save As that leaving offers
    std::vector<int> answers;                 // to the question
    std::optional<std::string> close_save_as; // the Save As that the question's Yes offers
    std::vector<std::string> boxes;
    std::vector<std::string> saves; // the plug-in's saves, leaving and closing
    bool closed;
  } cases[] = {
      {"Cancel keeps the set", 1, std::nullopt, {zov::IdCancel}, std::nullopt, {question}, {}, false},
      {"Yes, then the Save As cancelled", 1, std::nullopt, {zov::IdYes}, std::nullopt, {question}, {}, false},
      {"Yes, saved", 1, std::nullopt, {zov::IdYes}, other, {question}, {"save as " + other}, true},
      {"No drops the changes", 1, std::nullopt, {zov::IdNo}, std::nullopt, {question}, {}, true},
      {"saved when leaving: nothing to ask", 1, third, {}, std::nullopt, {}, {"save as " + third}, true},
      {"left without saving: nothing to ask", 0, std::nullopt, {}, std::nullopt, {}, {}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A row may have ended the connection and emptied the title, so state, file name and title are
    // set up afresh for the next one.
    app->set_state(CHalvaneApp::Offline);
    app->set_last_offline_file(loaded);
    frame().set_title(app->main_title() + loaded);
    plugin.mode_out = 0;
    enter(3);
    // Set between entering and leaving, so that the row's flag belongs to the leave.
    plugin.mode_out = c.saved_on_leaving;
    ui.answer_path(c.leave_save_as);
    app->OnTbPara();
    ASSERT_EQ(app->parameter_mode(), 0);
    // Drops the Save As of leaving, so that the boxes checked below come from closing.
    // plugin.operations is kept on purpose: the expected saves cover both steps.
    ui.clear();
    plugin.close_all_calls.clear();
    for (int answer : c.answers)
      ui.answer_box(answer);
    // A path is queued just for the rows answering Yes, as Cancel and No open no Save As that
    // would use it up.
    if (c.answers == std::vector<int>{zov::IdYes})
      ui.answer_path(c.close_save_as);

    ASSERT_TRUE(run(cmd::CloseOffline));
    EXPECT_EQ(box_texts(), c.boxes);
    if (!c.boxes.empty()) {
      // The low four bits of message box flags hold the button set; the mask strips icon and
      // default button bits.
      EXPECT_EQ(ui.boxes()[0].flags & 0xF, zov::mb::YesNoCancel);
    }
    EXPECT_EQ(plugin.operations, c.saves);
    EXPECT_EQ(app->state(), c.closed ? CHalvaneApp::NotConnected : CHalvaneApp::Offline);
    EXPECT_EQ(plugin.close_all_calls, c.closed ? std::vector<int>{1} : std::vector<int>{})
        << "the plug-in's windows stay while the set is kept";
    EXPECT_EQ(app->offline_changes_unsaved(), !c.closed);
    // Once closed, the title is the main title alone; a kept connection still shows the loaded
    // file, even after a cancelled Save As.
    EXPECT_EQ(frame().windowTitle().toStdString(), app->main_title() + (c.closed ? "" : loaded));
    plugin.operations.clear();
    ui.clear();
  }
}

TEST_F(ParameterMode, GuardedCommandsRunOnlyAfterTheRightPassword) {
  // Version 2.8 is enough for copying from the device to the PC. With minor 7, at the end of the
  // test, that command is disabled.
  plugin.device_major = 2;
  plugin.device_minor = 8;
  expect_password("falsch");
  // The command itself runs, hence true; that the wrong password stopped the action shows in the
  // empty operations.
  EXPECT_TRUE(run(cmd::CopyParameters));
  EXPECT_TRUE(plugin.operations.empty());

  const std::pair<unsigned, const char*> cases[] = {{cmd::CopyParameters, "copy"},
                                                    {cmd::FeederPicture, "panel"},
                                                    {cmd::CopyDeviceToPc, "to pc"},
                                                    {cmd::CopyOfflineToDevice, "to device"}};
  for (const auto& [id, operation] : cases) {
    plugin.operations.clear();
    // The password is not remembered between commands, so every pass queues it again.
    expect_password("geheim");
    EXPECT_TRUE(run(id)) << id;
    EXPECT_EQ(plugin.operations, std::vector<std::string>{operation});
  }
  EXPECT_EQ(plugin.close_all_calls, std::vector<int>{0}) << "only before writing to the device";

  plugin.device_minor = 7;
  EXPECT_FALSE(enabled(cmd::CopyDeviceToPc));
}

TEST_F(ParameterMode, ContinuousMeasuringTogglesAndStopsWhenItIsNoLongerAllowed) {
  EXPECT_TRUE(run(cmd::Measure));
  EXPECT_EQ(app->continuous_measuring(), 1);
  EXPECT_TRUE(frame().timers().running(halvane::timer::Animation));
  EXPECT_EQ(zov::gui::CommandManager::instance()->query(cmd::Measure).check(), 1);
  // The command is not run a second time: the change to Offline and the update pass in enabled()
  // are all that lies between measuring and the 0 expected below.
  app->set_state(CHalvaneApp::Offline);
  EXPECT_FALSE(enabled(cmd::Measure));
  EXPECT_EQ(app->continuous_measuring(), 0);
}

TEST_F(ParameterMode, TheLanguageCommandsStoreTheirLanguage) {
  EXPECT_TRUE(run(cmd::LanguageGerman));
  CRegistry prefs_key;
  CString stored;
  ASSERT_TRUE(prefs_key.Open(HKEY_LOCAL_MACHINE, prefs::key_path));
  ASSERT_TRUE(prefs_key.Read(prefs::language, stored));
  EXPECT_EQ(std::string(stored), "DEUTSCH");
  // The language just chosen cannot be chosen again, while the other one stays available.
  EXPECT_FALSE(enabled(cmd::LanguageGerman));
  EXPECT_TRUE(enabled(cmd::LanguageEnglish));
}

} // namespace
