#pragma once
// The text numbers the firmware uses for parameter names and value texts, and which of them
// a profile's language text files must hold.

#include "offline/firmware/par_profile.h"
#include "offline/texts/par_text_tables.h"

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace offline_texts {

inline constexpr int32_t language_name_text = 0; // "deutsch", "englisch", ...
inline constexpr int32_t version_text = 1;       // the text version, "2.23"
inline constexpr int32_t unknown_name_text = 447;
inline constexpr int32_t off_text = 879; // a bit or switch that is off
inline constexpr int32_t on_text = 880;
// The server state texts: state 0 (the only one offline), 1 and 2.
inline constexpr int32_t server_state_texts[] = {1271, 1269, 1270};

// The two value lists: their sizes and the text numbers their entries may name.
struct value_list_shape {
  int32_t size;
  int32_t first_text;
  int32_t last_text;
};
inline constexpr value_list_shape short_list_shape{96, 982, 1106};
inline constexpr value_list_shape long_list_shape{216, 1019, 1244};

// Types 1..36 are the firmware's own: their value texts and bit names follow fixed rules,
// unless the profile's text tables give a type's texts themselves. Further types have
// texts only from the profile's tables.
inline constexpr int32_t last_firmware_type = 36;
inline bool is_firmware_type(int32_t type) {
  return type >= 1 && type <= last_firmware_type;
}

// The raw values first_value..last_value of a type whose value texts are numbered texts
// following each other from first_text.
struct numbered_value_texts {
  int32_t first_value;
  int32_t last_value;
  int32_t first_text;
};

// The numbered value texts of an enumerated type; nothing for types whose texts are fixed,
// come from a value list or are bit values.
std::optional<numbered_value_texts> numbered_texts_of_type(int32_t type);

// Bit b (from 1 to firmware_bits(type)) of a bit-field type of the firmware is named by
// text base + b; nothing for a type without bit names.
std::optional<int32_t> bit_name_base(int32_t type);
int firmware_bits(int32_t type);

// Whether the profile's tables give the value texts (bit names) of a type themselves.
bool has_own_value_texts(const par_text_tables& tables, int32_t type);
bool has_own_bit_names(const par_text_tables& tables, int32_t type);

// Every numbered text that the name and value texts of this profile can ask for, sorted and
// without repeats: the names of all codes, both value lists, the value texts and bit names
// the profile gives itself, the fixed value texts and bit names of every other firmware type
// a definition uses, the unknown-name and server texts.
std::vector<int32_t> required_text_numbers(const fw::par_profile& profile, const par_text_tables& tables);

} // namespace offline_texts
