#pragma once
// Reading the text sources: comma-separated records, one per line. A field may be enclosed
// in double quotes, which keeps its blanks and commas ("" stands for one quote); an
// unquoted field loses its leading and trailing blanks. Blank lines and lines whose first
// non-blank character is '#' are skipped. The first record must be the expected header.

#include "tools/tables/table_lines.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace textgen {

class csv_reader {
public:
  // Opens the file and reads its header, which must equal `header`. Throws
  // std::runtime_error naming the file (and line) on failure.
  csv_reader(const std::filesystem::path& path, const std::vector<std::string>& header);

  // The next record, which must have as many fields as the header; false at the end.
  bool next(std::vector<std::string>& fields);

  // Throws std::runtime_error naming the file and the current line.
  [[noreturn]] void fail(const std::string& message) const;

  // A field as a decimal number within min..max.
  int32_t number(const std::string& field, int32_t min, int32_t max) const;

private:
  bool next_record(std::vector<std::string>& fields);

  tables::table_lines m_lines;
  size_t m_columns;
};

} // namespace textgen
