#include "standins/relay_sim/measurements.h"

#include "standins/relay_sim/device_time.h"
#include "standins/relay_sim/recorders.h"
#include "standins/relay_sim/relay_memory.h"
#include "standins/relay_sim/sim_support.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace relay_sim::measurements {
namespace {

enum class behaviour : uint8_t {
  wave,         // level x rated, swinging by `swing` of itself, with a little noise
  thermal,      // warms up towards level x rated after its reset, time constant 10 minutes
  counter,      // grows by `level` per hour from its reset
  steady,       // stays at `level` (a position); has no relative form
  records,      // the number of records recorder `level` (1 events, 2 faults) holds
  active_set,   // the protection set the relay runs with
};

struct definition {
  uint16_t first;
  uint16_t last;
  bilingual name; // "%d" stands for the position in the range, from 1
  std::string_view unit;
  behaviour kind;
  double rated;
  double level;
  double swing;
  uint16_t scale; // absolute raw value = value x scale
  int reset;      // the reset function that restarts it, 0 for none
};

// Device texts: \x02 SUM, \x05 phi, \x06 ^2, \x08 degree, \x0E theta. Units are at most four
// characters: the programs show no more of a unit.
constexpr definition table[] = {
    // Present values: phase and earth currents of winding 1, voltages, frequency.
    {1, 3, {"IL%d", "IL%d"}, "A", behaviour::wave, 500, 0.80, 0.05, 100, 0},
    {4, 4, {"IE", "IE"}, "A", behaviour::wave, 500, 0.01, 0.40, 100, 0},
    {7, 9, {"UL%d", "UL%d"}, "kV", behaviour::wave, 11.547, 1.00, 0.01, 1000, 0},
    {10, 10, {"UE", "UE"}, "kV", behaviour::wave, 11.547, 0.02, 0.40, 1000, 0},
    {11, 11, {"UL12", "UL12"}, "kV", behaviour::wave, 20, 1.00, 0.01, 1000, 0},
    {12, 12, {"UL23", "UL23"}, "kV", behaviour::wave, 20, 1.00, 0.01, 1000, 0},
    {13, 13, {"UL31", "UL31"}, "kV", behaviour::wave, 20, 1.00, 0.01, 1000, 0},
    {14, 14, {"f", "f"}, "Hz", behaviour::wave, 50, 1.00, 0.0004, 100, 0},
    // The thermal replica of windings 1 and 2.
    {22, 23, {"\x0E W%d", "\x0E W%d"}, "%", behaviour::thermal, 100, 0.64, 0.01, 10, reset_code::thermal_replica},
    // Statistics: maxima and means of the currents and voltages since the statistics began.
    {24, 26, {"IL%d max", "IL%d max"}, "A", behaviour::wave, 500, 0.95, 0.001, 100, 0},
    {27, 27, {"IE max", "IE max"}, "A", behaviour::wave, 500, 0.03, 0.01, 100, 0},
    {28, 30, {"IL%d Mittel", "IL%d mean"}, "A", behaviour::wave, 500, 0.78, 0.002, 100, 0},
    {31, 31, {"IE Mittel", "IE mean"}, "A", behaviour::wave, 500, 0.01, 0.01, 100, 0},
    {32, 32, {"UL12 max", "UL12 max"}, "kV", behaviour::wave, 20, 1.05, 0.001, 1000, 0},
    {33, 33, {"UL23 max", "UL23 max"}, "kV", behaviour::wave, 20, 1.05, 0.001, 1000, 0},
    {34, 34, {"UL31 max", "UL31 max"}, "kV", behaviour::wave, 20, 1.05, 0.001, 1000, 0},
    {36, 36, {"UL12 Mittel", "UL12 mean"}, "kV", behaviour::wave, 20, 1.00, 0.001, 1000, 0},
    {37, 37, {"UL23 Mittel", "UL23 mean"}, "kV", behaviour::wave, 20, 1.00, 0.001, 1000, 0},
    {38, 38, {"UL31 Mittel", "UL31 mean"}, "kV", behaviour::wave, 20, 1.00, 0.001, 1000, 0},
    {40, 42, {"UL%d max", "UL%d max"}, "kV", behaviour::wave, 11.547, 1.05, 0.001, 1000, 0},
    {43, 45, {"UL%d Mittel", "UL%d mean"}, "kV", behaviour::wave, 11.547, 1.00, 0.001, 1000, 0},
    {46, 49, {"Schaltspiele %d", "Switching operations %d"}, "", behaviour::counter, 0, 0.05, 0, 1,
     reset_code::switch_operations},
    {50, 50, {"f max", "f max"}, "Hz", behaviour::wave, 50, 1.002, 0.0001, 100, 0},
    {51, 51, {"f min", "f min"}, "Hz", behaviour::wave, 50, 0.998, 0.0001, 100, 0},
    // Service data: counters, the recorders' fill, the supply and the active set.
    {52, 52, {"Betriebsstunden", "Operating hours"}, "h", behaviour::counter, 0, 1, 0, 1, reset_code::operating_hours},
    {53, 53, {"LS-Schaltspiele", "Breaker operations"}, "", behaviour::counter, 0, 0.05, 0, 1,
     reset_code::switch_operations},
    {54, 54, {"Summe I^2", "Sum I^2"}, "kA\x06s", behaviour::counter, 0, 4, 0, 10, reset_code::i_squared},
    {55, 55, {"Wirkenergie", "Active energy"}, "MWh", behaviour::counter, 0, 12, 0, 10, reset_code::energy_counter},
    {56, 56, {"Scheinenergie", "Apparent energy"}, "MVAh", behaviour::counter, 0, 13, 0, 10,
     reset_code::energy_counter},
    {57, 57, {"AWE-Zyklen", "AR cycles"}, "", behaviour::counter, 0, 0.02, 0, 1, reset_code::reclosing_operations},
    {58, 58, {"Ereignisse", "Events"}, "", behaviour::records, 0, 1, 0, 1, 0},
    {59, 59, {"Fehlerschriebe", "Fault records"}, "", behaviour::records, 0, 2, 0, 1, 0},
    {60, 60, {"Hilfsspannung", "Auxiliary voltage"}, "V", behaviour::wave, 110, 1.00, 0.005, 10, 0},
    {61, 61, {"Innentemperatur", "Internal temperature"}, "\x08" "C", behaviour::wave, 100, 0.42, 0.02, 10, 0},
    {62, 62, {"Aktiver Parametersatz", "Active parameter set"}, "", behaviour::active_set, 0, 0, 0, 1, 0},
    // Differential and stabilising currents.
    {63, 65, {"Id L%d", "Id L%d"}, "A", behaviour::wave, 500, 0.02, 0.20, 100, 0},
    {66, 68, {"Is L%d", "Is L%d"}, "A", behaviour::wave, 500, 0.80, 0.05, 100, 0},
    // The phase currents of winding 2 (those of winding 1 are 1 to 3).
    {101, 103, {"IL%d W2", "IL%d W2"}, "A", behaviour::wave, 1000, 0.80, 0.05, 100, 0},
    {154, 157, {"\x02I\x06 L%d", "\x02I\x06 L%d"}, "kA\x06s", behaviour::counter, 0, 4, 0, 10, reset_code::i_squared},
    // Statistics of the differential protection: maxima of the differential and stabilising
    // currents per phase and of the restricted earth fault.
    {158, 160, {"Id L%d max", "Id L%d max"}, "A", behaviour::wave, 500, 0.04, 0.01, 100, 0},
    {161, 163, {"Is L%d max", "Is L%d max"}, "A", behaviour::wave, 500, 0.95, 0.01, 100, 0},
    {164, 166, {"AWE Zyklen %d", "AR cycles %d"}, "", behaviour::counter, 0, 0.02, 0, 1,
     reset_code::reclosing_operations},
    {167, 167, {"Temperatur", "Temperature"}, "\x08" "C", behaviour::wave, 100, 0.35, 0.02, 10, 0},
    {168, 168, {"I0", "I0"}, "A", behaviour::wave, 500, 0.01, 0.30, 100, 0},
    {175, 175, {"Id max", "Id max"}, "A", behaviour::wave, 500, 0.03, 0.01, 100, 0},
    {176, 176, {"Is max", "Is max"}, "A", behaviour::wave, 500, 0.84, 0.01, 100, 0},
    {177, 177, {"IdE max", "IdE max"}, "A", behaviour::wave, 500, 0.01, 0.01, 100, 0},
    {178, 178, {"IsE max", "IsE max"}, "A", behaviour::wave, 500, 0.05, 0.01, 100, 0},
    {179, 187, {"Oberschwingung %d", "Harmonic %d"}, "%", behaviour::wave, 100, 0.03, 0.30, 10, 0},
    // The differential current's 2nd and 5th harmonic maxima (in % of its fundamental) and its
    // means, per phase.
    {188, 190, {"Id2 L%d max", "Id2 L%d max"}, "%", behaviour::wave, 100, 0.12, 0.01, 10, 0},
    {191, 193, {"Id5 L%d max", "Id5 L%d max"}, "%", behaviour::wave, 100, 0.04, 0.01, 10, 0},
    {194, 196, {"Id L%d Mittel", "Id L%d mean"}, "A", behaviour::wave, 500, 0.02, 0.005, 100, 0},
    // Statistics of the supervised temperature (167) and the winding's hot spot.
    {197, 197, {"Temp. max", "Temp. max"}, "\x08" "C", behaviour::wave, 100, 0.48, 0.001, 10, 0},
    {198, 198, {"Temp. min", "Temp. min"}, "\x08" "C", behaviour::wave, 100, 0.22, 0.001, 10, 0},
    {199, 199, {"Temp. Mittel", "Temp. mean"}, "\x08" "C", behaviour::wave, 100, 0.35, 0.001, 10, 0},
    {200, 200, {"Hotspot max", "Hot spot max"}, "\x08" "C", behaviour::wave, 100, 0.78, 0.001, 10, 0},
    {201, 201, {"Stufe", "Tap"}, "", behaviour::steady, 1, 9, 0, 1, 0},
    {202, 202, {"U/f", "U/f"}, "%", behaviour::wave, 100, 1.02, 0.005, 10, 0},
    {203, 203, {"U/f max", "U/f max"}, "%", behaviour::wave, 100, 1.06, 0.001, 10, 0},
    {204, 204, {"U/f Mittel", "U/f mean"}, "%", behaviour::wave, 100, 1.01, 0.001, 10, 0},
    // Earth currents: winding 2 and the restricted earth-fault differential (winding 1 is 4),
    // with their statistics.
    {205, 205, {"IE W2", "IE W2"}, "A", behaviour::wave, 1000, 0.01, 0.40, 100, 0},
    {206, 206, {"IE Diff", "IE diff"}, "A", behaviour::wave, 500, 0.005, 0.40, 100, 0},
    {207, 207, {"IE W2 max", "IE W2 max"}, "A", behaviour::wave, 1000, 0.03, 0.01, 100, 0},
    {208, 208, {"IE Diff max", "IE diff max"}, "A", behaviour::wave, 500, 0.01, 0.01, 100, 0},
    {209, 209, {"IE W2 Mittel", "IE W2 mean"}, "A", behaviour::wave, 1000, 0.01, 0.01, 100, 0},
    {210, 210, {"IE Diff Mittel", "IE diff mean"}, "A", behaviour::wave, 500, 0.005, 0.01, 100, 0},
    {211, 213, {"IL%d W2 max", "IL%d W2 max"}, "A", behaviour::wave, 1000, 0.95, 0.001, 100, 0},
    {214, 216, {"IL%d W2 Mittel", "IL%d W2 mean"}, "A", behaviour::wave, 1000, 0.78, 0.002, 100, 0},
};

constexpr uint16_t relative_scale = 10; // relative values in 0.1 %
constexpr double thermal_time_constant_ms = 10.0 * ms_per_minute;
constexpr int64_t noise_step_ms = 100;

const definition* find(int32_t id) {
  const auto it = std::find_if(std::begin(table), std::end(table),
                               [id](const definition& entry) { return id >= entry.first && id <= entry.last; });
  return it == std::end(table) ? nullptr : &*it;
}

// A slow swing of its own for each identifier, between -1 and 1.
double swing_of(int32_t id, int64_t device_ms) {
  const double period_ms = 40000.0 + (id % 11) * 7000.0;
  const double cycles = static_cast<double>(device_ms % static_cast<int64_t>(period_ms)) / period_ms;
  return std::sin(2 * std::numbers::pi * cycles + id * 0.9);
}

// Noise between -1 and 1 that changes every noise_step_ms.
double noise_of(int32_t id, int64_t device_ms) {
  return 2 * scatter(static_cast<uint64_t>(id), static_cast<uint64_t>(device_ms / noise_step_ms)) - 1;
}

// How much noise a value carries, as a share of its working point: a tenth of its swing
// and a little more, so steady values (frequency, maxima) stay steady.
double noise_share(const definition& entry) {
  return 0.1 * entry.swing + 0.0002;
}

double value_in_unit(const definition& entry, int32_t id, int64_t device_ms, const relay_memory& memory) {
  const int64_t since_reset = std::max<int64_t>(0, device_ms - memory.reset_time(entry.reset));
  const double working_point = entry.rated * entry.level;
  switch (entry.kind) {
  case behaviour::wave:
    return working_point * (1 + entry.swing * swing_of(id, device_ms) + noise_share(entry) * noise_of(id, device_ms));
  case behaviour::thermal:
    return working_point * (1 - std::exp(-since_reset / thermal_time_constant_ms)) *
           (1 + entry.swing * swing_of(id, device_ms));
  case behaviour::counter:
    return entry.level * static_cast<double>(since_reset) / ms_per_hour;
  case behaviour::steady:
    return entry.level;
  case behaviour::records: {
    const auto held = recorders::records(static_cast<uint16_t>(entry.level), device_ms, memory);
    return held ? held->count : 0;
  }
  case behaviour::active_set:
    return memory.active_set();
  }
  return 0;
}

dt_kuv_measured_value record(double value, uint16_t scale) {
  constexpr double lowest = std::numeric_limits<int32_t>::min();
  constexpr double highest = std::numeric_limits<int32_t>::max();
  return {static_cast<int32_t>(std::clamp(std::round(value * scale), lowest, highest)), scale};
}

// Only measured quantities have a rated value; counts and positions do not.
bool has_rated_value(const definition& entry) {
  return entry.kind == behaviour::wave || entry.kind == behaviour::thermal;
}

bool is_relative(const definition& entry, int32_t mode) {
  return mode == rpc_display_mode::relative && has_rated_value(entry);
}

} // namespace

