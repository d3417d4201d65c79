// Copying a protection set within a simulated relay on both roads, the checks and warnings
// before a set is written, saving and loading sets through the copy flows, and the device
// reset request; every road also with a fault at each of its calls.

#include "plugin/core/c_copy_flows.h"
#include "plugin/core/c_device_reset_steps.h"
#include "plugin/core/c_para_file.h"
#include "plugin/core/c_set_copy.h"
#include "plugin/core/plugin_ids.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/tests/device_file_relay.h"
#include "plugin/core/tests/german_texts.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

// Answers the windows of the copy flows and records what they were asked.
struct recording_view final : c_copy_flow_view {
  // The question is recorded before it is answered, so a declined warning appears in warnings just
  // like an accepted one. The tests choose the answer through go_on.
  bool confirm_warning(uint16_t set, unsigned info_text) override {
    warnings.push_back({set, info_text});
    return go_on;
  }
  void animate(bool running, bool loading) override { animations.push_back({running, loading}); }
  void run_set_switch(uint16_t first, uint16_t second) override { switches.push_back({first, second}); }
  // Answers true without condition, so the flows under test see each reset as taken; what they do
  // after a declined one is not covered by this view.
  bool run_device_reset(int32_t argument) override {
    resets.push_back(argument);
    return true;
  }
  void run_restart() override { ++restarts; }

  bool go_on = true;
  std::vector<std::pair<uint16_t, unsigned>> warnings;
  std::vector<std::pair<bool, bool>> animations;
  std::vector<std::pair<uint16_t, uint16_t>> switches;
  std::vector<int32_t> resets;
  int restarts = 0;
};

class SetCopyRoads : public ::testing::Test {
protected:
  // Reads the set's file from the relay's disk, so a comparison shows what was really stored and
  // not what a client call reported.
  std::string set_bytes(int set) const { return file_contents(relay.set_file(set)); }
  // Makes set the active one and turns set switching on (or off).
  void activate(uint16_t set, bool switching) {
    // The setup goes through relay_client and not through relay.client, on which the tests arm
    // refusals and faults, so these do not disturb it. A failed ASSERT leaves only this helper;
    // the calling test runs on with the relay half prepared.
    int32_t ok = 0, written = 0, corrected = 0;
    ASSERT_EQ(relay.relay_client.begin_edit(1, plugin_ids::SessionUser, &ok), rpc_result::done);
    ASSERT_EQ(relay.relay_client.write_parameter(plugin_ids::SessionUser, 297, 1, set, &written, &corrected),
              rpc_result::done);
    ASSERT_EQ(relay.relay_client.write_parameter(plugin_ids::SessionUser, 298, 1, switching ? 1 : 0, &written,
                                                 &corrected),
              rpc_result::done);
    ASSERT_EQ(relay.relay_client.finish_edit(rpc_save, plugin_ids::SessionUser, &ok), rpc_result::done);
    wait_for_restart(); // a saved system parameter makes the relay restart
    // Saving the two parameters is not taken as enough: the set is also switched by request, after
    // the restart has passed. The query below then confirms both the set number and the switching
    // flag, the flag compared only as zero or not zero.
    ASSERT_EQ(relay.relay_client.switch_active_set(set, plugin_ids::SessionUser, &ok), rpc_result::done);
    uint16_t active = 0, on = 0;
    ASSERT_EQ(c_active_set_query().read(active, on), 1);
    ASSERT_EQ(active, set);
    ASSERT_EQ(on != 0, switching);
  }
  void wait_for_restart() {
    // The relay's clock stands still until moved, so this costs no real time. The extra
    // millisecond takes the clock beyond the end of the silent and booting phases, not just up to
    // it.
    relay.clock.advance(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms + 1);
  }
  // Runs the command road to its end; the number of ticks it took.
  int run_command_road(c_copy_command_steps& steps) {
    // Moves the relay's clock by one TickPeriod after each tick that asks for another, since no
    // time would pass for the relay otherwise. The last tick, which answers NoFurtherTick, is not
    // counted. The limit of 100 ends a road that never finishes, so the tests must check done() or
    // copied() themselves.
    int ticks = 0;
    while (steps.tick() != c_copy_command_steps::NoFurtherTick && ticks < 100) {
      ++ticks;
      relay.clock.advance(c_copy_command_steps::TickPeriod);
    }
    return ticks;
  }
  // Gives set 3 other contents than set 1 on the relay's disk.
  void make_sets_differ() {
    // Without this difference, a road that copied nothing would still pass the comparison of set 3
    // with set 1.
    relay.change_set(3);
    ASSERT_NE(set_bytes(3), set_bytes(1));
  }

