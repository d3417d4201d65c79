// Storing a value at its place with the limit rules of its type (par_setv, pi_wbit).

#include "offline/firmware/par_engine.h"

#include "offline/firmware/par_value.h"

#include <algorithm>

namespace fw {
namespace {

// A raw 32-bit pattern read as the number its rule compares against the limits.
int64_t as_number(value_rule rule, uint32_t raw) {
  // The 16-bit rules look at the low 16 bits only: 0xFFFF is 65535 as unsigned16 but -1 as
  // signed16. int64_t holds the full range of both 32-bit rules, so one comparison serves them
  // all.
  switch (rule) {
  case value_rule::unsigned16:
    return static_cast<uint16_t>(raw);
  case value_rule::signed32:
    return static_cast<int32_t>(raw);
  case value_rule::unsigned32:
    return raw;
  default:
    return static_cast<int16_t>(raw);
  }
}

} // namespace

// The first matching rule wins, so their order in the profile matters. Only the low 16 bits are
// compared, so -1 counts as 65535. Without a match corrected is left untouched.
int32_t par_engine::remapped(int32_t code, uint16_t element, int32_t value, int32_t& corrected) const {
  const int32_t low16 = static_cast<int32_t>(static_cast<uint32_t>(value) & 0xFFFF);
  for (const par_value_remap& remap : m_profile.rules.remaps) {
    if (remap.code == code && element >= remap.from_element && low16 >= remap.low && low16 <= remap.high) {
      corrected = 1;
      return remap.to;
    }
  }
  return value;
}

par_write_result par_engine::store_limited(int32_t type, std::span<uint8_t> image, set_kind kind, size_t place,
                                           int32_t value) {
  const value_rule rule = m_table.type_of(type).rule;
  const int width = value_width(rule);
  uint32_t raw_min = 0, raw_max = 0;
  if (rule == value_rule::none || !load_raw(m_sets.minimum(kind), place, width, raw_min) ||
      !load_raw(m_sets.maximum(kind), place, width, raw_max))
    return {};
  const int64_t minimum = as_number(rule, raw_min);
  const int64_t maximum = as_number(rule, raw_max);
  // The request is cut to the type's width before the comparison, so 65537 for a 16-bit type is
  // compared as 1.
  const int64_t asked = as_number(rule, static_cast<uint32_t>(value));
  int64_t stored = asked;
  if (rule == value_rule::minimum_or_maximum)
    stored = asked == minimum ? minimum : maximum;
  else if (asked > maximum)
    stored = maximum;
  else if (asked < minimum)
    stored = minimum;
  if (!store_raw(image, place, width, static_cast<uint32_t>(stored)))
    return {};
  // With minimum_or_maximum any request but the minimum counts as corrected, even one equal to the
  // maximum.
  const bool corrected = rule == value_rule::minimum_or_maximum ? asked != minimum : stored != asked;
  return {1, corrected ? 1 : 0};
}

// Changes one bit and keeps the others by loading the whole word first. The limit images act as
// masks: a bit set in the minimum cannot be cleared, and a bit clear in the maximum cannot be set.
// Such a refusal, like a bad bit number, returns corrected without written.
par_write_result par_engine::pi_wbit(int32_t type, std::span<uint8_t> image, set_kind kind, size_t place,
                                     uint16_t bit, int32_t value) {
  const int bits = m_table.type_of(type).bits;
  if (bit == 0 || bit > bits)
    return {0, 1};
  const int width = m_table.width_of(type);
  uint32_t current = 0, minimum = 0, maximum = 0;
  if (!load_raw(image, place, width, current) || !load_raw(m_sets.minimum(kind), place, width, minimum) ||
      !load_raw(m_sets.maximum(kind), place, width, maximum))
    return {};
  const uint32_t mask = 1u << (bit - 1);
  if (value == 0) {
    if (minimum & mask) // the bit must stay set
      return {0, 1};
    current &= ~mask;
  } else {
    if (!(maximum & mask)) // the bit may not be set
      return {0, 1};
    current |= mask;
  }
  // The result needs no check, because the load from the same place with the same width has
  // succeeded.
  store_raw(image, place, width, current);
  return {1, 0};
}

par_write_result par_engine::par_setv(const par_definition& definition, std::span<uint8_t> image, uint16_t element,
                                      int32_t value) {
  const auto place = m_table.place(definition, element);
  if (!place) {
    m_env.trace(1, "Editing multi parameter: destination not found");
    return {};
  }
  const set_kind kind = par_table::kind_of(definition);
  // The type's rule decides here, while par_read goes by the definition's bit_field flag, so a
  // profile must keep the two in agreement.
  if (m_table.type_of(definition.type).is_bit_field())
    return pi_wbit(definition.type, image, kind, *place, element, value);
  int32_t remap_corrected = 0;
  const int32_t target = remapped(definition.code, element, value, remap_corrected);
  // A remapped value still passes through the limits, and the remap is reported as a correction
  // only if something was stored.
  par_write_result result = store_limited(definition.type, image, kind, *place, target);
  if (result.written)
    result.corrected = std::max(result.corrected, remap_corrected);
  return result;
}

} // namespace fw
