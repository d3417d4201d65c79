// The disturbance recorder of a simulated relay through its client, on a clock the test
// moves: a trigger, the recording with the value 0, its file on the flash disk, deleting,
// and the refusals of indexes, names and buffers that do not fit.

#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/dist_recorder.h"
#include "standins/relay_sim/dt_rpc_kuv_relay.h"
#include "standins/relay_sim/relay_clock.h"
#include "standins/relay_sim/relay_device.h"
#include "standins/relay_sim/sim_folders.h"

#include "converter/kuv_record_converter.h"
#include "platform/text/tests/test_support.h"
#include "binfile/dt_file_object_memory.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/dt_block_file_reader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace relay_sim {
namespace {

using zov::test::TempFolder;

// Counted in milliseconds from the device epoch, not from 1970; the fixture's clock adds the
// difference back.
const int64_t start_time = device_ms_of_date(2025, 6, 1) + 9 * ms_per_hour;

// One entry of the record list as the client returns it. A value of 0 marks a recording still
// running; otherwise it is the size of the file in bytes.
struct listed {
  std::string name;
  int32_t value = 0;
  dt_kuv_clock clock{};
};

relay_description test_relay() {
  relay_description description;
  description.row = {606, 607, 602, 603};
  description.profile = &default_profile();
  description.device_type = 6;
  return description;
}

class DistRecorderClient : public ::testing::Test {
protected:
  // The host path of a file on the relay's flash disk, which lets a test look at or plant files
  // without going through the client.
  std::string flash_file(const std::string& name) const { return folder / flash_subfolder + "/" + name; }

  // Asks for the count and then for each index below it. If the count call fails, count stays 0
  // and the list comes back empty beside the reported failure.
  std::vector<listed> records() {
    uint16_t count = 0;
    EXPECT_EQ(client.get_disturbance_record_count(&count), rpc_result::done);
    std::vector<listed> result;
    for (uint16_t index = 0; index < count; ++index) {
      listed record;
      // One byte longer than the length passed and filled with zeros, because a name that uses the
      // full length is returned without a terminator.
      char name[rpc_dist_record_name_length + 1] = {};
      EXPECT_EQ(client.get_disturbance_record(index, &record.clock, &record.value, name, rpc_dist_record_name_length),
                rpc_result::done);
      record.name = name;
      result.push_back(record);
    }
    return result;
  }

  std::string status() {
    char text[rpc_dist_status_length + 1] = {};
    EXPECT_EQ(client.get_disturbance_recorder_status(text), rpc_result::done);
    return text;
  }

