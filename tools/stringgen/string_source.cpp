/*
 * Turns tab-separated text into checked string rows, collecting faults as messages instead of
 * stopping at the first faulty line. parse_string_source cuts the text into lines and hands those
 * that are neither empty nor comments to a Checker, which carries the growing result and the ids
 * seen so far. finish sorts and moves that result out, so it has to be the last call on a Checker.
 * read_string_source loads a file and takes the same path. A faulty text does not keep its row out
 * of the result, so callers must look at ok() before they use the rows.
 */
#include "tools/stringgen/string_source.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <map>
#include <sstream>

namespace zov::stringgen {
namespace {

constexpr std::string_view Flags = "-+ #0";
constexpr std::string_view Conversions = "diouxXeEfFgGaAcspn";
// The first match wins in conversion_end, so "hh" must stand before "h" and "ll" before "l". With
// "h" first, "%hhd" would stop at its second 'h' and count as no conversion.
constexpr std::string_view LengthModifiers[] = {"hh", "ll", "I64", "h", "l", "L", "z", "j", "t"};

struct Columns {
  std::string_view id;
  std::string_view german;
  std::string_view english;
};

// Needs exactly two tabs; empty columns pass here and are refused by the later checks. The result
// points into `line`, which must outlive it.
std::optional<Columns> split_columns(std::string_view line) {
  const std::size_t first = line.find('\t');
  if (first == std::string_view::npos)
    return std::nullopt;
  const std::size_t second = line.find('\t', first + 1);
  if (second == std::string_view::npos || line.find('\t', second + 1) != std::string_view::npos)
    return std::nullopt;
  return Columns{line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)};
}

std::optional<unsigned> parse_id(std::string_view text) {
  unsigned id = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
  // from_chars stops without an error at the first character that is no digit, so "12a" is caught
  // only by comparing the end. A minus sign and an overflowing number come back as errors.
  if (error != std::errc() || end != text.data() + text.size() || text.empty() || id == 0 || id > MaxStringId)
    return std::nullopt;
  return id;
}

// Width and precision are optional, so returning `at` unchanged is a normal result.
std::size_t skip_digits_or_star(std::string_view text, std::size_t at) {
  if (at < text.size() && text[at] == '*')
    return at + 1;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9')
    ++at;
  return at;
}

// The end of the conversion that begins at the '%' at `at`, or npos when it is none.
std::size_t conversion_end(std::string_view text, std::size_t at) {
  // Steps through flags, width, precision, length modifier and conversion letter in printf's
  // order. "%7.2lf" passes 7, then .2, then l, and ends behind the f, six characters after `at`.
  std::size_t i = at + 1;
  while (i < text.size() && Flags.find(text[i]) != std::string_view::npos)
    ++i;
  i = skip_digits_or_star(text, i);
  if (i < text.size() && text[i] == '.')
    i = skip_digits_or_star(text, i + 1);
  // i is at most text.size() here, as substr requires; at the very end the empty piece matches no
  // modifier.
  for (std::string_view modifier : LengthModifiers)
    if (text.substr(i, modifier.size()) == modifier) {
      i += modifier.size();
      break;
    }
  if (i < text.size() && Conversions.find(text[i]) != std::string_view::npos)
    return i + 1;
  return std::string_view::npos;
}

std::string join(const std::vector<std::string>& parts) {
  std::string joined;
  for (const std::string& part : parts)
    joined += (joined.empty() ? "" : " ") + part;
  return joined.empty() ? "none" : joined;
}

class Checker {
public:
  void row(int line_number, std::string_view line) {
    const auto columns = split_columns(line);
    if (!columns)
      return error(line_number, "expected the id, the German and the English text separated by one tab each");
    const auto id = parse_id(columns->id);
    if (!id)
      return error(line_number, "the id must be a number from 1 to " + std::to_string(MaxStringId));
    // Both texts are checked before the duplicate test, so one line can report several faults.
    StringRow row{*id, text(line_number, columns->german, "German"), text(line_number, columns->english, "English"),
                  line_number};
    // emplace leaves an existing entry alone, so `it` still holds the line that gave the id first.
    // The later row is dropped.
    if (const auto [it, added] = m_lines.emplace(*id, line_number); !added)
      return error(line_number, "id " + std::to_string(*id) + " is given already in line " + std::to_string(it->second));
    compare_placeholders(row);
    m_source.rows.push_back(std::move(row));
  }

