#pragma once
// The definition table of a profile: search, the usage check and the element layouts.

#include "offline/firmware/fw_environment.h"
#include "offline/firmware/par_profile.h"

#include <cstdint>
#include <optional>

namespace fw {

// What pi_gusag reports about a code.
struct par_usage_info {
  int32_t known = 0;    // 0 for code 0 and codes from the end code on, else 1
  int32_t flags = 0;    // the definition's flags
  uint16_t elements = 0; // array elements, bits of a bit field, else 1
};

class par_table {
public:
  par_table(const par_profile& profile, fw_environment& env);

  const par_profile& profile() const { return m_profile; }

  // The entry of `code`: the one at position code when it carries that code, else the first
  // carrying it; the unknown entry (code 0) when none does.
  const par_definition& find(int32_t code) const;

  // par_chku: the code is not 0 and its usage mask allows this device type and hardware
  // variant. Device types without a usage bit use no parameter.
  bool usable(const par_definition& definition) const;

  // pi_gmuse: the offset of an array element relative to the definition's offset; nothing
  // for element 0 or an element beyond the code's range.
  std::optional<uint16_t> element_offset(int32_t code, uint16_t element) const;

  // The number of elements of an array code (1 for codes without a layout).
  uint16_t element_count(int32_t code) const;

  // The byte offset of a parameter's value (array element added) in its set image; nothing
  // for an array element that is not valid. Bit fields keep one place for all their bits.
  std::optional<size_t> place(const par_definition& definition, uint16_t element) const;

  // The profile's description of a parameter type.
  const par_type& type_of(int32_t type) const { return m_profile.type(type); }

  // Width in bytes of a value of that type (0 for a type without values).
  int width_of(int32_t type) const;

  // pi_mbit: bits of a bit-field type; any other type reports an error and gives 0.
  int pi_mbit(int32_t type) const;

  // pi_gusag
  par_usage_info pi_gusag(int32_t code) const;

  static set_kind kind_of(const par_definition& definition);
  static bool is_array(const par_definition& definition);
  static bool is_bit_field(const par_definition& definition);

private:
  const par_element_layout* layout_of(int32_t code) const;

  const par_profile& m_profile;
  fw_environment& m_env;
};

} // namespace fw