  TempFolder folder;
  // The relay clock counts from 1970 while start_time counts from 1980, so the days between the
  // two epochs are added. The relay shares this object: advancing it is how a test lets a
  // recording run out without waiting.
  manual_relay_clock clock{start_time + device_epoch_days * ms_per_day};
  std::unique_ptr<relay_device> relay = std::make_unique<relay_device>(test_relay(), clock, folder.path());
  // The client works on the relay above through a plain pointer, so it is declared after it and
  // destroyed before it. The relay in turn comes after the clock and the folder it uses.
  dt_rpc_kuv_relay client{relay.get()};
};

TEST_F(DistRecorderClient, ATriggeredRecordHasTheValueZeroUntilItsFileIsWritten) {
  EXPECT_TRUE(records().empty());
  EXPECT_EQ(status(), "Bereit");
  ASSERT_EQ(client.trigger_disturbance_recorder(), rpc_result::done);
  EXPECT_EQ(client.trigger_disturbance_recorder(), rpc_result::refused) << "one recording at a time";
  EXPECT_EQ(status(), "Aufzeichnung");
  std::vector<listed> now = records();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_EQ(now[0].name, "REC00001DSB");
  EXPECT_EQ(now[0].value, 0);
  EXPECT_EQ(device_ms_of_clock(now[0].clock), start_time);
  // While the recording runs it is listed, but nothing is on the flash disk yet.
  EXPECT_FALSE(std::filesystem::exists(flash_file("REC00001.DSB")));

  // One millisecond short of the full length the record is still running; the next millisecond
  // finishes it. This pins the exact end of the recording.
  clock.advance(dist_recorder::recording_ms - 1);
  EXPECT_EQ(records().at(0).value, 0);
  clock.advance(1);
  now = records();
  ASSERT_EQ(now.size(), 1u);
  EXPECT_GT(now[0].value, 0);
  EXPECT_EQ(now[0].value, static_cast<int32_t>(std::filesystem::file_size(flash_file("REC00001.DSB"))));
  EXPECT_EQ(device_ms_of_clock(now[0].clock), start_time) << "the trigger time, kept in the file";
  EXPECT_EQ(status(), "Bereit");

  ASSERT_EQ(client.trigger_disturbance_recorder(), rpc_result::done);
  now = records();
  ASSERT_EQ(now.size(), 2u);
  // The number goes on from the finished record's file, so the first record is not overwritten.
  EXPECT_EQ(now[1].name, "REC00002DSB");
  EXPECT_EQ(now[1].value, 0);
}

// A record copied from the relay is a disturbance record: the viewer's converter reads it.
TEST_F(DistRecorderClient, AFinishedRecordIsARecordTheConverterReads) {
  ASSERT_EQ(client.trigger_disturbance_recorder(), rpc_result::done);
  clock.advance(dist_recorder::recording_ms);
  ASSERT_EQ(records().size(), 1u);
  std::ifstream file(flash_file("REC00001.DSB"), std::ios::binary);
  dt_file_object_memory record(std::string(std::istreambuf_iterator<char>(file), {}));
  viewer::dt_block_file_reader reader;
  // The two calls report success differently: attach returns 0 and the converter returns 1.
  ASSERT_EQ(reader.attach(&record), 0);
  viewer::CRecorder model;
  ASSERT_EQ(kuv_converter::read_data_for_ombrel(&model, &reader), 1);
  // This is start_time as the viewer shows it; the hour is padded with a space, hence the two
  // spaces before the 9.
  EXPECT_EQ(model.GetHeaderText(3), "01.06.2025  9:00.00");
  const char* names[] = {"I L1", "I L2", "I L3", "U L1", "U L2", "U L3"};
  ASSERT_EQ(model.AnalogChannels().size(), 6u);
  for (size_t c = 0; c < 6; ++c) {
    EXPECT_EQ(model.AnalogChannels()[c]->GetName(), names[c]);
    // 2000 samples with the trigger at index 500, so a quarter of the record lies before the
    // trigger.
    EXPECT_EQ(model.AnalogChannels()[c]->GetCount(), 2000);
    EXPECT_EQ(model.AnalogChannels()[c]->GetTrigger(), 500);
  }
  // Sample 5 lies before the trigger at 500 and sample 505 five samples after it, so the pair
  // shows the current rising from 1000 to 5000.
  EXPECT_EQ(model.AnalogChannels()[0]->GetSample(5), 1000.0);
  EXPECT_EQ(model.AnalogChannels()[0]->GetSample(505), 5000.0) << "the fault current";
  ASSERT_EQ(model.DigitalChannels().size(), 1u);
  const viewer::CDigitalChannel& trip = *model.DigitalChannels()[0];
  EXPECT_EQ(trip.GetName(), "Trip -- General");
  // 499 is the last sample before the trigger and 1999 the last of the record: the trip comes
  // exactly with the trigger and stays on to the end.
  EXPECT_FALSE(trip.IsOn(499));
  EXPECT_TRUE(trip.IsOn(500));
  EXPECT_TRUE(trip.IsOn(1999));
}

TEST_F(DistRecorderClient, DeleteRemovesTheFileOfAFinishedRecordOnly) {
  ASSERT_EQ(client.trigger_disturbance_recorder(), rpc_result::done);
  EXPECT_EQ(client.delete_disturbance_record("REC00001.DSB"), rpc_result::refused) << "still being recorded";
  clock.advance(dist_recorder::recording_ms);
  ASSERT_EQ(records().size(), 1u);
  { std::ofstream(flash_file("NOTES.TXT")) << "kept"; }
  // In turn: a record that does not exist, a file that is no record, a missing extension, a path
  // out of the folder, a trailing slash, an empty name and a number with six digits. REC00001.DSB
  // exists throughout, so a name that was loosely matched to it would delete it and fail here.
  for (const char* name : {"REC00002.DSB", "NOTES.TXT", "REC00001", "../REC00001.DSB", "REC00001.DSB/", "",
                           "REC000001.DSB"})
    EXPECT_EQ(client.delete_disturbance_record(name), rpc_result::refused) << name;
  EXPECT_TRUE(std::filesystem::exists(flash_file("NOTES.TXT")));
  EXPECT_EQ(client.delete_disturbance_record(nullptr), rpc_result::null_argument);

  // Letter case does not matter in the name, although the file on the host is in upper case.
  EXPECT_EQ(client.delete_disturbance_record("rec00001.dsb"), rpc_result::done);
  EXPECT_FALSE(std::filesystem::exists(flash_file("REC00001.DSB")));
  EXPECT_TRUE(records().empty());
  EXPECT_EQ(client.delete_disturbance_record("REC00001.DSB"), rpc_result::refused) << "gone";
}

TEST_F(DistRecorderClient, AFileNameIsReadNoFurtherThanOneBytePastTheLongestRecordName) {
  ASSERT_EQ(client.trigger_disturbance_recorder(), rpc_result::done);
  clock.advance(dist_recorder::recording_ms);
  ASSERT_EQ(records().size(), 1u);
  // Thirteen characters and no terminator: refused, and nothing past them is read (the
  // address sanitizer build would see it), so "REC00001.DSB" is not deleted by a cut name.
  const std::string longer = "REC00001.DSBX";
  // Copied to a heap block of exactly 13 bytes, because the string itself would supply a
  // terminator after its last character. The longest record name has 12 characters, so the
  // thirteenth byte is the last one that may be looked at, to find the terminator there.
  const auto buffer = std::make_unique<char[]>(longer.size());
  std::memcpy(buffer.get(), longer.data(), longer.size());
  EXPECT_EQ(client.delete_disturbance_record(buffer.get()), rpc_result::refused);
  EXPECT_EQ(records().size(), 1u);
  EXPECT_EQ(client.delete_disturbance_record("REC00001.DSB"), rpc_result::done);
}

TEST_F(DistRecorderClient, IndexesPastTheLastRecordAndMissingOutputsAreRefused) {
  // The running recording is the one record at index 0, which makes 1 the first index past the
  // end.
  ASSERT_EQ(client.trigger_disturbance_recorder(), rpc_result::done);
  dt_kuv_clock time{};
  // The outputs start with values of their own, so the checks below show that a refused call
  // clears them.
  int32_t value = 7;
  char name[16] = "x";
  EXPECT_EQ(client.get_disturbance_record(1, &time, &value, name, sizeof name), rpc_result::refused);
  EXPECT_EQ(value, 0);
  EXPECT_STREQ(name, "");
  EXPECT_EQ(client.get_disturbance_record(0xFFFF, &time, &value, name, sizeof name), rpc_result::refused);
  // Index 0 is valid here, so the missing output is the only reason for the refusal.
  EXPECT_EQ(client.get_disturbance_record(0, nullptr, &value, name, sizeof name), rpc_result::null_argument);
  EXPECT_EQ(client.get_disturbance_record(0, &time, &value, nullptr, sizeof name), rpc_result::null_argument);
  EXPECT_EQ(client.get_disturbance_record_count(nullptr), rpc_result::null_argument);
  EXPECT_EQ(client.get_disturbance_recorder_status(nullptr), rpc_result::null_argument);

  // A short buffer gets what fits and nothing beyond it.
  char shorter[8] = {};
  // The filling shows which bytes were touched: with a limit of 5 the name is cut to "REC00", and
  // bytes 5 to 7 keep their '#'. No terminator is added either, so callers have to provide one.
  std::memset(shorter, '#', sizeof shorter);
  EXPECT_EQ(client.get_disturbance_record(0, &time, &value, shorter, 5), rpc_result::done);
  EXPECT_EQ(std::string(shorter, sizeof shorter), "REC00###");
}

TEST_F(DistRecorderClient, FilesTheRecorderDidNotWriteAreListedByTheirSizeAtTimeZero) {
  { std::ofstream(flash_file("REC00041.DSB"), std::ios::binary) << std::string(9000, 'R'); }
  { std::ofstream(flash_file("REC00007.TXT"), std::ios::binary) << "not a record"; }
  { std::ofstream(flash_file("REC00042.DSB"), std::ios::binary) << 'x'; }
  // One byte above the limit, the smallest size that must be left out of the list.
  std::filesystem::resize_file(flash_file("REC00042.DSB"), dist_recorder::max_record_size + 1);
  const std::vector<listed> held = records();
  ASSERT_EQ(held.size(), 1u) << "the file too large to be a record is not listed";
  EXPECT_EQ(held[0].name, "REC00041DSB");
  EXPECT_EQ(held[0].value, 9000);
  // The 9000 letters hold no trigger time to read, so the record is listed at the device epoch
  // itself.
  EXPECT_EQ(device_ms_of_clock(held[0].clock), 0);
  ASSERT_EQ(client.trigger_disturbance_recorder(), rpc_result::done);
  EXPECT_EQ(records().back().name, "REC00042DSB") << "numbered after the highest record";
}

TEST_F(DistRecorderClient, ARelayThatGoesAwayDuringARecordingLeavesNoRecord) {
  ASSERT_EQ(client.trigger_disturbance_recorder(), rpc_result::done);
  // A second device on the same folder and clock takes the place of the relay after its return. It
  // knows only what is on the flash disk, and the unfinished recording has no file there.
  relay_device again_relay(test_relay(), clock, folder.path());
  dt_rpc_kuv_relay again{&again_relay};
  clock.advance(dist_recorder::recording_ms);
  // Starts at 1 so that the 0 below must have been written by the call.
  uint16_t count = 1;
  EXPECT_EQ(again.get_disturbance_record_count(&count), rpc_result::done);
  EXPECT_EQ(count, 0);
  char text[rpc_dist_status_length + 1] = {};
  EXPECT_EQ(again.get_disturbance_recorder_status(text), rpc_result::done);
  EXPECT_STREQ(text, "Bereit");
}

TEST_F(DistRecorderClient, WithoutARelayOrWhileItRestartsNothingAnswers) {
  dt_rpc_kuv_relay nobody{nullptr};
  uint16_t count = 0;
  char text[rpc_dist_status_length + 1] = {};
  EXPECT_EQ(nobody.get_disturbance_record_count(&count), rpc_result::no_answer);
  EXPECT_EQ(nobody.trigger_disturbance_recorder(), rpc_result::no_answer);
  EXPECT_EQ(nobody.get_disturbance_recorder_status(text), rpc_result::no_answer);
  // The restart request itself already goes unanswered, as do calls made while the restart lasts.
  EXPECT_EQ(client.request_restart(rpc_restart::device), rpc_result::no_answer);
  EXPECT_EQ(client.trigger_disturbance_recorder(), rpc_result::no_answer) << "the relay restarts";
}

} // namespace
} // namespace relay_sim
