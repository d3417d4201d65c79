/*
 * Reads a text file line by line, drops blank and comment lines, and splits a line into
 * comma-separated fields on request. next counts each line it reads, skipped ones included, so
 * that fail can name the current position. split_csv therefore belongs right after the next call
 * that delivered its line.
 */
#include "tools/tables/table_lines.h"

#include <stdexcept>

namespace tables {
namespace {

// The carriage return counts as a blank, so files with CR LF line ends read like those with LF.
constexpr char blanks[] = " \t\r";

} // namespace

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

table_lines::table_lines(const std::filesystem::path& path) : m_path(path), m_in(path) {
  if (!m_in)
    throw std::runtime_error(path.string() + ": cannot be opened");
}

bool table_lines::next(std::string& line) {
  std::string read;
  while (std::getline(m_in, read)) {
    ++m_line;
    // The caller's string is overwritten by skipped lines too, so it is meaningful only when true
    // is returned.
    line = trim(read);
    if (!line.empty() && line[0] != '#')
      return true;
  }
  return false;
}

std::vector<std::string> table_lines::split_csv(const std::string& line) const {
  std::vector<std::string> fields;
  size_t at = 0;
  for (;;) {
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
      ++at;
    std::string field;
    if (at < line.size() && line[at] == '"') {
      for (++at;; ++at) {
        if (at >= line.size())
          fail("a quoted field is not closed");
        // Of a doubled quote one is kept: this steps onto the second and the loop's own ++at
        // passes it.
        if (line[at] == '"' && at + 1 < line.size() && line[at + 1] == '"')
          field += line[at++];
        else if (line[at] == '"')
          break;
        else
          field += line[at];
      }
      // npos means that nothing but blanks follows, which ends the line.
      at = line.find_first_not_of(blanks, at + 1);
      if (at != std::string::npos && line[at] != ',')
        fail("text follows a quoted field");
    } else {
      const size_t end = line.find(',', at);
      field = trim(line.substr(at, end == std::string::npos ? std::string::npos : end - at));
      at = end;
    }
    fields.push_back(field);
    if (at == std::string::npos)
      return fields;
    // A comma at the end leaves `at` at line.size(), and the next round adds an empty field: "4,"
    // gives two.
    ++at; // behind the comma
  }
}

void table_lines::fail(const std::string& message) const {
  throw std::runtime_error(m_path.string() + ":" + std::to_string(m_line) + ": " + message);
}

} // namespace tables