  StringSource finish() {
    // The ids are unique by now, so the unstable sort still gives one definite order.
    std::sort(m_source.rows.begin(), m_source.rows.end(),
              [](const StringRow& a, const StringRow& b) { return a.id < b.id; });
    return std::move(m_source);
  }

  void error(int line_number, const std::string& message) {
    m_source.errors.push_back("line " + std::to_string(line_number) + ": " + message);
  }

private:
  // Reports at most one fault per text. The length is measured after unescaping, so an escape
  // counts as one byte. A text with an unknown escape becomes empty.
  std::string text(int line_number, std::string_view escaped, const char* language) {
    const auto plain = unescape(escaped);
    if (!plain)
      error(line_number, std::string("the ") + language + " text has an unknown escape (only \\n, \\t and \\\\)");
    else if (plain->empty())
      error(line_number, std::string("no ") + language + " text");
    else if (plain->size() > MaxTextBytes)
      error(line_number, std::string("the ") + language + " text is longer than " + std::to_string(MaxTextBytes) +
                             " bytes");
    else if (!is_valid_utf8(*plain))
      error(line_number, std::string("the ") + language + " text is no valid UTF-8");
    return plain.value_or(std::string());
  }

  void compare_placeholders(const StringRow& row) {
    const auto german = format_placeholders(row.german);
    const auto english = format_placeholders(row.english);
    // Number, order and spelling must all agree: "%02d" against "%d" is a difference.
    if (german != english)
      error(row.line, "id " + std::to_string(row.id) + ": the placeholders differ (German " + join(german) +
                          ", English " + join(english) + ")");
  }

  StringSource m_source;
  // The line in which each accepted id was first given.
  std::map<unsigned, int> m_lines;
};

} // namespace

StringSource parse_string_source(std::string_view text) {
  Checker checker;
  int line_number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Only the view moves on, so `line` stays valid. A last line without a newline consumes the
    // rest and ends the loop.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++line_number;
    // Must come before the test for an empty line, or a blank line ending in CR LF would reach the
    // checker. Other trailing blanks belong to the English text and stay.
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    if (line.empty() || line.front() == '#')
      continue;
    checker.row(line_number, line);
  }
  return checker.finish();
}

StringSource read_string_source(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    StringSource source;
    source.errors.push_back(path + ": cannot be read");
    return source;
  }
  std::ostringstream content;
  content << in.rdbuf();
  // The temporary string lives until the call returns, and the rows hold copies of their own.
  return parse_string_source(content.str());
}

std::vector<std::string> format_placeholders(std::string_view text) {
  std::vector<std::string> found;
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at)) {
    // Skips both signs, so that the second cannot begin a conversion. A blank is a flag, so "100%%
    // sicher" would otherwise yield "% s".
    if (at + 1 < text.size() && text[at + 1] == '%') {
      at += 2;
      continue;
    }
    const std::size_t end = conversion_end(text, at);
    // An invalid conversion is kept as '%' and the character behind it, or '%' alone at the end of
    // the text. Either way `at` moves on, so the loop ends.
    const std::size_t stop = end == std::string_view::npos ? std::min(text.size(), at + 2) : end;
    found.emplace_back(text.substr(at, stop - at));
    at = stop;
  }
  return found;
}

std::optional<std::string> unescape(std::string_view text) {
  std::string plain;
  plain.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      plain += text[i];
      continue;
    }
    // Steps to the character behind the backslash; a backslash at the very end has none and is
    // refused.
    if (++i == text.size())
      return std::nullopt;
    switch (text[i]) {
    case 'n': plain += '\n'; break;
    case 't': plain += '\t'; break;
    case '\\': plain += '\\'; break;
    default: return std::nullopt;
    }
  }
  return plain;
}

bool is_valid_utf8(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    // The leading bits give the sequence length; 0 marks a byte that cannot begin a sequence, such
    // as a continuation byte.
    std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > text.size())
      return false;
    // The shift leaves just the payload bits of the lead byte: 0x1F for two bytes, 0x0F for three,
    // 0x07 for four.
    std::uint32_t code = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80)
        return false;
      code = code << 6 | (next & 0x3F);
    }
    constexpr std::uint32_t Smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    // Refuses overlong forms, surrogates and values beyond Unicode. C0 AF decodes to 0x2F, which
    // is below the 0x80 that two bytes must reach.
    if (code < Smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
      return false;
    i += length;
  }
  return true;
}

} // namespace zov::stringgen
