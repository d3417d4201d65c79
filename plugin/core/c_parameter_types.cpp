/*
 * Maps a type code to how its raw value is read, shown, edited and written, using pure functions
 * without state or device calls. The small predicates at the top sort the codes into groups, and
 * the public functions choose by them. Reading goes from raw through raw_number to display_value
 * or format_number; writing goes back through to_raw, which stored_exactly uses to test a value
 * beforehand. Codes outside 1 to 52 get no text, no dialog and no raw width.
 */
#include "plugin/core/c_parameter_types.h"

#include "platform/text/plain_numbers.h"

#include <cmath>

namespace {

bool in(uint32_t type_code, uint32_t from, uint32_t to) { return type_code >= from && type_code <= to; }

bool is_known(uint32_t type_code) { return in(type_code, 1, 52); }

// Bit fields: their choices are asked for the accessor's own element, which names the bit.
bool is_bit_field(uint32_t type_code) { return in(type_code, 26, 32) || type_code == 34 || type_code == 41; }

bool has_no_text(uint32_t type_code) { return in(type_code, 37, 40) || type_code == 46; }

// Known types without a number: every bit field but 26, and 46.
bool reads_as_zero(uint32_t type_code) {
  return (is_bit_field(type_code) && type_code != 26) || type_code == 46;
}

struct raw_range {
  int64_t lowest;
  int64_t highest;
};

raw_range range_of(uint32_t type_code) {
  switch (type_code) {
  case 2:
    return {0, UINT16_MAX};
  case 3:
    return {INT32_MIN, INT32_MAX};
  case 4:
    return {0, UINT32_MAX};
  default:
    // Every other type is held to the signed 16-bit range, the same reading raw_number gives it.
    return {INT16_MIN, INT16_MAX};
  }
}

// Beyond every raw range, so rounding never overflows.
constexpr double far_beyond_any_range = 1e12;

} // namespace

value_text_kind text_kind(uint32_t type_code) {
  switch (type_code) {
  case 1:
    return value_text_kind::signed16;
  case 2:
    return value_text_kind::unsigned16;
  case 3:
    return value_text_kind::signed32;
  case 4:
    return value_text_kind::unsigned32;
  case 15:
  case 16:
  case 23:
    return value_text_kind::parameter_name;
  default:
    break;
  }
  // Types 1 to 4 and the name types have already returned, so the rest differ only in which
  // element their text is asked for.
  if (!is_known(type_code) || has_no_text(type_code))
    return value_text_kind::none;
  return is_bit_field(type_code) ? value_text_kind::choice_own_element : value_text_kind::choice_element_1;
}

bool is_scaled_number(uint32_t type_code) { return in(type_code, 1, 4); }

int raw_width(uint32_t type_code) {
  // Types 37 to 40 have neither text nor dialog but keep a 16-bit width; a width of 0 makes to_raw
  // refuse the type.
  if (!is_known(type_code) || type_code == 46)
    return 0;
  return type_code == 3 || type_code == 4 ? 32 : 16;
}

parameter_dialog_kind dialog_kind(uint32_t type_code, uint16_t element) {
  if (!is_known(type_code) || has_no_text(type_code))
    return parameter_dialog_kind::none;
  if (is_scaled_number(type_code))
    return parameter_dialog_kind::value_range;
  if (type_code == 13)
    return parameter_dialog_kind::select_3;
  if (type_code == 20)
    return parameter_dialog_kind::select_2;
  // Must stand before the two-choice test: type 30 is also a bit field and would get radio_2
  // there, as it does for its other elements.
  if (type_code == 30 && element == 3)
    return parameter_dialog_kind::radio_3;
  if (offers_two_choices(type_code))
    return parameter_dialog_kind::radio_2;
  return parameter_dialog_kind::spin_value;
}

bool offers_two_choices(uint32_t type_code) { return type_code == 19 || is_bit_field(type_code); }

bool offers_three_choices(uint32_t type_code) { return is_bit_field(type_code); }

// Only the low 16 bits count outside types 3 and 4: 0xFFFF is -1 for type 1 and 65535 for type 2.
// The result is 64 bits wide because type 4 reaches past int32_t.
int64_t raw_number(uint32_t type_code, int32_t raw) {
  switch (type_code) {
  case 2:
    return static_cast<uint16_t>(raw);
  case 3:
    return raw;
  case 4:
    return static_cast<uint32_t>(raw);
  default:
    return static_cast<int16_t>(raw);
  }
}

double display_value(uint32_t type_code, int32_t raw, uint16_t factor) {
  if (factor == 0 || !is_known(type_code) || reads_as_zero(type_code))
    return 0.0;
  const auto number = static_cast<double>(raw_number(type_code, raw));
  // The factor scales only types 1 to 4: with factor 10, raw 125 reads 12.5 for type 1 but 125 for
  // type 5.
  return is_scaled_number(type_code) ? number / factor : number;
}

double display_limit(uint32_t type_code, int32_t raw, uint16_t factor) {
  return is_scaled_number(type_code) ? display_value(type_code, raw, factor) : 0.0;
}

std::optional<std::string> format_number(uint32_t type_code, int32_t raw, uint16_t factor) {
  if (factor == 0 || !is_scaled_number(type_code))
    return std::nullopt;
  const int64_t number = raw_number(type_code, raw);
  if (factor == 1)
    return std::to_string(number);
  return zov::fixed(static_cast<double>(number) / factor, 6);
}

unsigned stored_decimals(uint16_t factor) {
  unsigned decimals = 0;
  // Counts the powers of ten below the factor: 100 gives 2, 50 also gives 2, and 1 gives 0. A
  // 16-bit step would wrap, since factor 65535 takes it to 100000.
  for (uint32_t step = 1; step < factor; step *= 10)
    ++decimals;
  return decimals;
}

bool stored_exactly(uint32_t type_code, double value, uint16_t factor) {
  const std::optional<int32_t> raw = to_raw(type_code, value, factor);
  if (!raw)
    return false;
  const double scaled = is_scaled_number(type_code) ? value * factor : value;
  // What a decimal of the field's count leaves after the product is below this.
  constexpr double rounding_left = 1e-6;
  // With factor 10, 1.2 scales to 12 and passes, while 1.25 scales to 12.5, rounds to 13 and fails
  // by 0.5.
  return std::fabs(scaled - static_cast<double>(raw_number(type_code, *raw))) <= rounding_left;
}

std::optional<int32_t> to_raw(uint32_t type_code, double value, uint16_t factor) {
  const int width = raw_width(type_code);
  if (width == 0 || factor == 0)
    return std::nullopt;
  const double scaled = is_scaled_number(type_code) ? value * factor : value;
  // NaN needs the isfinite test, because its comparison with the bound is false and would let it
  // through to llround.
  if (!std::isfinite(scaled) || std::fabs(scaled) > far_beyond_any_range)
    return std::nullopt;
  const int64_t number = std::llround(scaled);
  const raw_range range = range_of(type_code);
  if (number < range.lowest || number > range.highest)
    return std::nullopt;
  if (width == 32)
    return static_cast<int32_t>(static_cast<uint32_t>(number));
  // A negative number is kept as its low 16 bits without sign extension: -15 becomes 65521, which
  // raw_number turns back into -15 for the signed types.
  return static_cast<int32_t>(static_cast<uint16_t>(number));
}
