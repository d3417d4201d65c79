#pragma once
// The loaded language tables in load order, and the text search over them.

#include "offline/texts/c_language_table.h"

#include <cstdint>
#include <string>
#include <vector>

class c_language_tables {
public:
  // What a number that no table holds reads.
  static constexpr char not_found[] = "Text not found";

  void assign(std::vector<c_language_table> tables) { m_tables = std::move(tables); }
  void free_tables() { m_tables.clear(); }
  size_t size() const { return m_tables.size(); }

  // The first table whose range holds the number answers; none: not_found.
  std::string text(int32_t number) const;

  // The language of the texts from their text 0: 1 English, 2 German, 3 Spanish,
  // 4 Portuguese, 5 Czech, 6 Slovak, 0 for anything else.
  int32_t language() const;

private:
  const c_language_table* table_of(int32_t number) const;

  std::vector<c_language_table> m_tables;
};