  device_file_relay relay;
  german_texts texts;
  zov::ScriptedUiPort ui;
  // Must stay declared after ui, which it refers to: members are destroyed in reverse order, so
  // the scope ends while the port still exists.
  zov::ScopedUiPort ui_scope{ui};
  recording_view view;
};

// Three outcomes of the check: refused with a message box, allowed silently, or left to the user's
// answer. Copying 2 to 2 is refused at once. With set 3 active, 1 to 3 is refused while switching
// is off, and 1 to 2 passes without a box or a warning because its target is not active.
TEST_F(SetCopyRoads, TheChecksBeforeASetIsWritten) {
  bool overwritten = false;
  EXPECT_FALSE(copy_flows::confirm_set_copy(view, 2, 2, overwritten));
  activate(3, false);
  EXPECT_FALSE(copy_flows::confirm_set_copy(view, 1, 3, overwritten));
  EXPECT_TRUE(copy_flows::confirm_set_copy(view, 1, 2, overwritten));
  EXPECT_FALSE(overwritten);
  EXPECT_EQ(ui.box_texts(), (std::vector<std::string>{
      "Quelle und Ziel identisch",
      "Kopieren auf aktiven Schutz Parametersatz  3  unzulässig,\n da die Parameterumschaltung  nicht aktiv ist !"}));
  EXPECT_EQ(ui.boxes()[0].caption, "Fehler");
  EXPECT_TRUE(view.warnings.empty());

  // With switching on, the same copy from 1 to 3 becomes a question. Declined, it ends the check;
  // accepted, it also sets overwritten, which tells the caller that the active set is the target.
  // Both questions are recorded, hence two equal entries.
  activate(3, true);
  view.go_on = false;
  EXPECT_FALSE(copy_flows::confirm_set_copy(view, 1, 3, overwritten));
  view.go_on = true;
  EXPECT_TRUE(copy_flows::confirm_set_copy(view, 1, 3, overwritten));
  EXPECT_TRUE(overwritten);
  EXPECT_EQ(view.warnings, (std::vector<std::pair<uint16_t, unsigned>>{{3, 0}, {3, 0}}));
}

TEST_F(SetCopyRoads, TheCommandRoadMakesTheRelayCopyTheSet) {
  make_sets_differ();
  c_copy_command_steps steps(1, 3);
  run_command_road(steps);
  EXPECT_TRUE(steps.copied());
  EXPECT_EQ(set_bytes(3), set_bytes(1));
  // Asks the relay itself for the session state: a copy counts as finished properly only if the
  // edit session it used is closed again.
  int32_t state = -1;
  relay.relay_client.get_edit_state(plugin_ids::SessionUser, &state);
  EXPECT_EQ(state, rpc_edit_state::none);
}

TEST_F(SetCopyRoads, ARefusedTargetWriteEndsTheSessionDiscardingAndCopiesNothing) {
  make_sets_differ();
  const std::string set_three = set_bytes(3);
  // Only the write of the copy target is refused. The road must still reach its end, so done() is
  // true while copied() stays false: the first tells that no more ticks are needed, the second
  // that the copy succeeded.
  relay.client.refused_parameter = c_copy_command_steps::CopyTargetParameter;
  c_copy_command_steps steps(1, 3);
  run_command_road(steps);
  EXPECT_TRUE(steps.done());
  EXPECT_FALSE(steps.copied());
  int32_t state = -1;
  relay.relay_client.get_edit_state(plugin_ids::SessionUser, &state);
  EXPECT_EQ(state, rpc_edit_state::none);
  EXPECT_EQ(set_bytes(3), set_three);
}

