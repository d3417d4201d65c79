// The disturbance recorder's work apart from its dialog: the record list's reading of the
// recorder state, the record names on their way from an item text to a PC path, the poll
// ticked by hand through an active phase and its time-out, and a record copied from a
// simulated relay's flash disk.

#include "plugin/core/c_dist_record_list.h"
#include "plugin/core/c_dist_recorder_poll.h"
#include "plugin/core/dist_record_files.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/tests/file_bytes.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/scripted_recorder_device.h"
#include "plugin/core/tests/service_relay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using dist_recorder::state;

// Builds a list from pairs of record name and value, in the order given. A value of 0 stands for a
// record still being written.
c_dist_record_list list_of(const std::vector<std::pair<std::string, int32_t>>& records) {
  c_dist_record_list list;
  for (const auto& [name, value] : records)
    list.add(name, value);
  return list;
}

TEST(DistRecordList, NumberOfReadsEveryDigitAndSaturates) {
  // The digits are joined across the whole text, extension included: 1, 2 and 7 give 127.
  EXPECT_EQ(c_dist_record_list::number_of("REC12 DSB7"), 127u);
  EXPECT_EQ(c_dist_record_list::number_of("REC00001 DSB"), 1u);
  EXPECT_EQ(c_dist_record_list::number_of("REC DSB"), 0u);
  // Twenty nines do not fit in 32 bits; the result stays at the maximum instead of wrapping round
  // to a small number that would look like an old record.
  EXPECT_EQ(c_dist_record_list::number_of("99999999999999999999"), UINT32_MAX);
}

TEST(DistRecordList, IsNewestNeedsANumberAndNoLargerOne) {
  // The number in the name decides, not the value: record 10 is the newest although its value is
  // 0.
  const c_dist_record_list list = list_of({{"REC00002 DSB", 10}, {"REC00010 DSB", 0}});
  EXPECT_TRUE(list.is_newest("REC00010 DSB"));
  EXPECT_FALSE(list.is_newest("REC00002 DSB"));
  EXPECT_FALSE(list.is_newest("REC DSB")) << "a name without a number is never the newest";
}

