/*
 * Turns lines of a text table into fields and fields into checked numbers. next supplies a row,
 * expect_fields confirms its length, and number converts single fields. Failures go through fail,
 * so errors carry the position held by m_lines.
 */
#include "tools/profilegen/table_file.h"

#include <sstream>
#include <stdexcept>

namespace profilegen {
namespace {

std::vector<std::string> split_words(const std::string& line) {
  std::vector<std::string> fields;
  // Without a '#', find returns npos and substr keeps the whole line.
  std::stringstream in(line.substr(0, line.find('#')));
  std::string word;
  while (in >> word)
    fields.push_back(word);
  return fields;
}

} // namespace

TableFile::TableFile(const std::filesystem::path& path, char separator)
    : m_lines(path), m_separator(separator) {}

bool TableFile::next(std::vector<std::string>& fields) {
  std::string text;
  while (m_lines.next(text)) {
    // A row that yields no fields, such as a comment line, is passed over, so callers can read
    // fields[0] after true.
    fields = m_separator == ',' ? m_lines.split_csv(text) : split_words(text);
    if (!fields.empty())
      return true;
  }
  return false;
}

void TableFile::fail(const std::string& message) const { m_lines.fail(message); }

int64_t TableFile::number(const std::string& field, int64_t min, int64_t max) const {
  const bool negative = !field.empty() && field[0] == '-';
  const std::string digits = negative ? field.substr(1) : field;
  // Needs a digit after the prefix; a bare "0x" is read as decimal and fails at the 'x'.
  const bool hex = digits.size() > 2 && (digits.compare(0, 2, "0x") == 0 || digits.compare(0, 2, "0X") == 0);
  const std::string body = hex ? digits.substr(2) : digits;
  if (body.empty() || body.size() > 16)
    fail("not a number: '" + field + "'");
  int64_t value = 0;
  for (char c : body) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (hex && c >= 'a' && c <= 'f')
      digit = c - 'a' + 10;
    else if (hex && c >= 'A' && c <= 'F')
      digit = c - 'A' + 10;
    if (digit < 0)
      fail("not a number: '" + field + "'");
    value = value * (hex ? 16 : 10) + digit;
    // Checking after each digit keeps the next multiplication by 16 far below the int64_t limit.
    if (value > (int64_t(1) << 40))
      fail("number out of range: '" + field + "'");
  }
  if (negative)
    value = -value;
  if (value < min || value > max)
    fail("'" + field + "' lies outside " + std::to_string(min) + ".." + std::to_string(max));
  return value;
}

void TableFile::expect_fields(const std::vector<std::string>& fields, size_t min, size_t max) const {
  if (fields.size() < min || fields.size() > max)
    fail("expected " + std::to_string(min) + (min == max ? "" : " to " + std::to_string(max)) +
         " fields, found " + std::to_string(fields.size()));
}

} // namespace profilegen
