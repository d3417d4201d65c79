#pragma once
// The routing of the relay's 11 LEDs, without a user interface: the LEDs share one
// acknowledgement mode, and each LED n has five function slots, each a kind and a function:
//
//   313                   acknowledgement mode of every LED (the relay's choice texts); the
//                         relay's set holds it once, not per LED, so it is read and written
//                         as its one element
//   312 + 2n, element s   kind of slot s: 0 not used, 1 input function, 2 message
//   313 + 2n, element s   function of slot s: its position + 1 in the input-function list
//                         (kind 1) or the relay-function list (kind 2)
//
// LED 1 is the relay's ready LED: the LED form shows it but never changes it; only the LED
// tree's allocation dialog writes its slots (write_routing). c_led_routing reads
// the slots with the set its owner chooses and writes into the relay's edit session (set 0),
// reading from set 0 from the first write on. Every exchange holds the communication lock.
// Texts given back are UTF-8.

#include "plugin/core/c_parameter.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Whether the parameter views may change the relay: without a device module, or while its
/// parameter mode is on.
bool parameter_editing_allowed();
/// The set the parameter views read from: 0 while the device module's parameter mode is on,
/// else 1.
uint16_t parameter_view_set();

namespace led_routing {

inline constexpr int led_count = 11;
inline constexpr int slot_count = 5;
inline constexpr uint32_t acknowledgement_parameter = 313;
// The acknowledgement list ends here, whatever the relay answers.
inline constexpr int max_acknowledgements = 64;

enum slot_kind { unused = 0, input = 1, message = 2 };

constexpr uint32_t kind_parameter(int led) { return static_cast<uint32_t>(312 + 2 * led); }
constexpr uint32_t function_parameter(int led) { return static_cast<uint32_t>(313 + 2 * led); }

constexpr bool is_led(int led) { return led >= 1 && led <= led_count; }
constexpr bool is_slot(int slot) { return slot >= 1 && slot <= slot_count; }
constexpr bool is_kind(int kind) { return kind >= unused && kind <= message; }
/// Whether the LED form may change the routing of led (LED 1 never); the parameter mode
/// decides the rest.
constexpr bool is_changeable(int led) { return is_led(led) && led != 1; }

/// "LED n" in the user's language.
std::string led_name(int led);
/// The LED's item text: its name (a one-digit number filled with a figure space to the width
/// of two), two blanks and padding to a column of 14 characters at most, "Quit:  " and the
/// acknowledgement text.
std::string led_label(int led, const std::string& acknowledgement_text);

// The acknowledgement mode of the LEDs as the relay holds it.
struct acknowledgement {
  int value = 0;
  std::string text; // value and unit; empty when it cannot be read
};

/// The acknowledgement mode of every LED, read from set.
acknowledgement read_acknowledgement(uint16_t set);
/// Writes value, the acknowledgement mode of every LED, into the edit session; a value outside
/// acknowledgement_texts() is refused unwritten. @return whether the relay accepted it.
bool write_acknowledgement(int value);
/// The texts of the acknowledgement modes, at the positions of their raw values: the choice
/// list of 313 (c_parameter::offered_choices), at most max_acknowledgements.
std::vector<std::string> acknowledgement_texts();

} // namespace led_routing

// One slot as the relay holds it.
struct led_slot {
  int kind = 0;
  int function = 0;
  std::optional<std::string> text; // the function's text; nothing when it cannot be read
};

class c_led_routing {
public:
  /// The set slot reads use until the first write (0 in the parameter mode, else 1).
  void select_set(uint16_t set);

  /// Slot s of led; nothing for numbers out of range.
  std::optional<led_slot> read_slot(int led, int slot);
  /// Writes kind into slot s of an led the form may change. @return whether the relay
  /// accepted it.
  bool write_kind(int led, int slot, int kind);
  /// Steps the function of slot s by change (+1, -1; 0 writes nothing) from the value the
  /// relay holds; a value below 0 is not written. @return the text of the function the relay
  /// then holds ("-?-" when it has none); nothing when nothing was written or the relay
  /// refused it, or for an LED that cannot be changed.
  std::optional<std::string> step_function(int led, int slot, int change);
  /// Writes kind, then (only when the kind was accepted) function, into slot s of any led.
  /// @return the slot as the relay then holds it; nothing when the kind was refused or a
  /// number is out of range.
  std::optional<led_slot> write_routing(int led, int slot, int kind, int function);

private:
  void point(int led, int slot);
  bool write_slot_kind(int led, int slot, int kind);

  c_parameter m_kind;
  c_parameter m_function;
};
