/*
 * Works out which numbered texts a profile needs. Switches hold the fixed rules of the firmware
 * types, and small queries tell whether the profile's tables replace them for a type. The final
 * function collects the numbers from the tables, adds the fixed ones for the types its definitions
 * use, and then sorts them and drops repeats.
 */
#include "offline/texts/par_text_numbers.h"

#include <algorithm>

namespace offline_texts {

// Each entry is first value, last value, first text, with both values included. Type 7 covers the
// values 0 to 3 with the texts 839 to 842; types 24 and 25 start at value 1.
std::optional<numbered_value_texts> numbered_texts_of_type(int32_t type) {
  switch (type) {
  case 7:
    return numbered_value_texts{0, 3, 839};
  case 8:
    return numbered_value_texts{0, 1, 843};
  case 9:
    return numbered_value_texts{0, 2, 845};
  case 10:
    return numbered_value_texts{0, 4, 860};
  case 11:
    return numbered_value_texts{0, 1, 865};
  case 12:
    return numbered_value_texts{0, 4, 868};
  case 13:
    return numbered_value_texts{0, 2, 873};
  case 14:
    return numbered_value_texts{0, 2, 876};
  case 17:
    return numbered_value_texts{0, 2, 851};
  case 18:
    return numbered_value_texts{0, 2, 854};
  case 19:
    return numbered_value_texts{0, 1, off_text};
  case 21:
    return numbered_value_texts{0, 2, 848};
  case 22:
    return numbered_value_texts{0, 2, 857};
  case 24:
    return numbered_value_texts{1, 6, 1259};
  case 25:
    return numbered_value_texts{1, 3, 1266};
  case 33:
    return numbered_value_texts{0, 3, 1289};
  case 35:
    return numbered_value_texts{0, 2, 1318};
  default:
    return std::nullopt;
  }
}

// The base lies one below the first name because bits count from 1: type 26 names its bits 1 to 4
// with the texts 881 to 884.
std::optional<int32_t> bit_name_base(int32_t type) {
  switch (type) {
  case 26:
    return 880;
  case 27:
    return 884;
  case 28:
    return 888;
  case 29:
    return 893;
  case 30:
    return 908;
  case 31:
    return 899;
  case 32:
    return 1246;
  case 34:
    return 1292;
  default:
    return std::nullopt;
  }
}

bool has_own_value_texts(const par_text_tables& tables, int32_t type) {
  return std::any_of(tables.type_values.begin(), tables.type_values.end(),
                     [type](const par_type_value_entry& e) { return e.type == type; });
}

bool has_own_bit_names(const par_text_tables& tables, int32_t type) {
  return std::any_of(tables.bit_names.begin(), tables.bit_names.end(),
                     [type](const par_bit_name_entry& e) { return e.type == type; });
}

// Must cover the same types as bit_name_base: a type with a base but a count of 0 here would get
// no bit names.
int firmware_bits(int32_t type) {
  switch (type) {
  case 26:
  case 27:
    return 4;
  case 28:
  case 31:
    return 5;
  case 29:
  case 30:
    return 6;
  case 32:
    return 11;
  case 34:
    return 3;
  default:
    return 0;
  }
}

namespace {

void add_firmware_type_texts(const fw::par_type& type, std::vector<int32_t>& numbers) {
  // Subtracting the first value makes it map to the first text: for type 24, value 2 gives 1259 +
  // 2 - 1 = 1260.
  if (const auto texts = numbered_texts_of_type(type.code))
    for (int32_t value = texts->first_value; value <= texts->last_value; ++value)
      numbers.push_back(texts->first_text + value - texts->first_value);
}

void add_bit_names(const fw::par_type& type, std::vector<int32_t>& numbers) {
  // The smaller of the profile's width and the firmware's count limits the loop. A type 26 with
  // only 2 bits asks for the texts 881 and 882.
  if (const auto base = bit_name_base(type.code))
    for (int bit = 1; bit <= std::min<int>(type.bits, firmware_bits(type.code)); ++bit)
      numbers.push_back(*base + bit);
}

template <class Entries>
void add_texts_of(const Entries& entries, std::vector<int32_t>& numbers) {
  for (const auto& entry : entries)
    numbers.push_back(entry.text);
}

} // namespace

std::vector<int32_t> required_text_numbers(const fw::par_profile& profile, const par_text_tables& tables) {
  std::vector<int32_t> numbers = {unknown_name_text};
  numbers.insert(numbers.end(), std::begin(server_state_texts), std::end(server_state_texts));
  // Table entries are taken whole, whether or not a definition uses their type or list.
  add_texts_of(tables.names, numbers);
  add_texts_of(tables.short_list, numbers);
  add_texts_of(tables.long_list, numbers);
  add_texts_of(tables.type_values, numbers);
  add_texts_of(tables.bit_names, numbers);
  for (const fw::par_definition& definition : profile.definitions) {
    const fw::par_type& type = profile.type(definition.type);
    // A single value entry of the profile for this type turns off all its fixed value texts,
    // including off and on.
    if (!has_own_value_texts(tables, type.code)) {
      if (type.is_bit_field()) {
        numbers.push_back(off_text);
        numbers.push_back(on_text);
      }
      add_firmware_type_texts(type, numbers);
    }
    // Bit names depend on the flag of the definition, not on the kind of its type, and are
    // replaced independently of the value texts.
    if ((definition.flags & fw::par_flag::bit_field) && !has_own_bit_names(tables, type.code))
      add_bit_names(type, numbers);
  }
  // Sorting must come first, as unique drops only neighbouring repeats, and definitions that share
  // a type add the same numbers again.
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

} // namespace offline_texts
