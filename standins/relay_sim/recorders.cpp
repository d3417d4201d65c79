/*
 * Computes event and fault records on demand instead of storing them: counting functions tell how
 * many entries exist up to a device time, and that running count is the serial number. A request
 * first passes the window of held records, which turns its 16-bit record number back into a
 * serial; time, point or fault, and recorded values then follow from the serial. A reset only
 * empties the window, while the numbering goes on.
 */
#include "standins/relay_sim/recorders.h"

#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/measurements.h"
#include "standins/relay_sim/points.h"
#include "standins/relay_sim/relay_memory.h"
#include "standins/relay_sim/sim_support.h"

#include <algorithm>
#include <array>

namespace relay_sim::recorders {
namespace {

constexpr int64_t fault_entry_spacing_ms = 80;
constexpr int64_t entries_per_fault = 3;

// Indexed by the step within a fault. The last German text is split after \xFC because the hex
// escape would otherwise take in the c that follows.
constexpr bilingual fault_codes[entries_per_fault] = {
    {"I> Anregung", "I> pickup"},
    {"I> Ausl\xF6sung", "I> trip"},
    {"I> R\xFC" "ckfall", "I> dropout"},
};
constexpr std::string_view fault_module = "PROT";
constexpr std::string_view input_module = "DIG_IN";
constexpr std::string_view relay_module = "RELAIS";
constexpr bilingual input_codes[2] = {{"E%d Aus", "DI%d off"}, {"E%d Ein", "DI%d on"}};
constexpr bilingual relay_codes[2] = {{"K%d Aus", "K%d off"}, {"K%d Ein", "K%d on"}};
constexpr bilingual relay_information = {"Melderelais", "Signal relay"};

// Phases of a fault: bit 0..2 L1..L3, bit 3 earth.
constexpr uint8_t earth = 8;
constexpr std::array<uint8_t, 8> fault_phases = {1, 2, 4, 3, 6, 5, 7, 1 | earth};

// The values recorded with a fault, by measurement identifier.
constexpr std::array<int32_t, 8> fault_measurements = {1, 2, 3, 4, 7, 8, 9, 14};

bool is_kind(uint16_t kind) {
  return kind == rpc_recorder::events || kind == rpc_recorder::faults;
}

// Events with a time up to device_ms: every toggle of every toggling point.
int64_t events_until(int64_t device_ms) {
  // At 100000 ms input bit 0 has toggled 5 times, input bit 1 once and the other points not yet,
  // so the count is 6.
  int64_t count = 0;
  if (device_ms > 0)
    for (const points::toggling_point& point : points::toggling_points())
      count += device_ms / point.period_ms;
  return count;
}

// Fault entries with a time up to device_ms: fault f (from 1) at f x fault_period_ms,
// its entries fault_entry_spacing_ms apart.
int64_t fault_entries_until(int64_t device_ms) {
  const int64_t faults = device_ms > 0 ? device_ms / fault_period_ms : 0;
  if (faults == 0)
    return 0;
  const int64_t into_fault = device_ms - faults * fault_period_ms;
  // Takes the three entries of each earlier fault as complete, which needs a fault period of at
  // least 160 ms. At 100 ms into fault 2 the sum is 3 + 1 + 1 + 0 = 5.
  return entries_per_fault * (faults - 1) + 1 + (into_fault >= fault_entry_spacing_ms ? 1 : 0) +
         (into_fault >= 2 * fault_entry_spacing_ms ? 1 : 0);
}

int64_t serials_until(uint16_t kind, int64_t device_ms) {
  return kind == rpc_recorder::events ? events_until(device_ms) : fault_entries_until(device_ms);
}

int reset_of(uint16_t kind) {
  return kind == rpc_recorder::events ? reset_code::event_recorder : reset_code::fault_recorder;
}

// The serial number of a record the recorder holds.
std::optional<int64_t> serial_of(uint16_t kind, uint16_t record, int64_t device_ms, const relay_memory& memory) {
  const auto held = records(kind, device_ms, memory);
  if (!held)
    return std::nullopt;
  // The 16-bit difference turns a number above the last record into a large distance that the
  // check below rejects: with last record 10, record 8 is 2 back and record 12 is 65534 back. An
  // empty window rejects even distance 0.
  const uint16_t back = static_cast<uint16_t>(held->last_record - record);
  if (back >= held->count)
    return std::nullopt;
  return serials_until(kind, device_ms) - back;
}

// The toggle with this serial number and its time.
std::pair<const points::toggling_point*, int64_t> event_of(int64_t serial, int64_t device_ms) {
  // Searches for the earliest millisecond at which the count reaches the serial, which works
  // because events_until never falls as time grows. The serial must not exceed the count at
  // device_ms; serial_of sees to that. Serial 6 gives 97000, where the count goes from 5 to 6.
  int64_t low = 1, high = std::max<int64_t>(1, device_ms);
  while (low < high) {
    const int64_t middle = low + (high - low) / 2;
    if (events_until(middle) >= serial)
      high = middle;
    else
      low = middle + 1;
  }
  int64_t position = serial - events_until(low - 1); // 1 = the first toggle at this time
  // Toggles in the same millisecond are numbered in table order, so only points whose period
  // divides the time use up the position.
  for (const points::toggling_point& point : points::toggling_points())
    if (low % point.period_ms == 0 && --position == 0)
      return {&point, low};
  return {nullptr, low};
}

entry event_entry(int64_t serial, int64_t device_ms, int32_t language) {
  const auto [point, time] = event_of(serial, device_ms);
  entry result;
  result.entry_number = static_cast<uint16_t>(serial);
  result.time = to_time_stamp(time);
  if (!point)
    return result;
  const int on = points::state_at(*point, time) ? 1 : 0;
  if (point->group == points::point_group::input) {
    result.module = input_module;
    result.code = numbered(input_codes[on].in(language), point->bit + 1);
    result.information = points::input_name(point->bit + 1, language).value_or("");
  } else {
    result.module = relay_module;
    result.code = numbered(relay_codes[on].in(language), points::first_relay_number + point->bit);
    result.information = relay_information.in(language);
  }
  return result;
}

int64_t fault_of(int64_t serial) {
  return (serial - 1) / entries_per_fault + 1;
}

uint8_t phases_of(int64_t fault) {
  // Drawn from the fault number, so a fault's text and its recorded values agree on the phases.
  // The result of scatter has to stay below 1 here, as 1 would give index 8, past the end.
  return fault_phases[static_cast<size_t>(scatter(static_cast<uint64_t>(fault), 1) * fault_phases.size())];
}

std::string phase_text(uint8_t phases) {
  std::string text;
  for (int phase = 0; phase < 3; ++phase)
    if (phases & (1u << phase))
      text += (text.empty() ? "L" : "-L") + std::to_string(phase + 1);
  return phases & earth ? text + "-E" : text;
}

entry fault_entry(int64_t serial, int32_t language) {
  const int64_t fault = fault_of(serial);
  const int64_t step = (serial - 1) % entries_per_fault;
  entry result;
  result.entry_number = static_cast<uint16_t>(serial);
  result.fault_number = static_cast<uint16_t>(fault);
  // Serial 5 is step 1 of fault 2, 80 ms after its start, which matches the way
  // fault_entries_until counts.
  result.time = to_time_stamp(fault * fault_period_ms + step * fault_entry_spacing_ms);
  result.module = fault_module;
  result.code = fault_codes[step].in(language);
  result.information = phase_text(phases_of(fault));
  return result;
}

// The value of a fault's measurement in its unit: faulted phases carry a high current and
// a low voltage.
double fault_level(int64_t fault, int32_t measurement, double rated) {
  const uint8_t phases = phases_of(fault);
  // Each quantity passes scatter a second number of its own, so the values of one fault vary
  // separately. At 500 A rated, a faulted phase carries between 1500 and 4000 A, a healthy one 400
  // A.
  const auto seed = static_cast<uint64_t>(fault);
  switch (measurement) {
  case 1:
  case 2:
  case 3: {
    const bool faulted = phases & (1u << (measurement - 1));
    return rated * (faulted ? 3 + 5 * scatter(seed, 10 + measurement) : 0.8);
  }
  case 4:
    return rated * (phases & earth ? 0.3 + 0.2 * scatter(seed, 20) : 0.01);
  case 7:
  case 8:
  case 9: {
    const bool faulted = phases & (1u << (measurement - 7));
    return rated * (faulted ? 0.3 + 0.3 * scatter(seed, 30 + measurement) : 1.0);
  }
  default:
    return rated * (1 - 0.002 * scatter(seed, 40));
  }
}

} // namespace

std::optional<window> records(uint16_t kind, int64_t device_ms, const relay_memory& memory) {
  if (!is_kind(kind))
    return std::nullopt;
  const int64_t serial = serials_until(kind, device_ms);
  const int64_t since_reset = serial - serials_until(kind, memory.reset_time(reset_of(kind)));
  const uint16_t last = static_cast<uint16_t>(serial);
  const int64_t capacity = kind == rpc_recorder::events ? event_capacity : fault_capacity;
  // A reset time after device_ms makes since_reset negative, hence the lower limit of 0. The limit
  // by last keeps the window from reaching below record 1: at serial 65538 last is 2, so at most 2
  // records are held.
  const int64_t count = std::clamp<int64_t>(std::min<int64_t>(since_reset, last), 0, capacity);
  return window{last, static_cast<uint16_t>(count)};
}

std::optional<entry> read(uint16_t kind, uint16_t record, int64_t device_ms, const relay_memory& memory,
                          int32_t language) {
  const auto serial = serial_of(kind, record, device_ms, memory);
  if (!serial)
    return std::nullopt;
  return kind == rpc_recorder::events ? event_entry(*serial, device_ms, language) : fault_entry(*serial, language);
}

std::optional<recorded_value> fault_value(uint16_t record, uint16_t index, int64_t device_ms,
                                          const relay_memory& memory) {
  const auto serial = serial_of(rpc_recorder::faults, record, device_ms, memory);
  if (!serial || index >= fault_measurements.size())
    return std::nullopt;
  const int32_t measurement = fault_measurements[index];
  const auto rated = measurements::rated(measurement);
  if (!rated)
    return std::nullopt;
  // The level depends on the fault and not on the step, so the three records of a fault give the
  // same values.
  const double level = fault_level(fault_of(*serial), measurement, *rated);
  const auto value = measurements::absolute_record(measurement, level);
  if (!value)
    return std::nullopt;
  return recorded_value{measurement, *value};
}

} // namespace relay_sim::recorders
