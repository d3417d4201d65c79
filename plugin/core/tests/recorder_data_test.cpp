// The data of the event and fault recorder windows: which records are read (numbers that run
// past 65535 too), failures, the records' texts, the time stamps as dates, and "Neu lesen" on a
// simulated relay.

#include "plugin/core/c_recorder_data.h"
#include "plugin/core/record_time.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "plugin/core/c_device_identity.h"
#include "plugin/core/tests/german_texts.h"
#include "plugin/core/tests/scripted_data_device.h"
#include "plugin/core/tests/simulated_relay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace plugin_test {
namespace {

// Counts the refreshes, so a test can tell one notification from none or from several.
struct recording_record_view final : c_record_observer {
  void refresh_list() override { ++refreshed; }
  int refreshed = 0;
};

// Walks the indexes from 0 until get_record returns null, so it relies on null for the first index
// past the stored records. The numbers come back in stored order, which lets the tests check order
// and content in one comparison.
std::vector<uint16_t> record_numbers(const c_recorder_data& data) {
  std::vector<uint16_t> numbers;
  for (uint16_t index = 0; const c_recorder_record* record = data.get_record(index); ++index)
    numbers.push_back(record->record_number);
  return numbers;
}

// The port is declared before its installer, so it is constructed first and destroyed last;
// swapped, the installer would refer to a port that does not exist yet.
class RecorderData : public DataDeviceTest {
protected:
  german_texts texts;
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
};

TEST_F(RecorderData, ReadsTheRecordsTheDeviceHoldsAlsoWhenTheirNumbersRunPast65535) {
  struct window {
    uint16_t last;
    uint16_t count;
    std::vector<uint16_t> read;
  };
  // The first number is last - count + 1 in 16 bits: for last 3 and count 5 that is -1, which
  // wraps to 65535, and the reading goes on through 0 to 3. The row with count 0 is a successful
  // load of an empty recorder: still valid, with one refresh.
  const window windows[] = {
      {7, 1, {7}},
      {12, 4, {9, 10, 11, 12}},
      {3, 5, {65535, 0, 1, 2, 3}},
      {65535, 3, {65533, 65534, 65535}},
      {0, 2, {65535, 0}},
      {40, 0, {}},
  };
  for (const window& w : windows) {
    SCOPED_TRACE(testing::Message() << "last " << w.last << ", count " << w.count);
    device.last_record = w.last;
    device.record_count = w.count;
    // The device and host outlive each case, so their logs are emptied here; otherwise the
    // comparisons below would also see the earlier windows' reads.
    device.records_asked.clear();
    host.progress.clear();
    c_recorder_data data(rpc_recorder::events);
    recording_record_view view;
    data.add_observer(&view);
    data.load();
    EXPECT_EQ(data.is_valid(), 1u);
    EXPECT_EQ(device.records_asked, w.read);
    EXPECT_EQ(record_numbers(data), w.read);
    EXPECT_EQ(view.refreshed, 1);
    // With no record to read, no progress is required, and back() on an empty list would be
    // undefined.
    if (w.count > 0) {
      EXPECT_EQ(host.progress.back(), 100);
    }
  }
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(RecorderData, EachRecordKeepsWhatTheDeviceReported) {
  device.last_record = 20;
  device.record_count = 1;
  c_recorder_data data(rpc_recorder::events);
  data.load();
  const c_recorder_record* record = data.get_record(0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->record_number, 20);
  EXPECT_EQ(record->entry_number, 1020);
  EXPECT_EQ(record->fault_number, 6);
  const uint32_t milliseconds = record->time.milliseconds; // the stamp is packed: read it by value
  const uint16_t days = record->time.days;
  EXPECT_EQ(milliseconds, 20000u);
  EXPECT_EQ(days, 20);
  EXPECT_EQ(record->module.view(), "Schutz");
  EXPECT_EQ(record->code.view(), "Anregung");
  EXPECT_EQ(record->information.view(), "L1");
  // One record is held, so index 1 is the first past the end and must give null; record_numbers
  // stops on this.
  EXPECT_EQ(data.get_record(1), nullptr);
}

// Checks the order of the two steps on the code text: the symbols are expanded first and the
// result is then cut to 63 characters. The information text keeps its symbol byte as received.
TEST_F(RecorderData, TextsAreCutOnlyToTheRecordsFieldsAndTheCodeHasItsSymbolsExpanded) {
  device.last_record = 1;
  device.record_count = 1;
  device.module_text = std::string(70, 'm'); // the device fills its 64 characters unterminated
  device.code_text = std::string(20, 'c') + "\x15\x15\x15\x15\x15\x15\x15\x15\x15"; // "Ohm" nine times
  device.information_text = "U\x08";
  c_recorder_data data(rpc_recorder::events);
  data.load();
  const c_recorder_record* record = data.get_record(0);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->module.view(), std::string(63, 'm'));
  const std::string expanded = expand_symbol_text(device.code_text);
  // The raw code text has only 29 characters and would fit uncut. This makes sure the expansion is
  // longer than the field, so that the next check really tests the cut.
  ASSERT_GT(expanded.size(), 63u);
  EXPECT_EQ(record->code.view(), expanded.substr(0, 63));
  EXPECT_EQ(record->information.view(), "U\x08");
}

TEST_F(RecorderData, AFailedRecordKeepsTheRecordsBeforeItShowsTheMessageOnceAndTheNextLoadReadsAgain) {
  device.last_record = 10;
  device.record_count = 5;
  // Records 6 to 10 are due, so the third read is that of record 8; 6 and 7 are already stored by
  // then and stay.
  device.busy_read = 3;
  c_recorder_data data(rpc_recorder::events);
  recording_record_view view;
  data.add_observer(&view);
  data.load();
  EXPECT_EQ(data.is_valid(), 0u);
  EXPECT_EQ(record_numbers(data), (std::vector<uint16_t>{6, 7}));
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.boxes()[0].text, "Ereignisrekorder auslesen gescheitert");
  EXPECT_EQ(port.boxes()[0].flags, zov::mb::Ok);
  // Observers are not told of a failed load, though the progress still ends at 100.
  EXPECT_EQ(view.refreshed, 0);
  EXPECT_EQ(host.progress.back(), 100);

