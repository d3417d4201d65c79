#pragma once
// The plug-in's string table in German, read from its source data/language/Halvane_DLL.tsv
// (the directory comes from the build as ZOV_LANGUAGE_DATA_DIR), as a resource set for tests
// that check the texts a person sees.

#include "platform/core/tests/string_table_port.h"
#include "tools/stringgen/string_source.h"

#include <gtest/gtest.h>

#include <string>

namespace plugin_test {

inline zov::test_support::StringTableSet german_plugin_strings() {
  const zov::stringgen::StringSource source =
      zov::stringgen::read_string_source(std::string(ZOV_LANGUAGE_DATA_DIR) + "/Halvane_DLL.tsv");
  for (const std::string& error : source.errors)
    ADD_FAILURE() << "Halvane_DLL.tsv: " << error;
  zov::test_support::StringTableSet table;
  for (const zov::stringgen::StringRow& row : source.rows)
    table.strings[row.id] = row.german;
  return table;
}

} // namespace plugin_test
