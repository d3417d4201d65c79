#pragma once
// The data of one relay model and parameter version that the parameter engine runs on:
// definition table, set layouts with limit and default images, array layouts, identity
// and the rules that name parameter codes. Profiles are generated at build time from the
// readable tables under data/profiles/ (tools/profilegen).

#include <cstdint>
#include <span>
#include <string_view>

namespace fw {

// One parameter code, as the firmware's definition table holds it.
struct par_definition {
  int32_t code;     // 1 .. end code - 1; 0 is the "unknown" entry, the end code ends the table
  int32_t type;     // a type code of the profile's type table (par_type); 0 for none
  int32_t unit;     // index into the unit texts
  uint16_t factor;  // displayed value = raw value / factor
  uint16_t offset;  // byte offset of the value (of element 1 for arrays) in its set image
  uint32_t flags;   // par_flag bits; all other bits are change groups
  uint16_t usage;   // par_usage bits
  uint16_t reserved;
};
static_assert(sizeof(par_definition) == 24);

namespace par_flag {
inline constexpr uint32_t protection = 0x2;    // in each protection set, else in the system set
inline constexpr uint32_t array = 0x4;         // elements selected by an index from 1
inline constexpr uint32_t numbered_name = 0x8; // name followed by the element number
inline constexpr uint32_t bit_field = 0x10;    // elements are the bits, numbered from 1
} // namespace par_flag

namespace par_usage {
// bit t-1: usable on device type t (t up to the profile's usage_device_types)
inline constexpr uint16_t hardware_variant_0 = 0x80;
inline constexpr uint16_t hardware_variant_1 = 0x100;
} // namespace par_usage

enum class set_kind : uint8_t { system, protection };

// How the engine stores, limits and reads the values of one parameter type.
enum class value_rule : uint8_t {
  none,               // no value: nothing is read or stored
  signed16,           // 16-bit, compared as signed
  unsigned16,         // 16-bit, compared as unsigned
  signed32,           // 32-bit, compared as signed
  unsigned32,         // 32-bit, compared as unsigned
  minimum_or_maximum, // 16-bit: a value equal to the minimum is kept, any other stores the maximum
  bits,               // 16-bit bit field whose elements are its bits, numbered from 1
};

// One parameter type of the firmware: its value rule and, for bit fields, its bits.
struct par_type {
  int32_t code;
  value_rule rule;
  uint8_t bits;     // number of bits of a bit field
  uint8_t dead_bit; // a bit number that never reads as valid; 0 for none

  bool is_bit_field() const { return rule == value_rule::bits; }
};

// Array codes first_code..last_code: element e (1..elements) at offset + (e - 1) * stride.
struct par_element_layout {
  int32_t first_code;
  int32_t last_code;
  uint16_t elements;
  uint16_t stride;
};

// A stretch of a default image that the firmware environment fills from its own record
// each time the defaults are built. `bytes` is the record's content.
struct par_env_record {
  set_kind kind;
  uint16_t offset;
  std::span<const uint8_t> bytes;
};

struct par_set_layout {
  uint16_t size;                   // bytes of one set image
  uint16_t default_mark;           // offset of the 32-bit default mark
  uint16_t default_from;           // first byte that loading the defaults fills
  uint32_t default_groups;         // change groups set by loading the defaults
  std::span<const uint8_t> minimum;
  std::span<const uint8_t> maximum;
  std::span<const uint8_t> defaults; // constant part; env records overlay their stretches
};

enum class hide_when : uint8_t { nonzero, zero, one_or_two };

struct par_dependency {
  int32_t code;
  int32_t controller;
  hide_when when;
};

// Elements e of first_code..last_code with e / divisor above `highest` are hidden.
struct par_element_cap {
  int32_t first_code;
  int32_t last_code;
  uint16_t divisor;
  uint16_t highest;
};

enum class plausible_relation : uint8_t { at_most, at_least, one_of };

struct par_plausibility {
  set_kind kind;
  plausible_relation relation;
  int32_t a; // a parameter code
  int32_t b; // a code (at_most, at_least) or the first allowed value (one_of)
  int32_t c; // the second allowed value (one_of)
};

// A write of `code` at element >= from_element whose low 16 bits lie in low..high stores `to`.
struct par_value_remap {
  int32_t code;
  uint16_t from_element;
  int32_t low;
  int32_t high;
  int32_t to;
};

struct par_rules {
  std::span<const par_dependency> dependencies;
  std::span<const par_element_cap> element_caps;
  std::span<const par_plausibility> plausibility;
  std::span<const int32_t> copy_triggers;
  std::span<const int32_t> download_skips;
  std::span<const par_value_remap> remaps;
};

struct device_identity {
  uint32_t device_type;       // 1 F1, 2 F3, 3 F5, 4 L, 5 DS, 6 T
  uint16_t hardware_variant;
  int32_t software_type;
  uint16_t hardware_words[4];
  uint16_t software_words[8]; // ss, major, minor, bugfix, then the second group
  uint16_t parameter_version[2];
  std::string_view text_version;
};

struct par_profile {
  std::string_view id; // folder name under data/profiles, e.g. "L_2.09"
  device_identity identity;
  int32_t end_code;
  uint16_t usage_device_types; // device types 1..n have usage bits; others use no parameter
  uint16_t unit_count;         // unit indexes run from 0 to unit_count - 1
  std::span<const par_type> types;
  std::span<const par_definition> definitions; // unknown entry first, end entry last
  std::span<const par_element_layout> element_layouts;
  par_set_layout system;
  par_set_layout protection;
  std::span<const par_env_record> env_records;
  par_rules rules;

  const par_set_layout& layout(set_kind kind) const { return kind == set_kind::system ? system : protection; }

  // The type of that code; a type without a value (rule none) for codes the table lacks.
  const par_type& type(int32_t code) const;
};

} // namespace fw