  device.busy_read.reset();
  device.records_asked.clear();
  // The failed load left the data not valid, so load reads again, and it starts over at record 6
  // instead of continuing at 8.
  data.load();
  EXPECT_EQ(data.is_valid(), 1u);
  EXPECT_EQ(device.records_asked, (std::vector<uint16_t>{6, 7, 8, 9, 10}));
  EXPECT_EQ(view.refreshed, 1);
}

TEST_F(RecorderData, ACountedRecordTheDeviceMarksNotValidFailsTheReadingWithOneMessage) {
  device.last_record = 10;
  device.record_count = 5;
  device.invalid_record = 8; // the recorder changed between the count and the reading
  c_recorder_data data(rpc_recorder::faults);
  recording_record_view view;
  data.add_observer(&view);
  data.load();
  EXPECT_EQ(data.is_valid(), 0u);
  // Reading stops at the record marked not valid; 9 and 10 are not asked for.
  EXPECT_EQ(device.records_asked, (std::vector<uint16_t>{6, 7, 8}));
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.boxes()[0].text, "Fehlerrekorder auslesen gescheitert");
  EXPECT_EQ(view.refreshed, 0);
}

// The failure comes at the count, before a record is asked for. The wait cursor log {1, 0} means
// switched on and then off again, so a failed reading must not leave the cursor on.
TEST_F(RecorderData, EachRecorderReportsAFailedCountWithItsOwnMessageAndOnlyTheFaultRecorderShowsTheWaitCursor) {
  struct recorder {
    uint16_t kind;
    const char* message;
    std::vector<int> wait_cursor;
  };
  for (const recorder& r : {recorder{rpc_recorder::events, "Ereignisrekorder auslesen gescheitert", {}},
                            recorder{rpc_recorder::faults, "Fehlerrekorder auslesen gescheitert", {1, 0}}}) {
    SCOPED_TRACE(r.kind);
    // Boxes and cursor calls from the previous recorder are dropped, so that each pass can expect
    // exactly one box.
    port.clear();
    host.wait_cursor_calls.clear();
    device.count_result = rpc_result::busy;
    c_recorder_data data(r.kind);
    data.reread();
    EXPECT_EQ(data.is_valid(), 0u);
    ASSERT_EQ(port.boxes().size(), 1u);
    EXPECT_EQ(port.boxes()[0].text, r.message);
    EXPECT_TRUE(device.records_asked.empty());
    EXPECT_EQ(host.wait_cursor_calls, r.wait_cursor);
    // The failing path must release the mutex as often as it waited for it, or a later reading
    // could block.
    EXPECT_EQ(mutex.waits, mutex.releases);
  }
}

TEST_F(RecorderData, RereadReadsAgainAndLoadOnlyWhileNotValid) {
  device.last_record = 2;
  device.record_count = 2;
  c_recorder_data data(rpc_recorder::events);
  recording_record_view view;
  data.add_observer(&view);
  data.load();
  // The data is valid after the first load, so this one neither asks the device nor refreshes the
  // view: two reads and one refresh so far.
  data.load();
  EXPECT_EQ(device.records_asked.size(), 2u);
  device.last_record = 3;
  data.reread();
  // The count is still 2, so the window moves to records 2 and 3; record 1 is gone because reread
  // replaces the list instead of adding to it.
  EXPECT_EQ(record_numbers(data), (std::vector<uint16_t>{2, 3}));
  EXPECT_EQ(view.refreshed, 2);
}

// Having no client is not treated as a failed reading: the data stays not valid, but no message
// appears.
TEST_F(RecorderData, WithoutADeviceClientNothingIsReadOrShown) {
  host.client = nullptr;
  c_recorder_data data(rpc_recorder::events);
  data.load();
  EXPECT_EQ(data.is_valid(), 0u);
  EXPECT_TRUE(port.boxes().empty());
}

