#pragma once
// What the device's parameter type codes 1 to 52 mean to the parameter accessor: how a value
// reads as text and as a number, how wide it is written and which dialog edits it. A code
// outside 1..52 has no text, reads as 0 and is never written. Pure functions of the code,
// the raw value and the factor (display value = raw ÷ factor).

#include <cstdint>
#include <optional>
#include <string>

// How the value text of a type is made.
enum class value_text_kind : uint8_t {
  signed16,           // the low 16 bits, signed, ÷ factor
  unsigned16,         // the low 16 bits, unsigned, ÷ factor
  signed32,           // signed 32 bits ÷ factor
  unsigned32,         // unsigned 32 bits ÷ factor
  parameter_name,     // the parameter's own name
  choice_own_element, // the device's text of the value, asked for the accessor's element (bit fields)
  choice_element_1,   // the device's text of the value, asked for element 1
  none,               // no value text
};

// The edit dialog of a type.
enum class parameter_dialog_kind : uint8_t { none, value_range, spin_value, select_3, select_2, radio_2, radio_3 };

value_text_kind text_kind(uint32_t type_code);

// true for the types whose value is a number divided by the factor (1 to 4).
bool is_scaled_number(uint32_t type_code);

// The bits a write of the type carries: 16, 32, or 0 when the type is never written.
int raw_width(uint32_t type_code);

// The dialog that edits a parameter of the type at a 1-based element.
parameter_dialog_kind dialog_kind(uint32_t type_code, uint16_t element);

// true for the types whose two choices (values 0 and 1) the radio dialogs offer.
bool offers_two_choices(uint32_t type_code);
// true for the types whose three choices (values 0, 1 and 2) may be asked for.
bool offers_three_choices(uint32_t type_code);

// The value in display units; 0.0 for a factor of 0 and for the types that have no number.
double display_value(uint32_t type_code, int32_t raw, uint16_t factor);

// A minimum or maximum in display units: only the scaled numbers have one, else 0.0.
double display_limit(uint32_t type_code, int32_t raw, uint16_t factor);

// The text of a scaled number: whole numbers for a factor of 1, else six decimals after a
// point, whatever the locale (the value field reads it back as it stands).
// nullopt for a factor of 0 and for the other types.
std::optional<std::string> format_number(uint32_t type_code, int32_t raw, uint16_t factor);

// The raw value of the type as the number it stands for (signed or not, 16 or 32 bits).
int64_t raw_number(uint32_t type_code, int32_t raw);

// The raw device value of a display value: scaled numbers are multiplied by the factor, and
// every value is rounded to the nearest whole raw value. nullopt (nothing to write) for a
// type that is never written, a factor of 0, and a value outside the type's range. A 16-bit
// value comes back in the low 16 bits, the upper bits 0.
std::optional<int32_t> to_raw(uint32_t type_code, double value, uint16_t factor);

// The decimals a display value of factor holds: the fewest whose step (1, 0.1, 0.01, ...) is
// no coarser than 1 ÷ factor (0 for a factor of 0 or 1, 2 for 100).
unsigned stored_decimals(uint16_t factor);
// Whether value is stored as it stands: its raw value (to_raw) reads back as value, not as a
// neighbour it was rounded to.
bool stored_exactly(uint32_t type_code, double value, uint16_t factor);
