/*
 * Lays a record structure over table_lines: the constructor consumes and checks the header, after
 * which next delivers records of the same width. Errors go through fail to m_lines, which adds
 * file and line.
 */
#include "tools/textgen/csv_reader.h"

#include <charconv>
#include <stdexcept>

namespace textgen {
csv_reader::csv_reader(const std::filesystem::path& path, const std::vector<std::string>& header)
    : m_lines(path), m_columns(header.size()) {
  std::vector<std::string> fields;
  // A file without any record fails here like one with a wrong header; names and order must match
  // exactly.
  if (!next_record(fields) || fields != header) {
    std::string expected;
    for (const std::string& name : header)
      expected += (expected.empty() ? "" : ",") + name;
    fail("the first line must be the header " + expected);
  }
}

bool csv_reader::next(std::vector<std::string>& fields) {
  if (!next_record(fields))
    return false;
  if (fields.size() != m_columns)
    fail("expected " + std::to_string(m_columns) + " fields, found " + std::to_string(fields.size()));
  return true;
}

bool csv_reader::next_record(std::vector<std::string>& fields) {
  std::string line;
  if (!m_lines.next(line))
    return false;
  fields = m_lines.split_csv(line);
  return true;
}

void csv_reader::fail(const std::string& message) const { m_lines.fail(message); }

int32_t csv_reader::number(const std::string& field, int32_t min, int32_t max) const {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  // Trailing characters, blanks and a plus sign are refused. A value too large for int32_t is also
  // reported as not a number, before the range is looked at.
  if (error != std::errc() || end != field.data() + field.size())
    fail("not a number: '" + field + "'");
  if (value < min || value > max)
    fail("'" + field + "' lies outside " + std::to_string(min) + ".." + std::to_string(max));
  return value;
}

} // namespace textgen
