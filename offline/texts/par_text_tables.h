#pragma once
// The text tables of one profile that the device holds itself: the name table (parameter
// code -> text number), the two value lists (raw value -> text number) and the value texts
// and bit names of types for which the profile does not follow the firmware's fixed rules.
// They are generated from data/offline_texts/<profile id>/ by tools/textgen together with
// the language text files, one table set per profile, into zov_text_tables.

#include <cstdint>
#include <span>
#include <string_view>

struct par_name_entry {
  int32_t code;
  uint16_t text;
};

struct par_value_entry {
  int32_t value;
  uint16_t text;
};

// A value text of a type whose value texts the profile gives itself.
struct par_type_value_entry {
  int32_t type;
  uint16_t selector; // 0: every selector
  int32_t value;
  uint16_t text;
};

// The name of a bit (from 1) of a bit-field type whose bit names the profile gives itself.
struct par_bit_name_entry {
  int32_t type;
  uint16_t bit;
  uint16_t text;
};

struct par_text_tables {
  std::string_view profile_id;                   // the profile the tables belong to ("L_2.09")
  std::span<const par_name_entry> names;         // one entry per definition, in table order
  std::span<const par_value_entry> short_list;   // 96 values 0..95 (types 15 and 23)
  std::span<const par_value_entry> long_list;    // 216 values 0..215 (types 16 and 23)
  std::span<const par_type_value_entry> type_values; // types with value texts of the profile's own
  std::span<const par_bit_name_entry> bit_names;     // types with bit names of the profile's own
};

// The tables of every profile with texts (zov_text_tables).
std::span<const par_text_tables* const> all_text_tables();

// The tables of the profile with that id ("T_3.00"); nullptr when it has no texts.
const par_text_tables* find_text_tables(std::string_view profile_id);
