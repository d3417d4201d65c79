#pragma once
// Line-by-line reading of the profile's text tables, with file and line in every error.

#include "tools/tables/table_lines.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace profilegen {

class TableFile {
public:
  // separator ',' reads CSV rows (tables::table_lines::split_csv, with quotes); ' ' splits
  // on any whitespace. Lines whose first
  // non-blank character is '#' are skipped; with whitespace splitting, so is anything
  // from a '#' on.
  TableFile(const std::filesystem::path& path, char separator);

  // The next row's fields; false at the end of the file.
  bool next(std::vector<std::string>& fields);

  // Throws std::runtime_error naming the file and the current line.
  [[noreturn]] void fail(const std::string& message) const;

  // A field as a number (decimal, or hexadecimal with 0x), checked against min..max.
  int64_t number(const std::string& field, int64_t min, int64_t max) const;

  // Fails unless the row has between min and max fields.
  void expect_fields(const std::vector<std::string>& fields, size_t min, size_t max) const;

private:
  tables::table_lines m_lines;
  char m_separator;
};

} // namespace profilegen
