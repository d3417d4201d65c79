/*
 * Looks up parameter codes in the profile's definition table and answers what the engine must know
 * before it touches an image: whether the device may use the code, where the value lies and how
 * wide it is. The engine goes from find to usable to place and width_of when it reads a value.
 * Nothing here changes the table or the profile, but pi_mbit reports an error to the environment
 * for a wrong type.
 */
#include "offline/firmware/par_table.h"

#include "offline/firmware/par_value.h"

namespace fw {

// Both arguments are kept by reference and must outlive the table.
par_table::par_table(const par_profile& profile, fw_environment& env) : m_profile(profile), m_env(env) {}

const par_definition& par_table::find(int32_t code) const {
  const auto table = m_profile.definitions;
  // Direct hit for a table whose positions equal its codes. The code comparison catches gaps or
  // shifted entries, which the scan below then handles.
  if (code >= 0 && code < m_profile.end_code && static_cast<size_t>(code) < table.size() &&
      table[code].code == code)
    return table[code];
  for (const par_definition& entry : table) {
    // Tested before the end check, so the end code itself can be found; callers that must not
    // accept it compare with end_code themselves.
    if (entry.code == code)
      return entry;
    if (entry.code == m_profile.end_code)
      break;
  }
  return table.front(); // the unknown entry
}

bool par_table::usable(const par_definition& definition) const {
  const device_identity& device = m_profile.identity;
  if (definition.code == 0 || device.device_type < 1 || device.device_type > m_profile.usage_device_types)
    return false;
  // Device type 4 gives 0x08, so with hardware variant 0 the usage must contain both 0x08 and
  // 0x80. Type 8 would share its bit with hardware_variant_0, so usage_device_types must not
  // exceed 7.
  const uint16_t type_bit = static_cast<uint16_t>(1u << (device.device_type - 1));
  // Stays 0 for hardware variants other than 0 and 1, which makes every code unusable on them.
  uint16_t variant_bit = 0;
  if (device.hardware_variant == 0)
    variant_bit = par_usage::hardware_variant_0;
  else if (device.hardware_variant == 1)
    variant_bit = par_usage::hardware_variant_1;
  return (definition.usage & type_bit) && (definition.usage & variant_bit);
}

const par_element_layout* par_table::layout_of(int32_t code) const {
  for (const par_element_layout& layout : m_profile.element_layouts)
    if (code >= layout.first_code && code <= layout.last_code)
      return &layout;
  return nullptr;
}

std::optional<uint16_t> par_table::element_offset(int32_t code, uint16_t element) const {
  if (element == 0)
    return std::nullopt;
  const par_element_layout* layout = layout_of(code);
  if (!layout)
    return uint16_t{0};
  if (element > layout->elements)
    return std::nullopt;
  // With stride 4, element 3 lies at offset 8. The product must fit in 16 bits.
  return static_cast<uint16_t>((element - 1) * layout->stride);
}

uint16_t par_table::element_count(int32_t code) const {
  const par_element_layout* layout = layout_of(code);
  return layout ? layout->elements : 1;
}

std::optional<size_t> par_table::place(const par_definition& definition, uint16_t element) const {
  // The element is not looked at here, which lets a bit field pass its bit number as the element.
  if (!is_array(definition))
    return definition.offset;
  const auto element_offset_ = element_offset(definition.code, element);
  if (!element_offset_)
    return std::nullopt;
  return size_t{definition.offset} + *element_offset_;
}

int par_table::width_of(int32_t type) const {
  return value_width(type_of(type).rule);
}

int par_table::pi_mbit(int32_t type) const {
  const par_type& description = type_of(type);
  if (!description.is_bit_field()) {
    m_env.error_set("pi_mbit", 1);
    return 0;
  }
  return description.bits;
}

par_usage_info par_table::pi_gusag(int32_t code) const {
  const par_definition& definition = find(code);
  par_usage_info info;
  // Judged by range alone: a code in range that has no entry is still known, but reports the
  // unknown entry's flags.
  info.known = code > 0 && code < m_profile.end_code ? 1 : 0;
  info.flags = static_cast<int32_t>(definition.flags);
  if (is_array(definition))
    info.elements = element_count(code);
  else if (is_bit_field(definition))
    info.elements = static_cast<uint16_t>(pi_mbit(definition.type));
  else
    info.elements = 1;
  return info;
}

set_kind par_table::kind_of(const par_definition& definition) {
  return (definition.flags & par_flag::protection) ? set_kind::protection : set_kind::system;
}

bool par_table::is_array(const par_definition& definition) {
  return definition.flags & par_flag::array;
}

bool par_table::is_bit_field(const par_definition& definition) {
  return definition.flags & par_flag::bit_field;
}

} // namespace fw