// A fault at call k, for every call the road makes: the relay's files stay as they were, or
// the road says it copied and set 3 holds set 1; the relay's session never stays open.
TEST_F(SetCopyRoads, AFaultAtAnyCallOfTheCommandRoadLeavesTheFilesOrCopiesWhole) {
  make_sets_differ();
  // Each run needs a fresh step object, yet the check after the run must still see its result, so
  // the object lives outside the lambda and emplace replaces it.
  std::optional<c_copy_command_steps> steps;
  const auto road = [&] {
    relay.relay_client.request_restart(rpc_restart::device); // reads its sets anew
    wait_for_restart();
    steps.emplace(1, 3);
    run_command_road(*steps);
    int32_t ok = 0;
    // Goes through relay_client, so this tidying up is not one of the calls that are made to fail.
    // It passes 0 instead of rpc_save.
    relay.relay_client.finish_edit(0, plugin_ids::SessionUser, &ok); // a session the lost answer left open
  };
  relay.with_each_call_failing(relay.client, road, [&](int k, const auto& before, const auto&) {
    // This case also goes on to the checks below: as copied() is false, the disk files must then
    // equal those from before the run.
    if (relay.client.failed_call == "finish_edit") {
      EXPECT_FALSE(steps->copied()) << "an end that was not acknowledged is no copy";
    }
    if (steps->copied()) {
      EXPECT_EQ(set_bytes(3), set_bytes(1)) << k;
    } else {
      EXPECT_TRUE(relay.disk_files() == before) << k << " " << relay.client.failed_call;
    }
  });
}

TEST_F(SetCopyRoads, TheFlashRoadWarnsCopiesAndSwitchesThroughAUniqueTemporaryFile) {
  zov::test::TempFolder temporary_folder;
  const char* old_tmpdir = std::getenv("TMPDIR");
  // Copied into a string because the setenv below may invalidate what getenv returned. The old
  // pointer is afterwards only tested for null, to tell an unset variable from an empty one.
  const std::string previous = old_tmpdir ? old_tmpdir : "";
  setenv("TMPDIR", temporary_folder.path().c_str(), 1);
  std::vector<std::string> seen;
  // Lists the private temporary folder before each flash-file call, since the file is gone again
  // when the road ends. Paths already seen are skipped, so a size of 1 below means that the same
  // file served the whole road.
  relay.ffs.before_call = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(temporary_folder.path()))
      if (std::find(seen.begin(), seen.end(), entry.path().string()) == seen.end())
        seen.push_back(entry.path().string());
  };
  make_sets_differ();
  // Makes the target the active set, which brings in the warning and the switch to set 1 and back
  // to set 3 expected below.
  activate(3, true);
  copy_flows::copy_within_device(view, 1, 3);
  EXPECT_EQ(set_bytes(3), set_bytes(1));
  EXPECT_EQ(view.warnings, (std::vector<std::pair<uint16_t, unsigned>>{{3, 0}}));
  EXPECT_EQ(view.switches, (std::vector<std::pair<uint16_t, uint16_t>>{{1, 3}}));
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_NE(std::filesystem::path(seen[0]).filename().string().find("zov-para-"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(temporary_folder.path()));
  if (old_tmpdir)
    setenv("TMPDIR", previous.c_str(), 1);
  else
    unsetenv("TMPDIR");
}

TEST_F(SetCopyRoads, AFaultAtAnyCallOfTheFlashRoadLeavesTheFilesOrCopiesWhole) {
  make_sets_differ();
  const auto road = [&] {
    // Clears the boxes of the previous run, so that the check sees only the messages of this one.
    ui.clear();
    copy_flows::copy_within_device(view, 1, 3);
  };
  relay.with_each_call_failing(relay.ffs, road, [&](int k, const auto& before, const auto& after) {
    auto files = relay.disk_files();
    files.erase("PARAMS/PARSET3.TMP"); // left only when even its removal failed
    EXPECT_TRUE(files == before || files == after) << k << " " << relay.ffs.failed_call;
    // A message must appear exactly when the copy did not arrive: no box with the finished files,
    // at least one box otherwise.
    EXPECT_EQ(ui.boxes().empty(), files == after) << k;
  });
  // A failed read of the source stops the road before anything is written.
  relay.ffs.calls = 0;
  // With the call counter back at 0, the first call fails. A count still at 1 afterwards proves
  // that no further flash call followed.
  relay.ffs.fail_at = 1;
  copy_flows::copy_within_device(view, 1, 3);
  EXPECT_EQ(relay.ffs.calls, 1);
}

