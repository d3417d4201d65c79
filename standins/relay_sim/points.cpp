/*
 * Derives the on/off states of inputs, relays and logic outputs from the device time alone, by
 * counting how many periods of each toggling point have passed. No state is stored, so the same
 * time gives the same states, and the event recorder can work out past toggles from the same
 * table.
 */
#include "standins/relay_sim/points.h"

#include "standins/relay_sim/sim_support.h"

#include <iterator>

namespace relay_sim::points {
namespace {

// The periods are distinct primes in seconds, so two points seldom toggle together: input bits 0
// and 1 first do so at 17 x 97 s = 1649 s. Changing a row also renumbers the recorder's events,
// which are counted from this table.
constexpr toggling_point toggling[] = {
    {point_group::input, 0, 17000},  {point_group::input, 1, 97000},  {point_group::input, 2, 151000},
    {point_group::input, 3, 233000}, {point_group::input, 4, 307000}, {point_group::input, 5, 419000},
    {point_group::relay, 1, 127000}, {point_group::relay, 2, 199000}, {point_group::relay, 3, 263000},
    {point_group::relay, 4, 353000}, {point_group::relay, 5, 467000},
};

constexpr uint32_t ready_relay = 1u << 0;
constexpr uint32_t inputs_followed_by_logic = 0x3F;

constexpr bilingual input_names[] = {
    {"LS Ein", "CB closed"},
    {"LS Aus", "CB open"},
    {"Trenner Ein", "Disconnector closed"},
    {"Erder Ein", "Earthing switch closed"},
    {"Fernausl\xF6sung", "Remote trip"},
    {"Blockierung I>", "Block I>"},
    {"Parametersatz 2", "Parameter set 2"},
};
constexpr bilingual unused_input = {"nicht belegt", "not assigned"};
constexpr bilingual logic_name_pattern = {"Logikfunktion %d", "Logic function %d"};

uint32_t toggled_bits(point_group group, int64_t device_ms) {
  uint32_t bits = 0;
  for (const toggling_point& point : toggling)
    if (point.group == group && state_at(point, device_ms))
      bits |= 1u << point.bit;
  return bits;
}

} // namespace

std::span<const toggling_point> toggling_points() {
  return toggling;
}

bool state_at(const toggling_point& point, int64_t device_ms) {
  // Input bit 0 with its 17000 ms turns on at 17000 and off at 34000; at 40000 the quotient is 2,
  // so it is off.
  return device_ms > 0 && (device_ms / point.period_ms) % 2 == 1;
}

uint32_t input_states(int64_t device_ms) {
  return toggled_bits(point_group::input, device_ms);
}

uint32_t relay_states(int64_t device_ms) {
  return ready_relay | toggled_bits(point_group::relay, device_ms);
}

uint32_t logic_states(int64_t device_ms) {
  return input_states(device_ms) & inputs_followed_by_logic;
}

std::optional<std::string> input_name(uint16_t number, int32_t language) {
  if (number < 1 || number > digital_inputs)
    return std::nullopt;
  const bilingual& text = number <= std::size(input_names) ? input_names[number - 1] : unused_input;
  return std::string(text.in(language));
}

std::optional<std::string> logic_name(uint16_t number, int32_t language) {
  if (number < 1 || number > logic_functions)
    return std::nullopt;
  return numbered(logic_name_pattern.in(language), number);
}

} // namespace relay_sim::points