TEST(RecordTime, TurnsTheDeviceStampIntoDateAndTime) {
  struct stamp_case {
    int32_t ms;
    uint16_t days;
    c_record_time time; // day, month, year, hours, minutes, seconds, milliseconds
  };
  // Worked row: 16588 days less 45 * 365 + 12 leap days = 16437 leaves 151, the days of January to
  // May 2025, hence 1 June. 34215678 ms is 9 h (32400000) + 30 min (1800000) + 15 s + 678 ms.
  const stamp_case cases[] = {
      {0, 0, {1, 1, 1980, 0, 0, 0, 0}},
      {86399999, 58, {28, 2, 1980, 23, 59, 59, 999}},
      {1, 59, {29, 2, 1980, 0, 0, 0, 1}}, // 1980 is a leap year
      {0, 60, {1, 3, 1980, 0, 0, 0, 0}},
      {0, 366, {1, 1, 1981, 0, 0, 0, 0}},
      {0, 7304, {31, 12, 1999, 0, 0, 0, 0}},
      {0, 7364, {29, 2, 2000, 0, 0, 0, 0}}, // 2000: a century divisible by 400
      {0, 7365, {1, 3, 2000, 0, 0, 0, 0}},
      {0, 43888, {28, 2, 2100, 0, 0, 0, 0}}, // 2100 is no leap year
      {0, 43889, {1, 3, 2100, 0, 0, 0, 0}},
      {34215678, 16588, {1, 6, 2025, 9, 30, 15, 678}},
      {0, 65535, {6, 6, 2159, 0, 0, 0, 0}},
  };
  for (const stamp_case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.days << " days " << c.ms << " ms");
    const dt_kuv_time_stamp stamp{c.ms, c.days};
    c_record_time time;
    ASSERT_EQ(convert_record_time(&stamp, &time), 0);
    // Comparing all seven fields as vectors makes a failure print the whole date and time, not
    // just the first field that differs.
    EXPECT_EQ((std::vector<int>{time.day, time.month, time.year, time.hours, time.minutes, time.seconds,
                                time.milliseconds}),
              (std::vector<int>{c.time.day, c.time.month, c.time.year, c.time.hours, c.time.minutes, c.time.seconds,
                                c.time.milliseconds}));
  }
}

// Unlike stamp_to_clock, which turns 90000000 ms into hour 25, convert_record_time accepts only 0
// to 86399999 ms.
TEST(RecordTime, ANullArgumentOrATimeOutsideOneDayIsRefused) {
  const dt_kuv_time_stamp good{0, 0};
  c_record_time time;
  // A marker value: it must still be there at the end, which shows that a refused conversion
  // leaves the year alone.
  time.year = 1234;
  EXPECT_EQ(convert_record_time(nullptr, &time), -1);
  EXPECT_EQ(convert_record_time(&good, nullptr), -1);
  for (int32_t ms : {-1, 86400000, INT32_MAX}) {
    const dt_kuv_time_stamp bad{ms, 0};
    EXPECT_EQ(convert_record_time(&bad, &time), -1) << ms;
  }
  EXPECT_EQ(time.year, 1234);
}

using EventRecorderOnARelay = SimulatedRelayTest;

TEST_F(EventRecorderOnARelay, RereadListsTheRelaysRecordsWithDateAndTime) {
  uint16_t last = 0, count = 0;
  ASSERT_EQ(relay_client.get_event_count(rpc_recorder::events, &last, &count), rpc_result::done);
  // At least two records are needed, or the check of their order below would compare nothing.
  ASSERT_GT(count, 1);
  c_recorder_data data(rpc_recorder::events);
  recording_record_view view;
  data.add_observer(&view);
  data.reread();
  EXPECT_EQ(data.is_valid(), 1u);
  EXPECT_EQ(view.refreshed, 1);
  ASSERT_EQ(data.record_count(), count);
  EXPECT_EQ(data.get_record(uint16_t(count - 1))->record_number, last);

  // Lower than any valid stamp, so the first record passes the order check.
  int64_t previous = -1;
  for (uint16_t index = 0; index < count; ++index) {
    SCOPED_TRACE(index);
    const c_recorder_record& record = *data.get_record(index);
    EXPECT_FALSE(record.code.view().empty());
    c_record_time time;
    ASSERT_EQ(convert_record_time(&record.time, &time), 0);
    EXPECT_EQ(time.year, 2025);
    // Days and milliseconds are joined in 64 bits because 16588 * 86400000 is about 1.4e12, far
    // beyond 32 bits. Equal times are allowed, as two records may share a millisecond.
    const int64_t at = int64_t(record.time.days) * relay_sim::ms_per_day + record.time.milliseconds;
    EXPECT_GE(at, previous); // in the order they happened
    previous = at;
  }
  c_record_time newest;
  convert_record_time(&data.get_record(uint16_t(count - 1))->time, &newest);
  EXPECT_EQ(newest.day, 1);
  EXPECT_EQ(newest.month, 6);
  EXPECT_LE(newest.hours, 9);
}

} // namespace
} // namespace plugin_test
