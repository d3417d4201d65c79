#pragma once
// The names, units and value texts of parameters as the firmware gives them: names and
// most value texts are numbered texts of the loaded language, units and a few value texts
// are fixed here. Types 1..36 follow the firmware's fixed rules unless the profile's text
// tables give a type's value texts or bit names themselves; further types have only those.
// Every answer is a text (Windows-1252); nothing fails.

#include "offline/firmware/par_table.h"
#include "offline/texts/c_language_tables.h"
#include "offline/texts/par_text_tables.h"

#include <cstdint>
#include <span>
#include <string>

class c_par_texts {
public:
  // The empty text: a single blank.
  static constexpr char empty_text[] = " ";

  c_par_texts(const fw::par_table& table, const par_text_tables& tables, const c_language_tables& texts);

  // The name of a parameter: the bit name for a bit field (element = bit number), else the
  // name of the code followed directly by the element number (0 to 60) where the
  // definition asks for it.
  std::string name_text(int32_t code, uint16_t element) const;

  // The three-character unit text of the definition's unit index.
  std::string unit_text(int32_t code) const;

  // The text of a raw value; selector is the bit number of a bit field or, for type 23,
  // the list (1 the short list, 2 the long one).
  std::string value_text(int32_t type, uint16_t selector, int32_t value) const;

private:
  int32_t name_number(int32_t code) const;
  std::string bit_name(const fw::par_definition& definition, uint16_t bit) const;
  std::string list_text(std::span<const par_value_entry> list, int32_t value) const;
  bool is_bit(int32_t type, uint16_t bit) const;
  std::string bit_value_text(int32_t type, uint16_t bit, int32_t value) const;
  std::string own_value_text(int32_t type, uint16_t selector, int32_t value) const;
  std::string numbered(int32_t number) const { return m_texts.text(number); }

  const fw::par_table& m_table;
  const par_text_tables& m_tables;
  const c_language_tables& m_texts;
};
