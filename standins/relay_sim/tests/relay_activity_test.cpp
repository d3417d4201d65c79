// Measured values, point states and records of a simulated relay as functions of its time.

#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/measurements.h"
#include "standins/relay_sim/points.h"
#include "standins/relay_sim/recorders.h"
#include "standins/relay_sim/relay_memory.h"

#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

namespace relay_sim {
namespace {

using zov::test::TempFolder;

const int64_t some_time = device_ms_of_date(2025, 6, 1) + 10 * ms_per_hour + 1234;

class ActivityTest : public ::testing::Test {
protected:
  double absolute(int32_t id, int64_t time) {
    const auto value = measurements::value(id, 2, time, memory);
    EXPECT_TRUE(value.has_value()) << id;
    return value ? double(value->value) / value->scale : 0;
  }

  TempFolder folder;
  relay_memory memory{folder / "relay.state"};
};

TEST_F(ActivityTest, MeasuredValuesMoveAroundTheirWorkingPointAndRepeatForTheSameTime) {
  const double first = absolute(1, some_time);
  EXPECT_EQ(absolute(1, some_time), first);
  EXPECT_NE(absolute(1, some_time + 250), first);
  for (int64_t step = 0; step < 100; ++step) {
    const double current = absolute(1, some_time + step * 3700);
    EXPECT_GT(current, 400 * 0.9);
    EXPECT_LT(current, 400 * 1.1);
    const double frequency = absolute(14, some_time + step * 3700);
    EXPECT_NEAR(frequency, 50, 0.1);
  }
}

TEST_F(ActivityTest, RelativeValuesArePercentOfTheRatedValue) {
  const auto absolute_value = measurements::value(7, 2, some_time, memory);
  const auto relative_value = measurements::value(7, 1, some_time, memory);
  ASSERT_TRUE(absolute_value && relative_value);
  const double kilovolts = double(absolute_value->value) / absolute_value->scale;
  const double percent = double(relative_value->value) / relative_value->scale;
  EXPECT_NEAR(percent, kilovolts / 11.547 * 100, 0.1);
  EXPECT_EQ(measurements::unit(7, 1), "%");
  EXPECT_EQ(measurements::unit(7, 2), "kV");
  EXPECT_EQ(measurements::name(2, 2), "IL2");
  EXPECT_EQ(measurements::name(32, 1), "IL1 mean");
  EXPECT_EQ(measurements::name(32, 2), "IL1 Mittel");
}

// The measurements the present-values form of model T shows in its groups name what the group
// means: differential and stabilising currents, tap position, thermal image, phase and earth
// currents of both windings, overexcitation and temperature.
TEST_F(ActivityTest, TheFormsMeasurementsNameWhatTheirGroupsMean) {
  const struct {
    int32_t id;
    const char* english;
    const char* german;
    const char* unit;
  } rows[] = {
      {63, "Id L1", "Id L1", "A"},      {175, "Id max", "Id max", "A"},       {66, "Is L1", "Is L1", "A"},
      {201, "Tap", "Stufe", ""},        {202, "U/f", "U/f", "%"},             {22, "\x0E W1", "\x0E W1", "%"},
      {23, "\x0E W2", "\x0E W2", "%"}, {101, "IL1 W2", "IL1 W2", "A"},      {4, "IE", "IE", "A"},
      {205, "IE W2", "IE W2", "A"},     {206, "IE diff", "IE Diff", "A"},     {167, "Temperature", "Temperatur", "\x08" "C"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(measurements::name(row.id, 1), row.english);
    EXPECT_EQ(measurements::name(row.id, 2), row.german);
    EXPECT_EQ(measurements::unit(row.id, 2), row.unit);
  }
  // The tap position is a whole number and has no relative form.
  EXPECT_EQ(absolute(201, some_time), 9);
  EXPECT_EQ(absolute(201, some_time + 5 * ms_per_hour), 9);
  const auto relative_tap = measurements::value(201, 1, some_time, memory);
  ASSERT_TRUE(relative_tap.has_value());
  EXPECT_EQ(double(relative_tap->value) / relative_tap->scale, 9);
  EXPECT_EQ(measurements::unit(201, 1), "");
  EXPECT_NEAR(absolute(167, some_time), 35, 2);
}

TEST_F(ActivityTest, UnknownMeasurementsAndModesGiveNothing) {
  for (int32_t id : {0, 5, 6, 35, 1000, -1})
    EXPECT_EQ(measurements::value(id, 2, some_time, memory), std::nullopt) << id;
  EXPECT_EQ(measurements::value(1, 3, some_time, memory), std::nullopt);
  EXPECT_EQ(measurements::unit(1, 0), std::nullopt);
  EXPECT_EQ(measurements::name(0, 2), std::nullopt);
}

TEST_F(ActivityTest, CountersAndTheThermalImageStartAgainFromTheirReset) {
  constexpr int32_t operating_hours = 188, energy = 40, thermal = 22;
  memory.set_reset_time(reset_code::operating_hours, some_time);
  memory.set_reset_time(reset_code::thermal_replica, some_time);
  EXPECT_EQ(absolute(operating_hours, some_time), 0);
  EXPECT_EQ(absolute(operating_hours, some_time + 5 * ms_per_hour), 5);
  EXPECT_GT(absolute(energy, some_time), 1000); // not reset: counting since commissioning
  EXPECT_LT(absolute(thermal, some_time + 1000), 1);
  EXPECT_GT(absolute(thermal, some_time + 60 * ms_per_minute), 60);
}

TEST_F(ActivityTest, PointsToggleWithTheirPeriodsAndTheReadyRelayStaysOn) {
  const points::toggling_point& first_input = points::toggling_points()[0];
  const int64_t toggle = (some_time / first_input.period_ms + 1) * first_input.period_ms;
  const uint32_t before = points::input_states(toggle - 1);
  const uint32_t after = points::input_states(toggle);
  EXPECT_EQ(before ^ after, 1u << first_input.bit);
  for (int64_t time = some_time; time < some_time + 10 * ms_per_minute; time += 7000) {
    EXPECT_TRUE(points::relay_states(time) & 1u);
    EXPECT_EQ(points::logic_states(time), points::input_states(time) & 0x3F);
    EXPECT_LT(points::input_states(time), 1u << points::digital_inputs);
    EXPECT_LT(points::relay_states(time), 1u << points::output_relays);
  }
  EXPECT_EQ(points::input_name(1, 2), "LS Ein");
  EXPECT_EQ(points::input_name(26, 1), "not assigned");
  EXPECT_EQ(points::input_name(27, 1), std::nullopt);
  EXPECT_EQ(points::logic_name(32, 1), "Logic function 32");
  EXPECT_EQ(points::logic_name(0, 1), std::nullopt);
}

// Every record a recorder holds: numbers first..last, times rising, stamps of the past.
void expect_readable_records(uint16_t kind, int64_t time, const relay_memory& memory, uint16_t expected_count) {
  const auto window = recorders::records(kind, time, memory);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->count, expected_count);
  EXPECT_LE(window->count, window->last_record);
  const dt_kuv_time_stamp now = to_time_stamp(time);
  int64_t previous = -1;
  for (uint16_t record = window->last_record - window->count + 1; record != uint16_t(window->last_record + 1);
       ++record) {
    const auto entry = recorders::read(kind, record, time, memory, 1);
    ASSERT_TRUE(entry) << record;
    EXPECT_EQ(entry->entry_number, record);
    EXPECT_LT(entry->time.milliseconds, ms_per_day);
    const int64_t stamp = entry->time.days * ms_per_day + entry->time.milliseconds;
    EXPECT_LE(stamp, now.days * ms_per_day + now.milliseconds);
    EXPECT_GE(stamp, previous);
    EXPECT_FALSE(entry->module.empty());
    EXPECT_FALSE(entry->code.empty());
    previous = stamp;
  }
  EXPECT_EQ(recorders::read(kind, window->last_record + 1, time, memory, 1), std::nullopt);
  EXPECT_EQ(recorders::read(kind, window->last_record - window->count, time, memory, 1), std::nullopt);
}

TEST_F(ActivityTest, RecordersHoldTheirNewestRecords) {
  for (int64_t offset : {int64_t{0}, 17 * ms_per_minute + 123, 3 * ms_per_day}) {
    expect_readable_records(rpc_recorder::events, some_time + offset, memory, recorders::event_capacity);
    expect_readable_records(rpc_recorder::faults, some_time + offset, memory, recorders::fault_capacity);
  }
  EXPECT_EQ(recorders::records(3, some_time, memory), std::nullopt);
}

TEST_F(ActivityTest, AnEventRecordTellsTheToggleOfItsPoint) {
  const auto window = recorders::records(rpc_recorder::events, some_time, memory);
  ASSERT_TRUE(window);
  const auto entry = recorders::read(rpc_recorder::events, window->last_record, some_time, memory, 2);
  ASSERT_TRUE(entry);
  const int64_t time = entry->time.days * ms_per_day + entry->time.milliseconds;
  const bool input = entry->module == "DIG_IN";
  const uint32_t states = input ? points::input_states(time) : points::relay_states(time);
  const uint32_t before = input ? points::input_states(time - 1) : points::relay_states(time - 1);
  ASSERT_NE(states, before);
  EXPECT_NE(entry->code.find((states & ~before) ? "Ein" : "Aus"), std::string::npos) << entry->code;
}

TEST_F(ActivityTest, AResetEmptiesARecorderUntilNewRecordsCome) {
  memory.set_reset_time(reset_code::event_recorder, some_time);
  expect_readable_records(rpc_recorder::events, some_time, memory, 0);
  const auto later = recorders::records(rpc_recorder::events, some_time + 20000, memory);
  ASSERT_TRUE(later);
  EXPECT_GE(later->count, 1);
  const auto entry = recorders::read(rpc_recorder::events, later->last_record, some_time + 20000, memory, 1);
  ASSERT_TRUE(entry);
  EXPECT_GE(entry->time.days * ms_per_day + entry->time.milliseconds, some_time);
  // The fault recorder was not reset.
  expect_readable_records(rpc_recorder::faults, some_time, memory, recorders::fault_capacity);
}

TEST_F(ActivityTest, AFaultRecordCarriesItsMeasuredValues) {
  const auto window = recorders::records(rpc_recorder::faults, some_time, memory);
  ASSERT_TRUE(window);
  const auto entry = recorders::read(rpc_recorder::faults, window->last_record, some_time, memory, 1);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->module, "PROT");
  EXPECT_NE(entry->fault_number, 0);
  double highest_current = 0;
  uint16_t index = 0;
  for (; auto value = recorders::fault_value(window->last_record, index, some_time, memory); ++index) {
    EXPECT_NE(measurements::name(value->measurement, 1), std::nullopt);
    if (value->measurement <= 3)
      highest_current = std::max(highest_current, double(value->value.value) / value->value.scale);
  }
  EXPECT_EQ(index, 8);
  EXPECT_GT(highest_current, 1000); // a faulted phase carries several times its rated current
  EXPECT_EQ(recorders::fault_value(window->last_record - window->count, 0, some_time, memory), std::nullopt);
}

} // namespace
} // namespace relay_sim
