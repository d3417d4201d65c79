// Measured values, point states and records of a simulated relay as functions of its time.

#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/measurements.h"
#include "standins/relay_sim/points.h"
#include "standins/relay_sim/recorders.h"
#include "standins/relay_sim/relay_memory.h"

#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace relay_sim {
namespace {

using zov::test::TempFolder;

// The fixed moment the tests start from: 10 h, 1 s and 234 ms after the device time of 1 June
// 2025. Values are functions of time, so a fixed start makes every run check the same numbers.
const int64_t some_time = device_ms_of_date(2025, 6, 1) + 10 * ms_per_hour + 1234;

// GoogleTest builds a new fixture for each test, so a reset time or active set stored by one test
// is not seen by the next.
class ActivityTest : public ::testing::Test {
protected:
  // Reads a measurement in mode 2, the absolute one, and turns the scaled integer into a real
  // number: a value of 4000 with scale 10 gives 400. A missing value records a failure with its id
  // and returns 0, so the test goes on instead of reading an empty optional.
  double absolute(int32_t id, int64_t time) {
    const auto value = measurements::value(id, 2, time, memory);
    EXPECT_TRUE(value.has_value()) << id;
    return value ? double(value->value) / value->scale : 0;
  }

  // Must stay declared before memory: members are built in this order, and memory takes its file
  // path from folder. Destruction runs the other way, so the folder outlives the memory.
  TempFolder folder;
  relay_memory memory{folder / "relay.state"};
};

TEST_F(ActivityTest, MeasuredValuesMoveAroundTheirWorkingPointAndRepeatForTheSameTime) {
  // The comparison below is exact, without a tolerance, because the same id and time must give the
  // very same number; 250 ms later it must already differ.
  const double first = absolute(1, some_time);
  EXPECT_EQ(absolute(1, some_time), first);
  EXPECT_NE(absolute(1, some_time + 250), first);
  // One hundred samples 3.7 s apart cover about six minutes. The current must stay between 360 and
  // 440, the frequency between 49.9 and 50.1.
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
  // Both readings are scaled integers with their own rounding, hence the tolerance of 0.1 percent
  // below. With 11.547 kV as 100 %, a reading of 12.0 kV has to come out as about 103.9 %.
  const double kilovolts = double(absolute_value->value) / absolute_value->scale;
  const double percent = double(relative_value->value) / relative_value->scale;
  EXPECT_NEAR(percent, kilovolts / 11.547 * 100, 0.1);
  // The second argument means different things: for unit it is the mode (1 relative, 2 absolute),
  // for name it is the language (1 English, 2 German).
  EXPECT_EQ(measurements::unit(7, 1), "%");
  EXPECT_EQ(measurements::unit(7, 2), "kV");
  EXPECT_EQ(measurements::name(2, 2), "IL2");
  EXPECT_EQ(measurements::name(28, 1), "IL1 mean");
  EXPECT_EQ(measurements::name(28, 2), "IL1 Mittel");
}

// The measurements the present-values form of model T shows in its groups name what the group
// means: differential and stabilising currents, tap position, thermal image, phase and earth
// currents of both windings, overexcitation and temperature.
TEST_F(ActivityTest, TheFormsMeasurementsNameWhatTheirGroupsMean) {
  // A unit such as "\x08" "C" is written as two literals because a hex escape takes every hex
  // digit that follows, and C is one. In "\x0E W1" the space already ends the escape.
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
  // The names and units come back as optionals, and an empty optional equals no text, so an
  // unknown id fails the comparison here without being dereferenced.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(measurements::name(row.id, 1), row.english);
    EXPECT_EQ(measurements::name(row.id, 2), row.german);
    EXPECT_EQ(measurements::unit(row.id, 2), row.unit);
  }
  // The tap position is a whole number and has no relative form.
  EXPECT_EQ(absolute(201, some_time), 9);
  EXPECT_EQ(absolute(201, some_time + 5 * ms_per_hour), 9);
  // Mode 1 still answers for the tap: it gives the same 9 as mode 2 with an empty unit, not an
  // empty optional.
  const auto relative_tap = measurements::value(201, 1, some_time, memory);
  ASSERT_TRUE(relative_tap.has_value());
  EXPECT_EQ(double(relative_tap->value) / relative_tap->scale, 9);
  EXPECT_EQ(measurements::unit(201, 1), "");
  EXPECT_NEAR(absolute(167, some_time), 35, 2);
}

