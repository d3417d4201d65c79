/*
 * Turns parameter codes, types and raw values into display text. Most answers are first reduced to
 * a text number, by a table search or by arithmetic, and then read from the loaded language
 * tables; units and a few values are literals. Entries in the profile's tables take precedence
 * over the built-in rules for a type. A request that fits no rule ends in a blank, an unknown-name
 * text or a blank unit, so callers need no error path.
 */
#include "offline/texts/c_par_texts.h"

#include "offline/texts/par_text_numbers.h"

#include <array>
#include <string_view>

namespace {

// Unit texts by unit index; index 9 is the degree sign, stored as symbol character 8.
constexpr std::array<std::string_view, 17> unit_texts = {
    "   ", "  A", "xIn", "  V", "xUn", " Hz", "xPn", " ms", "  s", "  \x08", " Bd", "   ", " kW", "  %", "min", "  h", " us",
};
constexpr std::string_view no_unit = "   ";

constexpr std::array<std::string_view, 7> baud_rates = {
    "  -?- Bd", " 1200 Bd", " 2400 Bd", " 4800 Bd", " 9600 Bd", "19200 Bd", "38400 Bd",
};

// The highest element number added to a name; from 61 on the name stands alone.
constexpr int32_t last_numbered_element = 60;

// Type 23 chooses its list by the selector.
constexpr uint16_t short_list_selector = 1;
constexpr uint16_t long_list_selector = 2;

bool within(int32_t value, int32_t low, int32_t high) {
  return value >= low && value <= high;
}

} // namespace

c_par_texts::c_par_texts(const fw::par_table& table, const par_text_tables& tables, const c_language_tables& texts)
    : m_table(table), m_tables(tables), m_texts(texts) {}

int32_t c_par_texts::name_number(int32_t code) const {
  if (code < 0 || code >= m_table.profile().end_code)
    return offline_texts::unknown_name_text;
  const auto names = m_tables.names;
  // Tries the code as an index first, which hits at once where the table has no gaps before it.
  // Otherwise the scan below takes the first entry with that code.
  if (static_cast<size_t>(code) < names.size() && names[code].code == code)
    return names[code].text;
  for (const par_name_entry& entry : names)
    if (entry.code == code)
      return entry.text;
  return offline_texts::unknown_name_text;
}

bool c_par_texts::is_bit(int32_t type, uint16_t bit) const {
  const fw::par_type& description = m_table.type_of(type);
  // Bits count from 1, so element 0 is not a bit and gets the empty text.
  return description.is_bit_field() && bit >= 1 && bit <= description.bits;
}

std::string c_par_texts::bit_name(const fw::par_definition& definition, uint16_t bit) const {
  if (!is_bit(definition.type, bit))
    return empty_text;
  // A type with bit names of its own never falls back to the firmware's numbering: a bit missing
  // from its list stays blank.
  if (offline_texts::has_own_bit_names(m_tables, definition.type)) {
    for (const par_bit_name_entry& entry : m_tables.bit_names)
      if (entry.type == definition.type && entry.bit == bit)
        return numbered(entry.text);
    return empty_text;
  }
  const auto base = offline_texts::bit_name_base(definition.type);
  // The type may define more bits than the firmware has names for; without this limit, the extra
  // ones would show whatever texts follow in the numbering.
  if (!base || bit > offline_texts::firmware_bits(definition.type))
    return empty_text;
  // Bits start at 1, so the base is the number just before the first name: with a base of 200, bit
  // 3 reads text 203.
  return numbered(*base + bit);
}

std::string c_par_texts::name_text(int32_t code, uint16_t element) const {
  const fw::par_definition& definition = m_table.find(code);
  if (definition.flags & fw::par_flag::bit_field)
    return bit_name(definition, element);
  // The name and its element number are put together without a fixed-size buffer, so a
  // long name keeps its number.
  std::string name = numbered(name_number(code));
  if ((definition.flags & fw::par_flag::numbered_name) && element <= last_numbered_element)
    name += std::to_string(element);
  return name;
}

