#pragma once
// What the profile generator reads from one folder under data/profiles/ and writes out.

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace profilegen {

enum class Kind { System, Protection };

struct Definition {
  int32_t code = 0;
  int32_t type = 0;
  int32_t unit = 0;
  uint16_t factor = 1;
  uint16_t offset = 0;
  uint32_t flags = 0;
  uint16_t usage = 0;
  int64_t minimum = 0;
  int64_t def = 0;
  int64_t maximum = 0;
};

struct ElementValues {
  int32_t code = 0;
  int first = 0;
  int last = 0;
  int64_t minimum = 0;
  int64_t def = 0;
  int64_t maximum = 0;
};

struct ElementLayout {
  int32_t first_code = 0;
  int32_t last_code = 0;
  uint16_t elements = 0;
  uint16_t stride = 0;
};

struct SetLayout {
  uint16_t size = 0;
  uint16_t default_mark = 0;
  uint16_t default_from = 0;
  uint32_t default_groups = 0;
  std::vector<uint8_t> minimum;
  std::vector<uint8_t> maximum;
  std::vector<uint8_t> defaults;
};

struct EnvRecord {
  Kind kind = Kind::System;
  uint16_t offset = 0;
  uint16_t length = 0;
  std::vector<uint8_t> bytes;
};

struct Dependency {
  int32_t code = 0;
  int32_t controller = 0;
  std::string when; // nonzero, zero, one_or_two
};

struct ElementCap {
  int32_t first_code = 0;
  int32_t last_code = 0;
  int64_t divisor = 1;
  int64_t highest = 0;
};

struct Plausibility {
  Kind kind = Kind::System;
  std::string relation; // at_most, at_least, one_of
  std::array<int64_t, 3> operands{};
};

struct Remap {
  int32_t code = 0;
  int64_t from_element = 0;
  int64_t low = 0;
  int64_t high = 0;
  int64_t to = 0;
};

// Types first..last share one value rule (signed16, unsigned16, signed32, unsigned32,
// minimum_or_maximum, bits); bit fields name their bits and may have a dead bit.
struct TypeRule {
  int32_t first = 0;
  int32_t last = 0;
  std::string rule;
  int bits = 0;
  int dead_bit = 0;
};

struct Profile {
  std::string id;
  uint32_t device_type = 0;
  uint16_t hardware_variant = 0;
  int32_t software_type = 0;
  std::array<uint16_t, 4> hardware_words{};
  std::array<uint16_t, 8> software_words{};
  std::array<uint16_t, 2> parameter_version{};
  std::string text_version;
  int32_t end_code = 0;
  uint16_t usage_device_types = 5;
  uint16_t unit_count = 17;
  std::vector<TypeRule> types;
  SetLayout system;
  SetLayout protection;
  std::vector<EnvRecord> env_records;
  std::vector<ElementLayout> element_layouts;
  std::vector<Definition> definitions; // table order, without the unknown and end entries
  std::vector<ElementValues> element_values;
  std::vector<Dependency> dependencies;
  std::vector<ElementCap> element_caps;
  std::vector<Plausibility> plausibility;
  std::vector<int32_t> copy_triggers;
  std::vector<int32_t> download_skips;
  std::vector<Remap> remaps;

  SetLayout& layout(Kind kind) { return kind == Kind::System ? system : protection; }

  // The rule of a type code, or nullptr when no type line names it.
  const TypeRule* type_rule(int32_t type) const;
  // Width in bytes of a value of that type: 4 for the 32-bit rules, 2 for the others, 0
  // for a type without a rule.
  int type_width(int32_t type) const;
  // Whether the type's values compare as signed numbers.
  bool type_is_signed(int32_t type) const;
};

// The value rules a type line may name.
bool is_value_rule(const std::string& rule);

} // namespace profilegen