// The statistics form of model T shows its measurements in seven groups; each measurement
// names a quantity of its group's title, in its group's unit, and a maximum lies above the
// mean (or the minimum) of the same quantity.
TEST_F(ActivityTest, EveryStatisticsGroupShowsValuesOfItsTitle) {
  // A name has to begin with one of name_starts in both languages, and the absolute unit has to
  // equal one of units. Groups that mix quantities therefore list several of each.
  const struct {
    const char* title;
    std::vector<int32_t> ids;
    std::vector<std::string> name_starts;
    std::vector<std::string> units;
  } groups[] = {
      {"Measured currents", {24, 25, 26, 28, 29, 30, 211, 212, 213, 214, 215, 216}, {"IL"}, {"A"}},
      {"Earth current", {27, 31, 209, 210, 207, 208}, {"IE"}, {"A"}},
      {"Frequency", {50, 51}, {"f "}, {"Hz"}},
      {"Voltage", {40, 41, 42, 43, 44, 45, 32, 33, 34, 36, 37, 38}, {"UL"}, {"kV"}},
      {"Temperature", {197, 199, 198, 200}, {"Temp", "Hot"}, {"\x08" "C"}},
      {"Differential measured values",
       {158, 159, 160, 177, 161, 162, 163, 178, 188, 189, 190, 191, 192, 193, 194, 195, 196},
       {"Id", "Is"},
       {"A", "%"}},
      {"Overexcitation", {203, 204}, {"U/f"}, {"%"}},
  };
  // The predicate is a generic parameter, so the same helper serves the prefix checks on names and
  // the equality check on units.
  const auto one_of = [](const std::vector<std::string>& texts, auto matches) {
    return std::any_of(texts.begin(), texts.end(), matches);
  };
  for (const auto& group : groups) {
    for (int32_t id : group.ids) {
      SCOPED_TRACE(std::string(group.title) + ", measurement " + std::to_string(id));
      const std::optional<std::string> english = measurements::name(id, 1);
      const std::optional<std::string> german = measurements::name(id, 2);
      // A failed ASSERT leaves the whole test, not just this round of the loop; the dereferences
      // below rely on that.
      ASSERT_TRUE(english && german);
      EXPECT_TRUE(one_of(group.name_starts, [&](const std::string& start) { return english->starts_with(start); }))
          << *english;
      EXPECT_TRUE(one_of(group.name_starts, [&](const std::string& start) { return german->starts_with(start); }))
          << *german;
      const std::optional<std::string> unit = measurements::unit(id, 2);
      ASSERT_TRUE(unit.has_value());
      EXPECT_TRUE(one_of(group.units, [&](const std::string& wanted) { return *unit == wanted; })) << *unit;
      EXPECT_GT(absolute(id, some_time), 0);
    }
  }
  // Each pair holds the id that must read higher, then the lower one. Pairs can chain: {200, 197},
  // {197, 199} and {199, 198} together demand 200 > 197 > 199 > 198.
  const std::pair<int32_t, int32_t> above_below[] = {{24, 28},   {211, 214}, {27, 31},   {207, 209}, {208, 210},
                                                     {50, 51},   {40, 43},   {32, 36},   {197, 199}, {199, 198},
                                                     {200, 197}, {161, 158}, {203, 204}, {158, 194}};
  for (const auto& [higher, lower] : above_below)
    EXPECT_GT(absolute(higher, some_time), absolute(lower, some_time)) << higher << " above " << lower;
  EXPECT_NEAR(absolute(50, some_time), 50, 0.2);
  // 11.547 * 1.05 is about 12.12, so the reading must lie between roughly 12.02 and 12.22 kV.
  EXPECT_NEAR(absolute(40, some_time), 11.547 * 1.05, 0.1);
}

