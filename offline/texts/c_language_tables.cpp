/*
 * Searches the loaded tables in load order and copies the text out, or gives a fixed notice when
 * none holds the number.
 */
#include "offline/texts/c_language_tables.h"

#include "offline/texts/language_names.h"
#include "offline/texts/par_text_numbers.h"

// The pointer leads into m_tables, so it must not be kept across assign or free_tables.
const c_language_table* c_language_tables::table_of(int32_t number) const {
  for (const c_language_table& table : m_tables)
    if (table.holds(number))
      return &table;
  return nullptr;
}

std::string c_language_tables::text(int32_t number) const {
  const c_language_table* table = table_of(number);
  return table ? std::string(table->text(number)) : std::string(not_found);
}

int32_t c_language_tables::language() const {
  const c_language_table* table = table_of(offline_texts::language_name_text);
  return table ? offline_texts::language_of_name(table->text(offline_texts::language_name_text)) : 0;
}