std::optional<dt_kuv_measured_value> value(int32_t id, int32_t mode, int64_t device_ms, const relay_memory& memory) {
  const definition* entry = find(id);
  if (!entry || (mode != rpc_display_mode::relative && mode != rpc_display_mode::absolute))
    return std::nullopt;
  const double absolute = value_in_unit(*entry, id, device_ms, memory);
  if (is_relative(*entry, mode))
    return record(absolute / entry->rated * 100, relative_scale);
  return record(absolute, entry->scale);
}

std::optional<dt_kuv_measured_value> absolute_record(int32_t id, double value) {
  const definition* entry = find(id);
  if (!entry)
    return std::nullopt;
  return record(value, entry->scale);
}

std::optional<double> rated(int32_t id) {
  const definition* entry = find(id);
  if (!entry || !has_rated_value(*entry))
    return std::nullopt;
  return entry->rated;
}

std::optional<std::string> name(int32_t id, int32_t language) {
  const definition* entry = find(id);
  if (!entry)
    return std::nullopt;
  return numbered(entry->name.in(language), id - entry->first + 1);
}

std::optional<std::string> unit(int32_t id, int32_t mode) {
  const definition* entry = find(id);
  if (!entry || (mode != rpc_display_mode::relative && mode != rpc_display_mode::absolute))
    return std::nullopt;
  return std::string(is_relative(*entry, mode) ? "%" : entry->unit);
}

} // namespace relay_sim::measurements
