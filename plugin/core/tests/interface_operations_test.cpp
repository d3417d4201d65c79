// The interface object's operations that open dialogs: entering and leaving parameter mode
// with the restart rule, and the copy, panel, print and offline-file operations reached
// through their ports.

#include "plugin/core/c_dll_interface.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_interface_ports.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/tests/relay_login_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plugin_test {
namespace {

// Answers both the entering and the leaving run of the parameter mode dialog with a preset outcome
// and records what each run was given, so a test can look at the state that held while the dialog
// was open as well as the result afterwards.
class scripted_mode_dialogs final : public c_mode_dialogs {
public:
  struct run {
    bool enter;
    uint16_t set;
    int32_t module_mode; // the module's mode while the dialog runs
  };
  // The flags in order: the user confirmed, the set was saved, the device closed its edit session.
  // The default is a plain OK without saving.
  c_param_mode_outcome outcome{true, false, false};
  bool clears_restart = false; // the user discards the changes: no restart follows
  std::vector<run> runs;
  int restarts = 0;

  c_param_mode_outcome run_parameter_mode(bool enter, uint16_t set) override {
    // The mode is read here because the interface can change it again once the dialog returns.
    runs.push_back({enter, set, device_module()->get_mode_flag()});
    // The flag is cleared while the dialog is still open, so the interface has to decide about the
    // restart from its value after the dialog returns, not from one kept from before.
    if (clears_restart)
      plugin_state().restart_dialog = 0;
    return outcome;
  }
  void run_restart() override { ++restarts; }
};

class scripted_copy_dialogs final : public c_copy_dialogs {
public:
  std::vector<bool> copies; // the form of each copy dialog

  void run_copy(bool offline_form) override { copies.push_back(offline_form); }
};

class scripted_offline_files final : public c_offline_files {
public:
  int to_pc = 0;
  // Returned by the copy to the device; it alone decides there whether the restart wait follows.
  bool system_set_written = false;

  void run_device_sets_to_pc() override { ++to_pc; }
  bool run_offline_sets_to_device() override { return system_set_written; }
};

// A logged-in plug-in with scripted message boxes and mode dialogs. The copy and offline-file
// ports are left alone; a test that needs them installs its own and puts the previous one back.
class InterfaceOperations : public RelayLoginTest {
protected:
  void SetUp() override {
    RelayLoginTest::SetUp();
    previous_dialogs = c_port<c_mode_dialogs>::install(&dialogs);
    log_in({0, 3, 0, 0});
  }
  void TearDown() override {
    // The dialogs object ends with the fixture, so the port must stop pointing to it first.
    c_port<c_mode_dialogs>::install(previous_dialogs);
    RelayLoginTest::TearDown();
  }

  static int32_t module_mode() { return device_module()->get_mode_flag(); }

  // Enters with set and leaves again with the given flags set meanwhile; answers whether the
  // restart dialog followed.
  bool restart_after(int16_t set, bool changed, bool restart_needed, bool offline) {
    EXPECT_EQ(dll_interface().parameter_mode_dialog(1, set, &save), 1);
    c_plugin_state& state = plugin_state();
    state.changed = changed;
    state.restart_needed = restart_needed;
    state.offline = offline;
    // Counted after entering, so only a restart caused by leaving is seen. The flags are likewise
    // set after entering, because entering clears them.
    const int before = dialogs.restarts;
    EXPECT_EQ(dll_interface().parameter_mode_dialog(0, set, &save), 1);
    return dialogs.restarts > before;
  }

