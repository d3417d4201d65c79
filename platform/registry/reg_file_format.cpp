/*
 * Converts between a registry tree and its regedit text, in both directions. For reading,
 * RegFileParser takes lines from LineReader, tracks the current key and adds each value to it; a
 * line that fails is reported with its number and parsing goes on. For writing, append_key walks
 * the tree depth first and append_value picks the text form of each value. The two halves depend
 * on each other: escapes, type prefixes and continuation lines that the writer produces must stay
 * readable by the parser.
 */
#include "platform/registry/reg_file_format.h"

#include "platform/registry/registry.h"
#include "platform/text/cp1252.h"

#include <algorithm>
#include <cstdio>

namespace zov {
namespace {

// Room for the hex text of the largest value (three characters a byte) and its name.
constexpr size_t MaxLineLength = 4 * size_t{RegMaxValueSize};

std::string_view trim_left(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
    s.remove_prefix(1);
  return s;
}

std::string_view trim_right(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
    s.remove_suffix(1);
  return s;
}

std::string_view trim(std::string_view s) { return trim_left(trim_right(s)); }

int hex_digit(char c) {
  if (c >= '0' && c <= '9')
    return c - '0';
  if (c >= 'a' && c <= 'f')
    return c - 'a' + 10;
  if (c >= 'A' && c <= 'F')
    return c - 'A' + 10;
  return -1;
}

// A number of 1 to 8 hex digits.
bool parse_hex32(std::string_view digits, uint32_t& number) {
  // Eight digits of four bits fill the 32 bits exactly, so the shift below cannot push a digit
  // out. On failure number may hold a partial result.
  if (digits.empty() || digits.size() > 8)
    return false;
  number = 0;
  for (char c : digits) {
    const int d = hex_digit(c);
    if (d < 0)
      return false;
    number = (number << 4) | uint32_t(d);
  }
  return true;
}

// Windows-1252 bytes of UTF-8 file text; false when the text has no exact such form.
bool decode_text(std::string_view utf8, std::string& bytes) {
  bytes = utf8_to_cp1252(utf8);
  // Converting back exposes any character that the first conversion could not keep, so such text
  // is refused instead of being stored altered.
  return cp1252_to_utf8(bytes) == utf8;
}

// Hands out lines as views into the caller's text, without the line feed or one carriage return
// before it. The text must outlive the reader and the views.
class LineReader {
public:
  explicit LineReader(std::string_view text) : m_text(text) {}

  bool next(std::string_view& line) {
    if (!peek(line))
      return false;
    // A last line without a line feed sets m_pos to size + 1, which ends the reading. For "ab\ncd"
    // m_pos goes 0, 3, 6; a line feed at the very end adds no empty line.
    m_pos = std::min(m_text.find('\n', m_pos), m_text.size()) + 1;
    ++m_number;
    return true;
  }
  // The next line, which stays to be read.
  bool peek(std::string_view& line) const {
    if (m_pos >= m_text.size())
      return false;
    const size_t end = std::min(m_text.find('\n', m_pos), m_text.size());
    line = m_text.substr(m_pos, end - m_pos);
    if (!line.empty() && line.back() == '\r')
      line.remove_suffix(1);
    return true;
  }
  // The number of the line last taken by next, counted from 1; peek leaves it unchanged.
  int number() const { return m_number; }

private:
  std::string_view m_text;
  size_t m_pos = 0;
  int m_number = 0;
};

// Holds the state of one parse. run moves m_content out, so each text needs a new parser.
class RegFileParser {
public:
  RegFileParser(std::string_view text, std::string_view root_name) : m_lines(text), m_root_name(root_name) {}

  RegFileContent run();

private:
  void parse_line(std::string_view line);
  void parse_key_line(std::string_view line);
  void parse_value_line(std::string_view line);
  bool read_quoted(std::string_view& rest, std::string& bytes);
  bool read_data(std::string_view data, RegValue& value);
  bool read_text(std::string_view data, RegValue& value);
  bool read_dword(std::string_view digits, RegValue& value);
  bool read_hex(std::string_view first_line, RegValue& value);
  bool join_continued(std::string_view first_line, std::string& joined);
  // Lets a reader write "return failed(...)". The reason waits in m_reason until parse_value_line
  // reports it with the line number where the value began.
  bool failed(StoreText reason) {
    m_reason = std::move(reason);
    return false;
  }
  void report(int line, StoreText reason) { m_content.errors.push_back({line, std::move(reason)}); }

