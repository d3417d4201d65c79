#include "tools/textgen/csv_reader.h"

#include <charconv>
#include <stdexcept>

namespace textgen {
namespace {

constexpr char blanks[] = " \t\r";

std::string trim(const std::string& text) {
  const auto first = text.find_first_not_of(blanks);
  if (first == std::string::npos)
    return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

} // namespace

csv_reader::csv_reader(const std::filesystem::path& path, const std::vector<std::string>& header)
    : m_path(path), m_in(path), m_columns(header.size()) {
  if (!m_in)
    throw std::runtime_error(path.string() + ": cannot be opened");
  std::vector<std::string> fields;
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
  while (std::getline(m_in, line)) {
    ++m_line;
    const std::string text = trim(line);
    if (text.empty() || text[0] == '#')
      continue;
    fields = split(text);
    return true;
  }
  return false;
}

std::vector<std::string> csv_reader::split(const std::string& line) const {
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
        if (line[at] == '"' && at + 1 < line.size() && line[at + 1] == '"')
          field += line[at++];
        else if (line[at] == '"')
          break;
        else
          field += line[at];
      }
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
    ++at; // behind the comma
  }
}

void csv_reader::fail(const std::string& message) const {
  throw std::runtime_error(m_path.string() + ":" + std::to_string(m_line) + ": " + message);
}

int32_t csv_reader::number(const std::string& field, int32_t min, int32_t max) const {
  int32_t value = 0;
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
  if (error != std::errc() || end != field.data() + field.size())
    fail("not a number: '" + field + "'");
  if (value < min || value > max)
    fail("'" + field + "' lies outside " + std::to_string(min) + ".." + std::to_string(max));
  return value;
}

} // namespace textgen