// The eleven rows of the service data: each a whole number of what its name says, in both
// languages; the counters start again from their reset, the recorders' rows count the
// records the recorders hold, the last row names the active protection set.
TEST_F(ActivityTest, TheServiceRowsCountWhatTheyName) {
  // German stands before English here, the reverse of the table in the forms test; the checks
  // below pass language 2 for the first text and 1 for the second.
  const struct {
    int32_t id;
    const char* german;
    const char* english;
    const char* unit;
  } rows[] = {
      {52, "Betriebsstunden", "Operating hours", "h"},
      {53, "LS-Schaltspiele", "Breaker operations", ""},
      {54, "Summe I^2", "Sum I^2", "kA\x06s"},
      {55, "Wirkenergie", "Active energy", "MWh"},
      {56, "Scheinenergie", "Apparent energy", "MVAh"},
      {57, "AWE-Zyklen", "AR cycles", ""},
      {58, "Ereignisse", "Events", ""},
      {59, "Fehlerschriebe", "Fault records", ""},
      {60, "Hilfsspannung", "Auxiliary voltage", "V"},
      {61, "Innentemperatur", "Internal temperature", "\x08" "C"},
      {62, "Aktiver Parametersatz", "Active parameter set", ""},
  };
  // Has to run before the resets below: a counter reset at some_time reads 0 there and would fail
  // the check for at least 1.
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    EXPECT_EQ(measurements::name(row.id, 2), row.german);
    EXPECT_EQ(measurements::name(row.id, 1), row.english);
    EXPECT_EQ(measurements::unit(row.id, 2), row.unit);
    EXPECT_GE(absolute(row.id, some_time), 1) << "a whole number to show";
  }

  // Only the operating hours and the reclosing cycles are reset. The energy in row 55 has no part
  // in that, so it must still be higher at some_time than an hour earlier.
  memory.set_reset_time(reset_code::operating_hours, some_time);
  memory.set_reset_time(reset_code::reclosing_operations, some_time);
  EXPECT_EQ(absolute(52, some_time + 7 * ms_per_hour), 7);
  EXPECT_LT(absolute(57, some_time + ms_per_hour), 1);
  EXPECT_GT(absolute(55, some_time), absolute(55, some_time - ms_per_hour)) << "energy counts on";

  // Kind 1 is compared with row 58 and kind 2 with row 59. This comes before the fault recorder's
  // reset, so both counts are those of recorders that were never emptied.
  for (uint16_t kind : {uint16_t{1}, uint16_t{2}}) {
    const auto held = recorders::records(kind, some_time, memory);
    ASSERT_TRUE(held.has_value());
    EXPECT_EQ(absolute(kind == 1 ? 58 : 59, some_time), held->count) << kind;
  }
  memory.set_reset_time(reset_code::fault_recorder, some_time);
  EXPECT_EQ(absolute(59, some_time), 0) << "the fault recorder was emptied";

  // A fresh memory starts with set 1. The row follows the memory and not the time: the same moment
  // reads 3 once set 3 is active.
  EXPECT_EQ(absolute(62, some_time), 1);
  memory.set_active_set(3);
  EXPECT_EQ(absolute(62, some_time), 3);
  EXPECT_NEAR(absolute(60, some_time), 110, 3);
  EXPECT_NEAR(absolute(61, some_time), 42, 5);
}

TEST_F(ActivityTest, UnknownMeasurementsAndModesGiveNothing) {
  // Covers ids below the range, an id far above it, and gaps: 5 and 6 lie between the known 4 and
  // 7, 35 between 34 and 36.
  for (int32_t id : {0, 5, 6, 35, 1000, -1})
    EXPECT_EQ(measurements::value(id, 2, some_time, memory), std::nullopt) << id;
  // Modes 1 and 2 are the valid ones; 3 and 0 try the values on either side of them with a known
  // id.
  EXPECT_EQ(measurements::value(1, 3, some_time, memory), std::nullopt);
  EXPECT_EQ(measurements::unit(1, 0), std::nullopt);
  EXPECT_EQ(measurements::name(0, 2), std::nullopt);
}

TEST_F(ActivityTest, CountersAndTheThermalImageStartAgainFromTheirReset) {
  constexpr int32_t operating_hours = 52, energy = 55, thermal = 22;
  memory.set_reset_time(reset_code::operating_hours, some_time);
  memory.set_reset_time(reset_code::thermal_replica, some_time);
  EXPECT_EQ(absolute(operating_hours, some_time), 0);
  EXPECT_EQ(absolute(operating_hours, some_time + 5 * ms_per_hour), 5);
  EXPECT_GT(absolute(energy, some_time), 1000); // not reset: counting since commissioning
  // One second after its reset the thermal image is still below 1 %; an hour after it, the value
  // must have climbed past 60 %.
  EXPECT_LT(absolute(thermal, some_time + 1000), 1);
  EXPECT_GT(absolute(thermal, some_time + 60 * ms_per_minute), 60);
}