TEST_F(SetCopyRoads, LoadingTheSystemSetWarnsAndRestartsTheRelay) {
  zov::test::TempFolder pc;
  // Saves the relay's own set 0 first, to have a valid file to load; an empty string means
  // success. Loading it then needs the warning with text 20222, a relay reset and a restart, but
  // no message box.
  ASSERT_EQ(c_para_file().copy_sets_to_pc(c_para_file::set_record(0), pc / "parameter0.crc", 0), "");
  ui.answer_path(pc / "parameter0.crc");
  copy_flows::load_sets_from_pc(view, 0);
  EXPECT_TRUE(ui.box_texts().empty());
  EXPECT_EQ(view.warnings, (std::vector<std::pair<uint16_t, unsigned>>{{0, 20222}}));
  EXPECT_EQ(view.resets, std::vector<int32_t>{copy_flows::ResetRelay});
  EXPECT_EQ(view.restarts, 1);
  EXPECT_EQ(ui.calls()[0].file_name, "parameter0.crc");
}

TEST_F(SetCopyRoads, LoadingTheActiveSetFourSwitchesToSetOneAndBack) {
  zov::test::TempFolder pc;
  // Set 4 is active here, so loading it must switch to set 1 and back to 4. Unlike the system set,
  // it asks for no device reset.
  activate(4, true);
  ASSERT_EQ(c_para_file().copy_sets_to_pc(c_para_file::set_record(4), pc / "p4.crc", 4), "");
  ui.answer_path(pc / "p4.crc");
  copy_flows::load_sets_from_pc(view, 4);
  EXPECT_EQ(view.switches, (std::vector<std::pair<uint16_t, uint16_t>>{{1, 4}}));
  EXPECT_TRUE(view.resets.empty());
}

TEST_F(SetCopyRoads, SavingAllSetsOffersParameterCrcAndWritesFiveFiles) {
  zov::test::TempFolder pc;
  ui.answer_path(pc / "parameter.crc");
  copy_flows::save_sets_to_pc(view, copy_flows::AllSetsKind);
  EXPECT_EQ(ui.calls()[0].file_name, "parameter.crc");
  // The chosen name serves as a pattern: parameter.crc becomes parameter_0.crc to parameter_4.crc,
  // the system set included.
  for (int set = 0; set <= 4; ++set)
    EXPECT_TRUE(std::filesystem::exists(pc / ("parameter_" + std::to_string(set) + ".crc"))) << set;
  EXPECT_EQ(view.animations, (std::vector<std::pair<bool, bool>>{{true, false}, {false, false}}));
}

struct reset_window final : c_device_reset_view {
  void end_reset(bool taken) override { ends.push_back(taken); }
  std::vector<bool> ends;
};

TEST_F(SetCopyRoads, TheResetRequestEndsWithOkOnlyWhenTheRelayStopsAnswering) {
  // Silence is the success here, because a relay that restarts cannot answer. An answer of done
  // comes from a relay that is still running, so it counts as not taken, just like a refusal.
  const std::pair<int32_t, bool> cases[] = {{rpc_result::no_answer, true}, {rpc_result::done, false},
                                            {rpc_result::refused, false}};
  for (const auto& [answer, taken] : cases) {
    ui.clear();
    relay.client.restart_answer = answer;
    reset_window window;
    c_device_reset_steps steps(window);
    steps.set_reset_argument(1);
    // The first tick only asks for another one; the window hears of the result at the second.
    EXPECT_EQ(steps.tick(), c_device_reset_steps::TickPeriod);
    EXPECT_TRUE(window.ends.empty());
    EXPECT_EQ(steps.tick(), c_device_reset_steps::NoFurtherTick);
    EXPECT_EQ(window.ends, std::vector<bool>{taken});
    EXPECT_EQ(ui.box_texts().size(), taken ? 0u : 1u);
  }
  // The boxes were cleared at the start of each case, so this is the message of the last one, the
  // refusal.
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{"Achtung \n Bitte Neustart bei den KUV durchführen."});
}

} // namespace
} // namespace plugin_test