TEST(DistRecordList, EvaluateReadsTheRecordsWithValueZero) {
  struct row {
    std::vector<std::pair<std::string, int32_t>> records;
    state before;
    state after;
  };
  // No record of value 0 gives idle, one that is also the newest gives recording, and two give
  // stopped. A single one that is not the newest decides nothing, so triggered stays triggered.
  const std::vector<row> table = {
      {{}, state::recording, state::idle},
      {{{"REC00001 DSB", 50}}, state::triggered, state::idle},
      {{{"REC00001 DSB", 50}, {"REC00002 DSB", 0}}, state::idle, state::recording},
      {{{"REC00003 DSB", 50}, {"REC00002 DSB", 0}}, state::triggered, state::triggered}, // not the newest
      {{{"REC00001 DSB", 0}, {"REC00002 DSB", 0}}, state::recording, state::stopped},
  };
  for (std::size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(list_of(table[i].records).evaluate(table[i].before), table[i].after) << "row " << i;
}

TEST(DistRecordNames, ItemTextShowsTheSplitNameValueDateAndTime) {
  const dt_kuv_clock clock{
      .milliseconds = 0, .second = 4, .minute = 5, .hour = 9, .reserved = 0, .day = 3, .month = 7, .year = 2011};
  // Day, month, minute and second are padded to two digits but the hour is not, hence 9:05.04. The
  // blank after the eighth character separates name and extension.
  EXPECT_EQ(dist_records::item_text("REC00001DSB", 2048, clock, "Ombrel"), "REC00001 DSB 2048 Ombrel 03.07.2011 9:05.04");
  // A name already split must not get a second blank, and a DSB at the start of a name is not an
  // extension.
  EXPECT_EQ(dist_records::split_extension("REC00001 DSB"), "REC00001 DSB");
  EXPECT_EQ(dist_records::split_extension("DSB00001"), "DSB00001");
}

TEST(DistRecordNames, ADroppedItemTextGivesNameExtensionAndValue) {
  // The way back from item_text: the first three words are used, while unit, date and time are
  // ignored.
  const auto record = dist_records::parse_item_text("REC00001 DSB 2048 Ombrel 03.07.2011 9:05.04");
  ASSERT_TRUE(record);
  EXPECT_EQ(record->name, "REC00001");
  EXPECT_EQ(record->extension, "DSB");
  EXPECT_EQ(record->value, 2048);
  EXPECT_EQ(dist_records::file_name(*record), "REC00001.DSB");
  // The length of 12 is given so that the closing zero is part of the comparison: 8 characters of
  // name, 3 of extension and the zero. In the next check REC1 is padded with four blanks and DS
  // with one.
  EXPECT_EQ(dist_records::device_record_name(*record), std::string("REC00001DSB\0", 12));
  EXPECT_EQ(dist_records::device_record_name({"REC1", "DS", 0}), std::string("REC1    DS \0", 12));

  // A name alone is not enough; without an extension there is no record.
  EXPECT_FALSE(dist_records::parse_item_text("REC00001"));
  EXPECT_FALSE(dist_records::parse_item_text(""));
  EXPECT_EQ(dist_records::parse_item_text("REC1  DSB   x")->value, 0) << "a value that is no number";
  // Nine digits are kept. A tenth would make 9999999999, which is more than an int32_t holds.
  EXPECT_EQ(dist_records::parse_item_text("REC1 DSB 99999999999")->value, 999999999) << "stops before overflow";
}

TEST(DistRecordNames, PathJoinsAFolderAndOnlyPlainNames) {
  struct row {
    std::string folder;
    dist_records::record_text record;
    std::optional<std::string> path;
  };
  // A slash at the end of the folder is not doubled, and an empty folder gives no path. Dots,
  // separators, colons and control characters are refused in name and extension alike, so the
  // result stays a plain file directly inside the folder.
  const std::vector<row> table = {
      {"/data", {"REC00001", "DSB", 1}, "/data/REC00001.DSB"},
      {"/data/", {"REC00001", "DSB", 1}, "/data/REC00001.DSB"},
      {"", {"REC00001", "DSB", 1}, std::nullopt},
      {"/data", {"..", "DSB", 1}, std::nullopt},
      {"/data", {"A..B", "DSB", 1}, std::nullopt},
      {"/data", {".hidden", "DSB", 1}, std::nullopt},
      {"/data", {"a/b", "DSB", 1}, std::nullopt},
      {"/data", {"a\\b", "DSB", 1}, std::nullopt},
      {"/data", {"C:x", "DSB", 1}, std::nullopt},
      {"/data", {"REC\x01", "DSB", 1}, std::nullopt},
      {"/data", {"REC1", "D/B", 1}, std::nullopt},
      {"/data", {"REC1", "..", 1}, std::nullopt},
      {"/data", {"REC000001", "DSB", 1}, std::nullopt}, // longer than the relay's 8
      {"/data", {"REC1", "DSBX", 1}, std::nullopt},
  };
  for (std::size_t i = 0; i < table.size(); ++i)
    EXPECT_EQ(dist_records::pc_path(table[i].folder, table[i].record), table[i].path) << "row " << i;
}

class recorder_screen final : public c_dist_recorder_screen {
public:
  // Both lists grow by one entry per call, so their sizes tell how often the poll drew something,
  // and the last entry what it drew.
  std::vector<std::string> statuses;
  std::vector<std::vector<std::string>> trees;
  void show_status(const std::string& text) override { statuses.push_back(text); }
  void show_records(const std::vector<std::string>& items) override { trees.push_back(items); }
};

class DistRecorderPoll : public ::testing::Test {
protected:
  // Stands in for the timer: time passes for the poll only through these calls.
  void tick(int times = 1) {
    for (int i = 0; i < times; ++i)
      poll.tick();
  }

  german_texts texts;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  scripted_recorder device;
  recorder_screen screen;
  // Declared last because it is built from device and screen; members are destroyed in reverse
  // order, so the poll goes before what it uses.
  c_dist_recorder_poll poll{device, screen};
};

TEST_F(DistRecorderPoll, ARelayWithoutRecordsShowsAnEmptyTreeAndStaysIdle) {
  poll.start();
  tick(5);
  EXPECT_EQ(poll.state(), state::idle);
  // One tree that is empty, not the absence of a tree. Five further ticks without a change must
  // draw neither tree nor status again.
  EXPECT_EQ(screen.trees, std::vector<std::vector<std::string>>{{}});
  EXPECT_EQ(screen.statuses, std::vector<std::string>{"Bereit"});
  EXPECT_FALSE(poll.shows_wait_cursor());
}

TEST_F(DistRecorderPoll, TriggerBlinksUntilTheNewRecordHasAValueThenRefreshesTheTreeOnce) {
  device.add("REC00001DSB", 100);
  poll.start();
  tick(2);
  ASSERT_TRUE(poll.trigger());
  EXPECT_EQ(ui.box_texts(), std::vector<std::string>{" Status : OK"});
  // The trigger alone does not mean recording; that state needs a tick that finds a record of
  // value 0.
  EXPECT_EQ(poll.state(), state::triggered);
  device.add("REC00002DSB", 0); // the relay is writing the new record
  // Drops the texts shown so far, so that the comparison below sees just the three ticks that
  // follow.
  screen.statuses.clear();
  tick(3);
  EXPECT_EQ(poll.state(), state::recording);
  EXPECT_TRUE(poll.shows_wait_cursor());
  // One text per tick, the relay's status alternating with dashes.
  EXPECT_EQ(screen.statuses, (std::vector<std::string>{"Bereit", "---------", "Bereit"}));
  const std::size_t trees = screen.trees.size();

  // A value other than 0 marks the record as finished.
  device.records[1].value = 4096;
  // The end takes two ticks: this one sets the state to idle and leaves the tree alone, the next
  // one notices the finished phase and builds the tree again.
  tick(); // still active: finds no record of value 0
  EXPECT_EQ(poll.state(), state::idle);
  EXPECT_EQ(screen.trees.size(), trees);
  tick(); // the active phase has ended
  ASSERT_EQ(screen.trees.size(), trees + 1);
  // The first 17 characters cover name, extension and value; unit, date and time are left out of
  // the comparison.
  EXPECT_EQ(screen.trees.back().at(1).substr(0, 17), "REC00002 DSB 4096");
  EXPECT_FALSE(poll.shows_wait_cursor());
  tick(3);
  EXPECT_EQ(screen.trees.size(), trees + 1) << "refreshed once";
}

TEST_F(DistRecorderPoll, AnIdlePollThatFindsARecordingEntersTheActivePhase) {
  device.add("REC00001DSB", 100);
  poll.start();
  tick();
  // Nobody called trigger here: the recording began at the relay, and the idle poll has to
  // discover it.
  device.add("REC00002DSB", 0);
  tick();
  EXPECT_EQ(poll.state(), state::recording);
  // Counted after the tick that changed the state, because the fresh tree comes only with the tick
  // after it.
  const std::size_t trees = screen.trees.size();
  tick();
  EXPECT_EQ(screen.trees.size(), trees + 1) << "the phase begins with a fresh tree";
  EXPECT_TRUE(poll.shows_wait_cursor());
}

TEST_F(DistRecorderPoll, AnActivePhaseLongerThanTheTimeOutStopsThePolling) {
  device.add("REC00001DSB", 0);
  poll.start();
  // The start already reads the records, so the state is known before the first tick.
  ASSERT_EQ(poll.state(), state::recording);
  // The number of ticks that add up to exactly the time-out. The limit must be exceeded, not just
  // reached, so the phase survives these and ends with one more.
  constexpr int ticks_to_time_out = c_dist_recorder_poll::time_out_ms / c_dist_recorder_poll::poll_interval_ms;
  tick(ticks_to_time_out);
  EXPECT_EQ(poll.state(), state::recording) << "600 s are still within the time-out";
  tick();
  EXPECT_EQ(poll.state(), state::stopped);
  EXPECT_FALSE(poll.shows_wait_cursor());
  const std::size_t statuses = screen.statuses.size();
  tick(10);
  EXPECT_EQ(screen.statuses.size(), statuses) << "a stopped recorder is not polled";
  // The unfinished record is still on the device, so the tick after the trigger finds it and
  // returns to recording.
  ASSERT_TRUE(poll.trigger());
  tick();
  EXPECT_EQ(poll.state(), state::recording) << "a trigger polls again";
}

TEST_F(DistRecorderPoll, TwoRecordingsOrAFailedCountStopThePolling) {
  device.add("REC00001DSB", 0);
  device.add("REC00002DSB", 0);
  // Two records of value 0 contradict each other, as the relay writes one at a time, so the start
  // itself ends in stopped.
  poll.start();
  EXPECT_EQ(poll.state(), state::stopped);

  // Removes the two recordings, so that only the failing count can stop the poll the second time.
  device.records.clear();
  ASSERT_TRUE(poll.trigger());
  device.count_fails = true;
  tick();
  EXPECT_EQ(poll.state(), state::stopped);
}

TEST_F(DistRecorderPoll, ARecordThatCannotBeReadIsLeftOutOfTreeAndList) {
  device.add("REC00001DSB", 100);
  device.add("REC00002DSB", 0);
  // The key is the record's index, so this is REC00002DSB.
  device.read_fails[1] = true;
  poll.start();
  ASSERT_EQ(screen.trees.size(), 1u);
  ASSERT_EQ(screen.trees[0].size(), 1u);
  EXPECT_EQ(screen.trees[0][0].substr(0, 16), "REC00001 DSB 100");
  // The unreadable record has value 0 and the highest number; had it reached the list, the state
  // would be recording.
  EXPECT_EQ(poll.state(), state::idle);
}

TEST_F(DistRecorderPoll, DeleteUsesNameAndExtensionAndTellsItsOutcome) {
  device.add("REC00001DSB", 100);
  poll.start();
  // The item text as the tree shows it goes in, and the device receives the file name with a dot.
  // A successful deletion also draws the tree again.
  EXPECT_TRUE(poll.delete_record(screen.trees[0][0]));
  EXPECT_EQ(device.removed, std::vector<std::string>{"REC00001.DSB"});
  EXPECT_EQ(screen.trees.size(), 2u);
  device.remove_answer = false;
  EXPECT_FALSE(poll.delete_record(screen.trees[0][0]));
  // Without an extension there is nothing to delete, and no box appears: three calls leave two
  // boxes.
  EXPECT_FALSE(poll.delete_record("REC00001"));
  EXPECT_EQ(ui.box_texts(), (std::vector<std::string>{" Löschen : OK", " Löschen : Fehlgeschlagen"}));
  device.trigger_answer = false;
  EXPECT_FALSE(poll.trigger());
  EXPECT_EQ(ui.box_texts().back(), "Trigger Fehler");
  // A refused trigger must not start an active phase.
  EXPECT_EQ(poll.state(), state::idle);
}

class DistRecordCopy : public ::testing::Test {
protected:
  // The place on the PC where the simulated relay keeps its flash disk's root; a file written here
  // is one the relay holds.
  std::string flash_root_file(const std::string& file) const {
    return relay_host.folder.path() + "/" + relay_sim::flash_subfolder + "/" + file;
  }

  service_relay relay_host;
  german_texts texts;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  zov::test::TempFolder target;
};

TEST_F(DistRecordCopy, ACopiedRecordFileHoldsTheRelaysBytes) {
  // Because 7 is odd, the pattern runs through all 256 byte values, zero and line ends among them.
  // A copy that stopped at a zero or translated line ends would differ.
  std::string bytes(20000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(i * 7 + 3);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // copy starts.
  std::ofstream(flash_root_file("REC00001.DSB"), std::ios::binary) << bytes;
  EXPECT_EQ(dist_records::copy_to_folder("REC00001 DSB 20000 Ombrel 03.07.2011 9:05.04", target.path(), 0),
            dist_records::copy_outcome::copied);
  EXPECT_EQ(file_bytes(target.path() + "/REC00001.DSB"), bytes);
  EXPECT_TRUE(ui.boxes().empty());
  EXPECT_EQ(relay_host.host.progress.back(), 100);
}

TEST_F(DistRecordCopy, AnExistingPcFileIsReplacedOnlyWhenTheUserAgrees) {
  std::ofstream(flash_root_file("REC00001.DSB"), std::ios::binary) << "relay";
  const std::string pc_file = target.path() + "/REC00001.DSB";
  std::ofstream(pc_file, std::ios::binary) << "mine";
  // The answer is set before the call, because the question is asked in the middle of the copy.
  ui.answer_box(zov::IdNo);
  EXPECT_EQ(dist_records::copy_to_folder("REC00001 DSB 5", target.path(), 0), dist_records::copy_outcome::declined);
  EXPECT_EQ(file_bytes(pc_file), "mine");
  ui.answer_box(zov::IdYes);
  EXPECT_EQ(dist_records::copy_to_folder("REC00001 DSB 5", target.path(), 0), dist_records::copy_outcome::copied);
  // The old content is replaced, not added to.
  EXPECT_EQ(file_bytes(pc_file), "relay");
}

TEST_F(DistRecordCopy, RefusedNamesAndUnusableFoldersAreToldOnceAndWriteNothing) {
  // The text parses into name and extension, but the name is not a plain one, so it is refused
  // before a path is made.
  EXPECT_EQ(dist_records::copy_to_folder("../x DSB 5", target.path(), 0), dist_records::copy_outcome::not_a_record);
  const std::string vanished = target.path() + "/gone";
  EXPECT_EQ(dist_records::copy_to_folder("REC00001 DSB 5", vanished, 0), dist_records::copy_outcome::folder_unusable);
  // A missing folder must be reported, not created on the way.
  EXPECT_FALSE(std::filesystem::exists(vanished));
  // One box for each of the two refusals, counted before the third attempt below adds its own.
  EXPECT_EQ(ui.boxes().size(), 2u);
  EXPECT_TRUE(std::filesystem::is_empty(target.path()));

  // A record the relay does not hold: the copy tells it and leaves no PC file.
  EXPECT_EQ(dist_records::copy_to_folder("REC00009 DSB 5", target.path(), 0), dist_records::copy_outcome::failed);
  // A failed copy must not leave an empty or partial file that could pass for a record.
  EXPECT_TRUE(std::filesystem::is_empty(target.path()));
}

} // namespace
} // namespace plugin_test