std::string c_par_texts::unit_text(int32_t code) const {
  const int32_t unit = m_table.find(code).unit;
  // An index outside the table gives three blanks, which keeps the unit column at its width.
  return std::string(within(unit, 0, static_cast<int32_t>(unit_texts.size()) - 1) ? unit_texts[unit] : no_unit);
}

std::string c_par_texts::list_text(std::span<const par_value_entry> list, int32_t value) const {
  // As with names, the value is tried as an index first. If that entry carries another value, the
  // whole list is searched and the last match wins, unlike the name search, which stops at the
  // first.
  if (value >= 0 && static_cast<size_t>(value) < list.size() && list[value].value == value)
    return numbered(list[value].text);
  const par_value_entry* found = nullptr;
  for (const par_value_entry& entry : list)
    if (entry.value == value)
      found = &entry;
  return found ? numbered(found->text) : std::string(empty_text);
}

std::string c_par_texts::bit_value_text(int32_t type, uint16_t bit, int32_t value) const {
  if (!is_bit(type, bit))
    return empty_text;
  // Only the low 16 bits count: 0x10000 reads as off, while 0x10001 and -1 read as on.
  return numbered((value & 0xFFFF) == 0 ? offline_texts::off_text : offline_texts::on_text);
}

std::string c_par_texts::own_value_text(int32_t type, uint16_t selector, int32_t value) const {
  // An entry with selector 0 fits every selector. The first match in table order wins, so a
  // specific entry must come before a general one for the same type and value.
  for (const par_type_value_entry& entry : m_tables.type_values)
    if (entry.type == type && entry.value == value && (entry.selector == 0 || entry.selector == selector))
      return numbered(entry.text);
  return empty_text;
}

std::string c_par_texts::value_text(int32_t type, uint16_t selector, int32_t value) const {
  // This must come before the bit field and firmware rules, since a profile may replace the texts
  // of a type that those would also handle.
  if (offline_texts::has_own_value_texts(m_tables, type))
    return own_value_text(type, selector, value);
  if (m_table.type_of(type).is_bit_field())
    return bit_value_text(type, selector, value);
  if (!offline_texts::is_firmware_type(type))
    return empty_text;
  if (const auto texts = offline_texts::numbered_texts_of_type(type)) {
    if (!within(value, texts->first_value, texts->last_value))
      return empty_text;
    // The numbers run in step with the values: if value 1 has text 300, value 4 reads 300 + 4 - 1
    // = 303.
    return numbered(texts->first_text + value - texts->first_value);
  }
  // The last valid value of each list, counted from 0; a list of 20 entries ends at 19.
  const int32_t short_last = offline_texts::short_list_shape.size - 1;
  const int32_t long_last = offline_texts::long_list_shape.size - 1;
  switch (type) {
  case 5:
    if (value == 50)
      return "5O Hz"; // with the letter O, as the firmware has it
    return within(value, 51, 60) ? "60 Hz" : empty_text;
  case 6:
    if (value == 0)
      return "0\x08";
    return value == 1 ? "180\x08" : empty_text;
  case 15:
    return within(value, 0, short_last) ? list_text(m_tables.short_list, value) : empty_text;
  case 16:
    return within(value, 0, long_last) ? list_text(m_tables.long_list, value) : empty_text;
  case 20:
    if (!within(value, 0, 14))
      return empty_text;
    return value == 6 ? "   9600 Bd" : "  19200 Bd";
  case 23:
    // Unlike types 15 and 16, which use the same lists, value 0 has no text here, and neither has
    // a selector other than 1 or 2.
    if (selector == short_list_selector && within(value, 1, short_last))
      return list_text(m_tables.short_list, value);
    if (selector == long_list_selector && within(value, 1, long_last))
      return list_text(m_tables.long_list, value);
    return empty_text;
  case 36:
    return within(value, 0, static_cast<int32_t>(baud_rates.size()) - 1) ? std::string(baud_rates[value]) : empty_text;
  default:
    return empty_text;
  }
}
