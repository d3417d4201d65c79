/*
 * Finds a profile's text tables by a linear search of the generated list; ids must match exactly,
 * so "T_3.0" does not find "T_3.00".
 */
#include "offline/texts/par_text_tables.h"

#include <algorithm>

// Defined in the source that tools/textgen generates.
std::span<const par_text_tables* const> generated_text_tables();

std::span<const par_text_tables* const> all_text_tables() {
  return generated_text_tables();
}

const par_text_tables* find_text_tables(std::string_view profile_id) {
  const auto all = all_text_tables();
  const auto it = std::find_if(all.begin(), all.end(),
                               [profile_id](const par_text_tables* tables) { return tables->profile_id == profile_id; });
  // No match gives null; of equal ids the first wins.
  return it == all.end() ? nullptr : *it;
}