  LineReader m_lines;
  std::string_view m_root_name;
  RegFileContent m_content;
  // Points into the tree of m_content.root; null before the first key line and after one that
  // failed.
  RegKeyNode* m_key = nullptr;
  // Tells apart the two causes of a null m_key, so that a value without a key gets the fitting
  // message.
  bool m_key_line_failed = false;
  bool m_header_seen = false;
  StoreText m_reason;
};

RegFileContent RegFileParser::run() {
  m_content.root = std::make_unique<RegKeyNode>(std::string(m_root_name));
  std::string_view line;
  bool first = true;
  while (m_lines.next(line)) {
    if (first && line.starts_with("\xEF\xBB\xBF"))
      line.remove_prefix(3); // byte order mark of an editor
    first = false;
    parse_line(line);
  }
  return std::move(m_content);
}

void RegFileParser::parse_line(std::string_view line) {
  if (line.size() > MaxLineLength) {
    report(m_lines.number(), StoreText(StoreTextId::LineTooLong, {std::to_string(MaxLineLength)}));
    // Looks at the first 16 characters only, so a '[' after up to 15 blanks still counts as a key
    // line.
    if (trim_left(line.substr(0, 16)).starts_with('[')) {
      m_key = nullptr; // the values below belong to a key that could not be read
      m_key_line_failed = true;
    }
    return;
  }
  line = trim(line);
  if (line.empty() || line.front() == ';')
    return;
  // The first line that is neither empty nor a comment must be the header. If it is not, that is
  // reported once and the line is still parsed, so a file lacking only its header keeps its keys
  // and values.
  if (!m_header_seen) {
    m_header_seen = true;
    if (line == RegFileHeader)
      return;
    report(m_lines.number(), StoreText(StoreTextId::HeaderMissing, {std::string(RegFileHeader)}));
  }
  if (line.front() == '[')
    parse_key_line(line);
  else
    parse_value_line(line);
}

void RegFileParser::parse_key_line(std::string_view line) {
  const int number = m_lines.number();
  // The key counts as failed until the last step succeeds. Each early return thus leaves m_key
  // null, and the values that follow are reported instead of landing in the previous key.
  m_key = nullptr;
  m_key_line_failed = true;
  // A lone "[" is refused here too, so at least two characters remain for the size() - 2 below.
  if (line.back() != ']')
    return report(number, StoreTextId::KeyLineUnclosed);
  line = line.substr(1, line.size() - 2);
  if (line.starts_with('-'))
    return report(number, StoreTextId::KeyDeletion);
  std::string path;
  if (!decode_text(line, path))
    return report(number, StoreTextId::KeyNameNot1252);

  // Splits at each backslash: HKEY_CURRENT_USER\Software\ZOV gives three names. There is at least
  // one name, even for an empty path, and a doubled or trailing backslash gives an empty name,
  // which the length check refuses.
  std::vector<std::string> names;
  for (size_t start = 0;;) {
    const size_t end = std::min(path.find('\\', start), path.size());
    names.push_back(path.substr(start, end - start));
    if (end == path.size())
      break;
    start = end + 1;
  }
  if (!reg_names_equal(names.front(), m_root_name))
    return report(number, StoreText(StoreTextId::KeyOutsideRoot, {std::string(m_root_name)}));
  names.erase(names.begin());
  if (names.size() > RegMaxKeyDepth)
    return report(number, StoreText(StoreTextId::KeysTooDeep, {std::to_string(RegMaxKeyDepth)}));
  // All names are checked before the first add_subkey, so a refused line leaves no half-built
  // branch in the tree.
  for (const std::string& name : names)
    if (name.empty() || name.size() > RegMaxKeyNameLength)
      return report(number, StoreText(StoreTextId::KeyNameLength, {std::to_string(RegMaxKeyNameLength)}));

  RegKeyNode* key = m_content.root.get();
  for (const std::string& name : names)
    key = &key->add_subkey(name);
  m_key = key;
  m_key_line_failed = false;
}

void RegFileParser::parse_value_line(std::string_view line) {
  // Taken before read_data, which may move the reader on through continuation lines; errors then
  // name the line where the value starts.
  const int number = m_lines.number();
  std::string name;
  // The default value keeps the empty name.
  if (line.front() == '@') {
    line.remove_prefix(1);
  } else if (line.front() != '"') {
    return report(number, StoreTextId::ValueLineStart);
  } else if (!read_quoted(line, name)) {
    return report(number, m_reason);
  }
  line = trim_left(line);
  if (!line.starts_with('='))
    return report(number, StoreTextId::EqualsMissing);
  RegValue value;
  const bool read = read_data(trim_left(line.substr(1)), value); // may take continuation lines
  if (!read)
    return report(number, m_reason);
  // Checked only after the data was read, so that the continuation lines of a value without a key
  // are consumed with it and not parsed as values of their own.
  if (!m_key)
    return report(number, m_key_line_failed ? StoreTextId::ValueOfFailedKey : StoreTextId::ValueBeforeKey);
  if (name.size() > RegMaxValueNameLength)
    return report(number, StoreText(StoreTextId::ValueNameTooLong, {std::to_string(RegMaxValueNameLength)}));
  m_key->set_value(name, value.type, std::move(value.data));
}

// A quoted text with \\ and \" escaped, at the start of rest; rest moves past it.
bool RegFileParser::read_quoted(std::string_view& rest, std::string& bytes) {
  std::string text;
  // Starts at 1 because the caller has seen the opening quote at 0. Scanning UTF-8 by bytes works,
  // as no byte of a multi-byte character equals a quote or backslash. From "a\"b"=1 it takes a"b
  // and leaves =1 in rest.
  for (size_t i = 1; i < rest.size(); ++i) {
    const char c = rest[i];
    if (c == '"') {
      rest.remove_prefix(i + 1);
      return decode_text(text, bytes) || failed(StoreTextId::TextNot1252);
    }
    if (c == '\\') {
      if (i + 1 == rest.size() || (rest[i + 1] != '\\' && rest[i + 1] != '"'))
        return failed(StoreTextId::BackslashUnescaped);
      ++i;
    }
    text += rest[i];
  }
  return failed(StoreTextId::ClosingQuoteMissing);
}

bool RegFileParser::read_data(std::string_view data, RegValue& value) {
  if (data.starts_with('"'))
    return read_text(data, value);
  if (data.starts_with("dword:"))
    return read_dword(trim(data.substr(6)), value);
  if (data.starts_with("hex"))
    return read_hex(data, value);
  if (data == "-")
    return failed(StoreTextId::ValueDeletion);
  return failed(StoreTextId::UnknownValueForm);
}

bool RegFileParser::read_text(std::string_view data, RegValue& value) {
  std::string bytes;
  if (!read_quoted(data, bytes))
    return false;
  if (!trim(data).empty())
    return failed(StoreTextId::TextAfterQuote);
  // Equality is refused as well, because the terminating zero added below needs one byte more.
  if (bytes.size() >= RegMaxValueSize)
    return failed(StoreText(StoreTextId::ValueTooLarge, {std::to_string(RegMaxValueSize)}));
  value.type = REG_SZ;
  value.data.assign(bytes.begin(), bytes.end());
  value.data.push_back(0);
  return true;
}

bool RegFileParser::read_dword(std::string_view digits, RegValue& value) {
  uint32_t number = 0;
  if (!parse_hex32(digits, number))
    return failed(StoreTextId::DwordDigits);
  value.type = REG_DWORD;
  // Stored little-endian whatever the host: 0000025e becomes 5e 02 00 00.
  value.data = {uint8_t(number), uint8_t(number >> 8), uint8_t(number >> 16), uint8_t(number >> 24)};
  return true;
}

// hex:01,02 or hex(7):01,02, continued over lines ending in '\'.
bool RegFileParser::read_hex(std::string_view first_line, RegValue& value) {
  std::string joined;
  if (!join_continued(first_line, joined))
    return false;
  std::string_view text = joined;
  // Drops "hex", which read_data has matched; the colon or a type in brackets comes next.
  text.remove_prefix(3);
  value.type = REG_BINARY;
  if (text.starts_with('(')) {
    const size_t close = text.find(')');
    if (close == std::string_view::npos || !parse_hex32(text.substr(1, close - 1), value.type))
      return failed(StoreTextId::HexTypeDigits);
    text.remove_prefix(close + 1);
  }
  if (!text.starts_with(':'))
    return failed(StoreTextId::HexColonMissing);
  text = trim(text.substr(1));
  // One trailing comma is allowed. An empty item elsewhere, as in 01,,02, fails in parse_hex32,
  // while an empty list gives a value without data.
  if (!text.empty() && text.back() == ',')
    text.remove_suffix(1);
  while (!text.empty()) {
    const size_t comma = std::min(text.find(','), text.size());
    uint32_t byte = 0;
    const std::string_view digits = trim(text.substr(0, comma));
    // The length needs its own check because parse_hex32 accepts up to eight digits, and the cast
    // to uint8_t would cut them.
    if (digits.size() > 2 || !parse_hex32(digits, byte))
      return failed(StoreText(StoreTextId::BadHexByte, {std::string(digits.substr(0, 8))}));
    if (value.data.size() == RegMaxValueSize)
      return failed(StoreText(StoreTextId::ValueTooLarge, {std::to_string(RegMaxValueSize)}));
    value.data.push_back(uint8_t(byte));
    // The last item has no comma, so comma equals size() and comma + 1 must be limited to it.
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return true;
}

// A continuation never takes a key line: a value whose continuation line is missing is
// damaged, and the key line after it still opens its key.
bool RegFileParser::join_continued(std::string_view first_line, std::string& joined) {
  bool too_long = false;
  std::string_view part = trim_right(first_line);
  for (;;) {
    const bool continued = !part.empty() && part.back() == '\\';
    if (continued)
      part.remove_suffix(1);
    // Past the limit the text is no longer collected, but the loop goes on taking lines, so the
    // rest of the value is not parsed as separate lines.
    if (joined.size() + part.size() <= MaxLineLength)
      joined.append(part);
    else
      too_long = true;
    // peek leaves a key line unread for run. A trailing backslash at the end of the file simply
    // ends the value.
    if (!continued || !m_lines.peek(part))
      break;
    if (trim_left(part).starts_with('['))
      return failed(StoreTextId::ContinuedIntoKeyLine);
    m_lines.next(part);
    part = trim(part);
  }
  return !too_long || failed(StoreText(StoreTextId::ValueLineTooLong, {std::to_string(MaxLineLength)}));
}

// Writing

std::string quote_text(std::string_view bytes) {
  std::string out = "\"";
  for (char c : cp1252_to_utf8(bytes)) {
    if (c == '\\' || c == '"')
      out += '\\';
    out += c;
  }
  out += '"';
  return out;
}

// A REG_SZ that reads back exactly from "text": one line, one terminating zero.
bool is_plain_text(const RegValue& value) {
  if (value.type != REG_SZ || value.data.empty() || value.data.back() != 0)
    return false;
  // The range stops before the final zero, so a second zero, a line break or a tab makes the value
  // go out as hex.
  return std::none_of(value.data.begin(), value.data.end() - 1, [](uint8_t b) { return b < 0x20; });
}

// line_start is the offset in out where the current line begins, so the name and prefix already
// written count towards the line length.
void append_hex(std::string& out, size_t line_start, const std::vector<uint8_t>& data) {
  static constexpr char digits[] = "0123456789abcdef";
  for (size_t i = 0; i < data.size(); ++i) {
    out += digits[data[i] >> 4];
    out += digits[data[i] & 0xF];
    if (i + 1 == data.size())
      break;
    out += ',';
    // Breaks come only after a comma, so no byte is split. Continuation lines begin with two
    // counted blanks: 2 + 25 * 3 = 77 is the first length to reach 76, giving 25 bytes a line
    // before the backslash.
    if (out.size() - line_start >= 76) {
      out += "\\\n  ";
      line_start = out.size() - 2;
    }
  }
}

void append_value(std::string& out, const RegValue& value) {
  const size_t line_start = out.size();
  out += value.name.empty() ? std::string("@") : quote_text(value.name);
  out += '=';
  if (is_plain_text(value)) {
    out += quote_text(std::string_view(reinterpret_cast<const char*>(value.data.data()), value.data.size() - 1));
  } else if (value.type == REG_DWORD && value.data.size() == 4) {
    char text[16];
    const auto& d = value.data;
    // d[3] is widened to uint32_t first, since a byte of 0x80 or more shifted by 24 does not fit
    // in an int.
    std::snprintf(text, sizeof text, "dword:%08x", unsigned(d[0] | d[1] << 8 | d[2] << 16 | uint32_t(d[3]) << 24));
    out += text;
  } else {
    char prefix[20];
    if (value.type == REG_BINARY)
      std::snprintf(prefix, sizeof prefix, "hex:");
    else
      std::snprintf(prefix, sizeof prefix, "hex(%x):", unsigned(value.type));
    out += prefix;
    append_hex(out, line_start, value.data);
  }
  out += '\n';
}

void append_key(std::string& out, const RegKeyNode& key, const std::string& path, bool is_root) {
  // A root without values gets no line of its own. Every other key gets one even when empty, as
  // nothing else would record a key without values or subkeys.
  if (!is_root || !key.values().empty()) {
    out += "\n[" + cp1252_to_utf8(path) + "]\n";
    for (const RegValue& value : key.values())
      append_value(out, value);
  }
  // Builds the path from the subkey's own name, not from the folded name it is listed under, so
  // its spelling is kept.
  for (const auto& [folded_name, subkey] : key.subkeys())
    append_key(out, *subkey, path + '\\' + subkey->name(), false);
}

} // namespace

RegFileContent parse_reg_file(std::string_view text, std::string_view root_name) {
  return RegFileParser(text, root_name).run();
}

std::string format_reg_file(const RegKeyNode& root) {
  // The header has to come first, since parse_line reports any other opening line.
  std::string out(RegFileHeader);
  out += '\n';
  append_key(out, root, root.name(), true);
  out += '\n';
  return out;
}

} // namespace zov
