#pragma once
// The C++ source of a module's text tables (module_text_tables(), par_text_tables.h).

#include "offline/texts/par_text_tables.h"

#include <ostream>

namespace textgen {

void write_tables_source(std::ostream& out, const par_text_tables& tables);

} // namespace textgen