TEST_F(ActivityTest, PointsToggleWithTheirPeriodsAndTheReadyRelayStaysOn) {
  const points::toggling_point& first_input = points::toggling_points()[0];
  // The first multiple of the period strictly after some_time. Integer division rounds down: with
  // a period of 7000 and a time of 15000, 15000 / 7000 is 2, plus 1 is 3, giving 21000.
  const int64_t toggle = (some_time / first_input.period_ms + 1) * first_input.period_ms;
  const uint32_t before = points::input_states(toggle - 1);
  const uint32_t after = points::input_states(toggle);
  // The XOR keeps the bits that changed within this one millisecond. Exactly the first point's bit
  // may be left, so the check also needs no other input to toggle at the same instant.
  EXPECT_EQ(before ^ after, 1u << first_input.bit);
  // Samples ten minutes in 7 s steps. Bit 0 of the relays must stay set, the logic states must
  // equal the lowest six input bits, and no bit may appear beyond the number of inputs or relays.
  for (int64_t time = some_time; time < some_time + 10 * ms_per_minute; time += 7000) {
    EXPECT_TRUE(points::relay_states(time) & 1u);
    EXPECT_EQ(points::logic_states(time), points::input_states(time) & 0x3F);
    EXPECT_LT(points::input_states(time), 1u << points::digital_inputs);
    EXPECT_LT(points::relay_states(time), 1u << points::output_relays);
  }
  // Names are asked for by a number counting from 1, then the language. Input 26 exists but is
  // unassigned, which is a text; 27 does not exist, which is an empty optional.
  EXPECT_EQ(points::input_name(1, 2), "LS Ein");
  EXPECT_EQ(points::input_name(26, 1), "not assigned");
  EXPECT_EQ(points::input_name(27, 1), std::nullopt);
  EXPECT_EQ(points::logic_name(32, 1), "Logic function 32");
  EXPECT_EQ(points::logic_name(0, 1), std::nullopt);
}

// Every record a recorder holds: numbers first..last, times rising, stamps of the past.
void expect_readable_records(uint16_t kind, int64_t time, const relay_memory& memory, uint16_t expected_count) {
  // A failed ASSERT in this helper ends only the helper; the calling test carries on with its next
  // line.
  const auto window = recorders::records(kind, time, memory);
  ASSERT_TRUE(window);
  EXPECT_EQ(window->count, expected_count);
  // Records are numbered from 1, so a recorder can't hold more than its last number. This also
  // keeps the first number computed below from dropping under 1.
  EXPECT_LE(window->count, window->last_record);
  const dt_kuv_time_stamp now = to_time_stamp(time);
  // Lower than a stamp counted from zero, so the first record passes the order check. Later
  // records may share a stamp with the one before, but not go back.
  int64_t previous = -1;
  // With last record 120 and count 100 this visits 21 to 120. With count 0 the start already
  // equals the end and nothing is read. Comparing with != against a cast end keeps the loop finite
  // when the last number is 65535 and the next wraps to 0; <= would never end there.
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
  // The numbers just outside the window must be unreadable: the one after the newest and the one
  // before the oldest. For an empty recorder these are the two numbers around the point where the
  // next record will go.
  EXPECT_EQ(recorders::read(kind, window->last_record + 1, time, memory, 1), std::nullopt);
  EXPECT_EQ(recorders::read(kind, window->last_record - window->count, time, memory, 1), std::nullopt);
}

TEST_F(ActivityTest, RecordersHoldTheirNewestRecords) {
  // The count must stay at the capacity as time goes on, from some_time to three days later: new
  // records push out old ones instead of adding to the count.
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
  // Days and milliseconds of the stamp joined into one device time, the scale the point functions
  // take, so the states can be computed at the very millisecond of the event.
  const int64_t time = entry->time.days * ms_per_day + entry->time.milliseconds;
  const bool input = entry->module == "DIG_IN";
  const uint32_t states = input ? points::input_states(time) : points::relay_states(time);
  const uint32_t before = input ? points::input_states(time - 1) : points::relay_states(time - 1);
  ASSERT_NE(states, before);
  // A bit that is set now and was clear before means switched on. From 0101 to 0111, states &
  // ~before is 0010, so the German text must contain "Ein"; from 0101 to 0001 it is 0, so "Aus".
  EXPECT_NE(entry->code.find((states & ~before) ? "Ein" : "Aus"), std::string::npos) << entry->code;
}

TEST_F(ActivityTest, AResetEmptiesARecorderUntilNewRecordsCome) {
  memory.set_reset_time(reset_code::event_recorder, some_time);
  expect_readable_records(rpc_recorder::events, some_time, memory, 0);
  // The points must produce at least one new event within 20 s of the reset, and the newest one
  // may not be stamped earlier than the reset.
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
  // Values are read by rising index until fault_value returns an empty optional, so index ends up
  // as the number of values, which must be 8.
  for (; auto value = recorders::fault_value(window->last_record, index, some_time, memory); ++index) {
    EXPECT_NE(measurements::name(value->measurement, 1), std::nullopt);
    // Ids 1 to 3 are the phase currents; only the highest counts, since not every phase need carry
    // the fault.
    if (value->measurement <= 3)
      highest_current = std::max(highest_current, double(value->value.value) / value->value.scale);
  }
  EXPECT_EQ(index, 8);
  EXPECT_GT(highest_current, 1000); // a faulted phase carries several times its rated current
  // The record just before the oldest one held has no values either, not even at index 0.
  EXPECT_EQ(recorders::fault_value(window->last_record - window->count, 0, some_time, memory), std::nullopt);
}

} // namespace
} // namespace relay_sim
