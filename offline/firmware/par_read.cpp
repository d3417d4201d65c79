/*
 * Reads one parameter from the working images together with its limits, factor and validity.
 * par_read finds the definition, checks its usage, works out the byte place and loads value,
 * minimum and maximum from that same place in three images; for a bit field, read_bit then cuts
 * them down to one bit. read_checked adds the profile's hiding rules, which may call par_read
 * again for a controlling parameter.
 */
#include "offline/firmware/par_engine.h"

#include "offline/firmware/par_value.h"

namespace fw {

par_engine::par_engine(const par_profile& profile, fw_environment& env)
    : m_profile(profile), m_env(env), m_table(profile, env), m_sets(profile) {}

// A protection set number outside 1..4 is reported and replaced by set 1, so the caller still gets
// an image. System parameters ignore the number.
std::span<uint8_t> par_engine::read_image(const par_definition& definition, uint16_t set) {
  const set_kind kind = par_table::kind_of(definition);
  if (kind == set_kind::protection && !par_sets::is_protection_set(set)) {
    m_env.error_set("par_read", 1);
    set = 1;
  }
  return m_sets.working(kind, set);
}

// On entry info holds the whole words. Bit 3 gives mask 4, so a value of 6 becomes 1. A bad bit
// number clears only valid and leaves the words in place.
void par_engine::read_bit(const par_definition& definition, uint16_t bit, par_info& info) const {
  const int bits = m_table.pi_mbit(definition.type);
  if (bit == 0 || bit > bits) {
    info.valid = 0;
    return;
  }
  const uint32_t mask = 1u << (bit - 1);
  info.minimum = (static_cast<uint32_t>(info.minimum) & mask) ? 1 : 0;
  info.maximum = (static_cast<uint32_t>(info.maximum) & mask) ? 1 : 0;
  info.value = (static_cast<uint32_t>(info.value) & mask) ? 1 : 0;
  if (bit == m_table.type_of(definition.type).dead_bit) { // this bit of the type is never in use
    info.value = 0;
    info.valid = 0;
  }
}

par_info par_engine::par_read(int32_t code, uint16_t set, uint16_t element) {
  par_info info;
  const par_definition& definition = m_table.find(code);
  if (!m_table.usable(definition)) {
    m_env.trace(1, "Reading unknown Parametercode");
    return info;
  }
  info.factor = definition.factor;
  info.type = definition.type;
  const auto place = m_table.place(definition, element);
  if (!place)
    return info;
  const set_kind kind = par_table::kind_of(definition);
  const int width = m_table.width_of(definition.type);
  uint32_t value = 0, minimum = 0, maximum = 0;
  if (!load_raw(read_image(definition, set), *place, width, value) ||
      !load_raw(m_sets.minimum(kind), *place, width, minimum) || !load_raw(m_sets.maximum(kind), *place, width, maximum))
    return info;
  info.value = static_cast<int32_t>(value);
  info.minimum = static_cast<int32_t>(minimum);
  info.maximum = static_cast<int32_t>(maximum);
  info.valid = 1;
  if (par_table::is_bit_field(definition))
    read_bit(definition, element, info);
  return info;
}

bool par_engine::hidden_by_dependency(int32_t code, uint16_t set, uint16_t element) {
  for (const par_dependency& rule : m_profile.rules.dependencies) {
    if (rule.code != code)
      continue;
    // This is par_read and not read_checked, so a controller that is itself hidden still counts
    // and rules cannot call each other in a circle. A controller without a valid value hides
    // nothing.
    const par_info controller = par_read(rule.controller, set, element);
    if (!controller.valid)
      continue;
    const int32_t v = controller.value;
    if ((rule.when == hide_when::nonzero && v != 0) || (rule.when == hide_when::zero && v == 0) ||
        (rule.when == hide_when::one_or_two && (v == 1 || v == 2)))
      return true;
  }
  return false;
}

// The division drops the remainder: with divisor 10 and highest 2, element 29 gives 2 and stays
// visible, while element 30 gives 3 and is hidden. A divisor of 0 disables the cap.
bool par_engine::hidden_by_element_cap(int32_t code, uint16_t element) const {
  for (const par_element_cap& cap : m_profile.rules.element_caps)
    if (code >= cap.first_code && code <= cap.last_code && cap.divisor > 0 && element / cap.divisor > cap.highest)
      return true;
  return false;
}

par_info par_engine::read_checked(int32_t code, uint16_t set, uint16_t element) {
  par_info info = par_read(code, set, element);
  if (info.valid && (hidden_by_dependency(code, set, element) || hidden_by_element_cap(code, element)))
    info.valid = 0;
  return info;
}

} // namespace fw
