#pragma once
// The two-state points of a simulated relay: 26 digital inputs, 6 output relays (K11 to
// K16) and 32 logic-function outputs. A few inputs and relays toggle, each at every
// multiple of its own period of device time; the relay K11 (ready) is always on; the logic
// outputs follow the inputs. Every toggle is an entry of the event recorder.

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace relay_sim::points {

inline constexpr uint16_t digital_inputs = 26;
inline constexpr uint16_t output_relays = 6;
inline constexpr uint16_t logic_functions = 32;
inline constexpr uint16_t first_relay_number = 11; // bit 0 of the relay states is K11

enum class point_group : uint8_t { input, relay };

// A point that toggles at every multiple of its period (from device time 0).
struct toggling_point {
  point_group group;
  uint8_t bit;
  int64_t period_ms;
};

std::span<const toggling_point> toggling_points();

// The state of a toggling point at a device time (1 after an odd number of toggles).
bool state_at(const toggling_point& point, int64_t device_ms);

uint32_t input_states(int64_t device_ms);
uint32_t relay_states(int64_t device_ms);
uint32_t logic_states(int64_t device_ms);

// A fixed text for input 1..26, for a relay whose profile has no texts of its routing, and
// the device's text for logic function 1..32; nothing for another number.
std::optional<std::string> input_name(uint16_t number, int32_t language);
std::optional<std::string> logic_name(uint16_t number, int32_t language);

} // namespace relay_sim::points