  std::vector<std::string> box_texts() const { return port.box_texts(); }

  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  scripted_mode_dialogs dialogs;
  c_mode_dialogs* previous_dialogs = nullptr;
  // Neither 0 nor 1, so a test that finds one of these knows the operation wrote it.
  int32_t save = -1;
};

TEST_F(InterfaceOperations, TheRestartDialogFollowsOnlyAChangedSystemSetThatNeedsItOnline) {
  struct Case {
    int16_t set;
    bool changed, restart_needed, offline;
  };
  // Of the 24 combinations only set 0, changed, restart needed and online expects a restart. The
  // one right after it, the same but offline, expects restart_dialog to be 0 again, so the flag
  // must not linger from one round to the next.
  for (int16_t set : {0, 1, 4})
    for (bool changed : {false, true})
      for (bool restart_needed : {false, true})
        for (bool offline : {false, true}) {
          SCOPED_TRACE(testing::Message() << "set " << set << " changed " << changed << " restart "
                                          << restart_needed << " offline " << offline);
          const bool expected = set == 0 && changed && restart_needed && !offline;
          EXPECT_EQ(restart_after(set, changed, restart_needed, offline), expected);
          EXPECT_EQ(plugin_state().restart_dialog, expected ? 1 : 0);
        }
}

TEST_F(InterfaceOperations, DiscardingTheChangesInTheDialogShowsNoRestart) {
  // The flags passed below are the one combination that otherwise brings the restart, so its
  // absence comes from the dialog alone.
  dialogs.clears_restart = true;
  EXPECT_FALSE(restart_after(0, true, true, false));
}

TEST_F(InterfaceOperations, EnteringClearsTheFlagsRunsTheDialogInParameterModeAndKeepsTheSet) {
  // Both flags start dirty, otherwise the zeros checked below would prove nothing.
  plugin_state().changed = 1;
  plugin_state().restart_needed = 1;
  EXPECT_EQ(dll_interface().parameter_mode_dialog(1, 3, &save), 1);
  EXPECT_EQ(save, 0);
  ASSERT_EQ(dialogs.runs.size(), 1u);
  EXPECT_TRUE(dialogs.runs[0].enter);
  EXPECT_EQ(dialogs.runs[0].set, 3);
  EXPECT_EQ(dialogs.runs[0].module_mode, 1);
  EXPECT_EQ(module_mode(), 1);
  EXPECT_EQ(plugin_state().changed, 0);
  EXPECT_EQ(plugin_state().restart_needed, 0);
  EXPECT_EQ(dll_interface().entered_set(), 3);
}

TEST_F(InterfaceOperations, ACancelledEntryOrAnUnknownSetLeavesTheModuleOutOfParameterMode) {
  dialogs.outcome = {false, false, false};
  EXPECT_EQ(dll_interface().parameter_mode_dialog(1, 2, &save), 0);
  EXPECT_EQ(module_mode(), 0);

  // The dialog would confirm again, so the refusals below come from the set number alone, and the
  // message box appears without a dialog run.
  dialogs.outcome = {true, false, false};
  for (int16_t set : {5, -1}) {
    port.clear();
    EXPECT_EQ(dll_interface().parameter_mode_dialog(1, set, &save), 0);
    EXPECT_EQ(box_texts(), std::vector<std::string>{"Unbekannter Parameterzustand"});
    EXPECT_EQ(module_mode(), 0);
  }
  EXPECT_EQ(dialogs.runs.size(), 1u); // only the cancelled one
}

TEST_F(InterfaceOperations, LeavingReportsTheSaveChoiceAndACancelKeepsParameterModeUntilTheSessionClosed) {
  ASSERT_EQ(dll_interface().parameter_mode_dialog(1, 1, &save), 1);

  dialogs.outcome = {false, false, false}; // cancelled before the device closed its session
  EXPECT_EQ(dll_interface().parameter_mode_dialog(0, 1, &save), 0);
  EXPECT_EQ(save, 0);
  EXPECT_EQ(module_mode(), 1);
  // Leaving takes the module out of parameter mode before the dialog runs; the cancel then put the
  // mode back to 1.
  EXPECT_EQ(dialogs.runs.back().module_mode, 0);

  dialogs.outcome = {false, false, true}; // cancelled after the session closed: the mode is over
  EXPECT_EQ(dll_interface().parameter_mode_dialog(0, 1, &save), 1);
  EXPECT_EQ(module_mode(), 0);

  // Cancelled while the device takes the set the user saved: saved all the same, so the host
  // offers the offline file and reconnects as after OK.
  dialogs.outcome = {true, false, false};
  // The leave before ended the mode although it was cancelled, so it is entered anew here.
  ASSERT_EQ(dll_interface().parameter_mode_dialog(1, 1, &save), 1);
  dialogs.outcome = {false, true, true};
  EXPECT_EQ(dll_interface().parameter_mode_dialog(0, 1, &save), 1);
  EXPECT_EQ(save, 1);

  dialogs.outcome = {true, true, true};
  ASSERT_EQ(dll_interface().parameter_mode_dialog(1, 1, &save), 1);
  EXPECT_EQ(dll_interface().parameter_mode_dialog(0, 1, &save), 1);
  EXPECT_EQ(save, 1);
  EXPECT_EQ(module_mode(), 0);
}

TEST_F(InterfaceOperations, WithoutTheDialogsThePluginSaysSoAndStaysOutOfParameterMode) {
  // TearDown puts the earlier port back, so nothing is restored here.
  c_port<c_mode_dialogs>::install(nullptr);
  EXPECT_EQ(dll_interface().parameter_mode_dialog(1, 1, &save), 0);
  EXPECT_EQ(module_mode(), 0);
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Diese Funktion ist in dieser Ausgabe noch nicht verfügbar."});
}

TEST_F(InterfaceOperations, TheCopyDialogTakesTheFlashDiskFormFromSoftware2_8_0) {
  scripted_copy_dialogs copy;
  c_copy_dialogs* previous = c_port<c_copy_dialogs>::install(&copy);
  // The versions on either side of the limit: 2.7.9 gives the plain form (false), 2.8.0 the
  // offline form (true). SetUp has already logged in, so each round logs out before it logs in
  // with its own version.
  for (const dt_sw_version version : {dt_sw_version{0, 2, 7, 9}, dt_sw_version{0, 2, 8, 0}}) {
    LOG_OUT();
    log_in(version);
    dll_interface().copy_dialog();
  }
  EXPECT_EQ(copy.copies, (std::vector<bool>{false, true}));
  // The scripted dialogs are local to this test and TearDown restores only the mode dialogs.
  c_port<c_copy_dialogs>::install(previous);
}

TEST_F(InterfaceOperations, OnlyAWrittenSystemSetIsFollowedByTheRestartWait) {
  scripted_offline_files files;
  c_offline_files* previous = c_port<c_offline_files>::install(&files);
  // The files still answer that no system set was written, so the restart count stays 0; the
  // second call, answering true, raises it to 1.
  dll_interface().copy_offline_sets_to_device();
  EXPECT_EQ(dialogs.restarts, 0);
  files.system_set_written = true;
  dll_interface().copy_offline_sets_to_device();
  EXPECT_EQ(dialogs.restarts, 1);
  dll_interface().copy_device_sets_to_pc();
  EXPECT_EQ(files.to_pc, 1);
  c_port<c_offline_files>::install(previous);
}

TEST_F(InterfaceOperations, OperationsWithoutTheirDialogSaySoAndDoNothingElse) {
  dll_interface().copy_dialog();
  dll_interface().feeder_picture_dialog();
  dll_interface().copy_device_sets_to_pc();
  dll_interface().copy_offline_sets_to_device();
  EXPECT_EQ(dll_interface().begin_print_all(nullptr), 0);
  dll_interface().print_page(nullptr, nullptr); // no printer, no pages: nothing
  dll_interface().end_print_all();
  EXPECT_EQ(dialogs.restarts, 0);
  // Seven calls give five boxes: the two copies of sets, the copy dialog, the feeder picture and
  // the start of printing each report once, while printing a page and ending the print stay
  // silent.
  EXPECT_EQ(box_texts(), std::vector<std::string>(5, "Diese Funktion ist in dieser Ausgabe noch nicht verfügbar."));

  // Drops the five boxes above so that the last check sees only the two calls that follow.
  port.clear();
  dll_interface().save_offline_parameters(); // never writes a file of its own choosing
  dll_interface().load_offline_parameters(nullptr);
  EXPECT_TRUE(port.boxes().empty());
}

} // namespace
} // namespace plugin_test
