// The disturbance recorder operations as the recorder dialog's poll calls them: through the
// host's device client on the simulated relay, asked for afresh and under the communication
// lock each time, and bounded where the relay's answers do not fit.

#include "plugin/core/c_dist_recorder_client.h"
#include "plugin/core/tests/simulated_relay.h"
#include "standins/relay_sim/dist_recorder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace plugin_test {
namespace {

// The recorder is made without a client and finds it through the attached host, so a test can
// change host.client under the same recorder object.
class DistRecorderClient : public SimulatedRelayEditTest {
protected:
  c_dist_recorder_client recorder;
};

TEST_F(DistRecorderClient, TriggerRecordReadAndDeleteOnTheRelay) {
  EXPECT_EQ(recorder.record_count(), 0);
  EXPECT_EQ(recorder.status(), "Bereit");
  ASSERT_TRUE(recorder.trigger());
  EXPECT_FALSE(recorder.trigger()) << "the relay records one at a time";
  EXPECT_EQ(recorder.status(), "Aufzeichnung");
  // The record exists as soon as the trigger is accepted; its value stays 0 while the relay is
  // still recording.
  ASSERT_EQ(recorder.record_count(), 1);
  std::optional<c_dist_recorder_device::record> record = recorder.read_record(0);
  ASSERT_TRUE(record);
  // Records are read under the 11 characters of name and extension without a dot, while remove
  // below takes the file name with the dot.
  EXPECT_EQ(record->name, "REC00001DSB");
  EXPECT_EQ(record->value, 0);
  EXPECT_EQ(record->clock.year, 2025);
  EXPECT_EQ(record->clock.hour, 9);
  EXPECT_FALSE(recorder.read_record(1)) << "past the last record";

  // The relay runs on simulated time, so the recording ends only when the clock is moved on. The
  // record must then be read again, since the copy from before still holds value 0.
  clock.advance(relay_sim::dist_recorder::recording_ms);
  record = recorder.read_record(0);
  ASSERT_TRUE(record);
  EXPECT_GT(record->value, 0);
  EXPECT_FALSE(recorder.remove("REC00002.DSB"));
  EXPECT_FALSE(recorder.remove("REC00001.DSB.DSB")) << "longer than a record's file name";
  EXPECT_TRUE(recorder.remove("REC00001.DSB"));
  EXPECT_EQ(recorder.record_count(), 0);
}

TEST_F(DistRecorderClient, EveryCallHoldsTheLockAndAsksForTheClientAfresh) {
  // Taken as a starting point, because the set-up may already have used the mutex.
  const int waits = attached.mutex.waits;
  // Tests that an answer came, not its number: the count is 0 here and still passes.
  EXPECT_TRUE(recorder.record_count());
  EXPECT_TRUE(recorder.status());
  EXPECT_TRUE(recorder.trigger());
  EXPECT_TRUE(recorder.read_record(0));
  EXPECT_EQ(attached.mutex.waits - waits, 4);
  // Each wait must have its release; a hold left over would keep other threads out of the
  // communication.
  EXPECT_EQ(attached.mutex.holds, 0);

  host.client = nullptr; // the connection is gone
  EXPECT_FALSE(recorder.record_count());
  EXPECT_FALSE(recorder.read_record(0));
  EXPECT_FALSE(recorder.trigger());
  EXPECT_FALSE(recorder.remove("REC00001.DSB"));
  EXPECT_FALSE(recorder.status());
  // The same recorder works again without being rebuilt, and finds the record triggered above.
  host.client = &relay_client; // and back
  EXPECT_EQ(recorder.record_count(), 1);
}

// A device client whose recorder gives the name and status the test sets.
class scripted_answers final : public refusing_rpc_kuv {
public:
  std::string name;
  std::string status;
  int deletes = 0;

  int32_t get_disturbance_record(uint16_t, dt_kuv_clock*, int32_t* value, char* buffer, uint16_t length) override {
    *value = 5;
    // A short name is followed by zeros, but one of the full length or more fills the buffer
    // without a closing zero. The reader therefore has to stop at the length.
    std::memset(buffer, 0, length);
    std::memcpy(buffer, name.data(), std::min<std::size_t>(name.size(), length));
    return rpc_result::done;
  }
  int32_t get_disturbance_recorder_status(char* buffer) override {
    // Writes no closing zero and clears nothing, so the caller must bound the text itself.
    std::memcpy(buffer, status.data(), std::min(status.size(), rpc_dist_status_length));
    return rpc_result::done;
  }
  int32_t delete_disturbance_record(const char*) override {
    ++deletes;
    return rpc_result::done;
  }
};

TEST_F(DistRecorderClient, NamesThatAreNotPlainAreUnreadableRecordsAndTextsStayInTheirLength) {
  scripted_answers answers;
  host.client = &answers;
  struct row {
    std::string given;
    std::optional<std::string> read;
  };
  // Blanks inside a name stay and trailing ones are cut. A name of blanks only, or with a control
  // character or a byte beyond ASCII, makes the whole record unreadable. The literals are split so
  // that the hex escapes do not take in the digits after them.
  const row table[] = {
      {"REC00001DSB", "REC00001DSB"},
      {"REC1    DSB", "REC1    DSB"},
      {"REC00001DSB and more", "REC00001DSB"}, // cut at the name's length
      {"REC00001   ", "REC00001"},
      {"           ", std::nullopt},
      {"REC\x01" "0001DSB", std::nullopt},
      {"REC\xC4" "0001DSB", std::nullopt},
  };
  for (const row& case_row : table) {
    answers.name = case_row.given;
    const auto record = recorder.read_record(0);
    EXPECT_EQ(record ? std::optional(record->name) : std::nullopt, case_row.read) << case_row.given;
  }

  answers.status = "St\xF6rung erkannt und mehr"; // longer than a status text, Windows-1252
  // The first 16 bytes remain, including the blank at the end, which is not trimmed as it is in a
  // name. The single byte F6 is then converted to the ö of the source text.
  EXPECT_EQ(recorder.status(), "Störung erkannt ");
  EXPECT_FALSE(recorder.remove(std::string(rpc_dist_file_name_length + 1, 'A')));
  EXPECT_EQ(answers.deletes, 0) << "an overlong name is not sent";

  refusing_rpc_kuv without_recorder; // the operations a client keeps from the interface
  // A refused operation must look to the caller just like a missing client: no value or false, and
  // no exception.
  host.client = &without_recorder;
  EXPECT_FALSE(recorder.record_count());
  EXPECT_FALSE(recorder.read_record(0));
  EXPECT_FALSE(recorder.trigger());
  EXPECT_FALSE(recorder.remove("REC00001.DSB"));
  EXPECT_FALSE(recorder.status());
}

} // namespace
} // namespace plugin_test
