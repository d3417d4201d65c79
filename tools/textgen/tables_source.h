#pragma once
// The C++ source of the text tables of every profile with texts: one table set per profile
// and the list generated_text_tables() that find_text_tables() searches
// (offline/texts/par_text_tables.h).

#include "offline/texts/par_text_tables.h"

#include <ostream>
#include <span>

namespace textgen {

void write_tables_source(std::ostream& out, std::span<const par_text_tables> tables);

} // namespace textgen
