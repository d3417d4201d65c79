#include "platform/text/cp1252.h"

#include <array>
#include <cstdint>

namespace zov {
namespace {

// Code points of the bytes 0x80..0x9F; every other byte is its own code point.
constexpr std::array<char16_t, 32> HighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 80..87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F, // 88..8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90..97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178, // 98..9F
};

constexpr char Unmappable = '?';
constexpr char32_t Invalid = 0xFFFFFFFF;

char32_t to_code_point(unsigned char byte) {
  return (byte >= 0x80 && byte <= 0x9F) ? HighControls[byte - 0x80] : byte;
}

char to_cp1252(char32_t cp) {
  if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
    return char(cp);
  for (size_t i = 0; i < HighControls.size(); ++i)
    if (HighControls[i] == cp)
      return char(0x80 + i);
  return Unmappable;
}

void append_utf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out += char(cp);
  } else if (cp < 0x800) {
    out += char(0xC0 | (cp >> 6));
    out += char(0x80 | (cp & 0x3F));
  } else {
    out += char(0xE0 | (cp >> 12));
    out += char(0x80 | ((cp >> 6) & 0x3F));
    out += char(0x80 | (cp & 0x3F));
  }
}

struct Lead {
  int continuation_count;
  unsigned char second_min, second_max; // the range of the second byte
};

// The well-formed byte sequences of UTF-8 by their first byte; nothing for a byte that
// cannot start one.
bool lead_of(unsigned char b, Lead& lead) {
  if (b >= 0xC2 && b <= 0xDF) lead = {1, 0x80, 0xBF};
  else if (b == 0xE0) lead = {2, 0xA0, 0xBF};
  else if (b == 0xED) lead = {2, 0x80, 0x9F}; // no surrogates
  else if (b >= 0xE1 && b <= 0xEF) lead = {2, 0x80, 0xBF};
  else if (b == 0xF0) lead = {3, 0x90, 0xBF};
  else if (b == 0xF4) lead = {3, 0x80, 0x8F}; // nothing above U+10FFFF
  else if (b >= 0xF1 && b <= 0xF3) lead = {3, 0x80, 0xBF};
  else return false;
  return true;
}

// Decodes the character at `pos` and advances past it; an ill-formed part is consumed as
// far as it went (at least one byte) and gives Invalid.
char32_t decode_utf8(std::string_view s, size_t& pos) {
  const auto first = static_cast<unsigned char>(s[pos++]);
  if (first < 0x80)
    return first;
  Lead lead;
  if (!lead_of(first, lead))
    return Invalid;
  char32_t cp = first & (0x3F >> lead.continuation_count);
  for (int i = 0; i < lead.continuation_count; ++i) {
    if (pos >= s.size())
      return Invalid;
    const auto b = static_cast<unsigned char>(s[pos]);
    const unsigned char lo = i == 0 ? lead.second_min : 0x80;
    const unsigned char hi = i == 0 ? lead.second_max : 0xBF;
    if (b < lo || b > hi)
      return Invalid;
    cp = (cp << 6) | (b & 0x3F);
    ++pos;
  }
  return cp;
}

} // namespace

std::string cp1252_to_utf8(std::string_view cp1252) {
  std::string out;
  out.reserve(cp1252.size());
  for (char c : cp1252)
    append_utf8(out, to_code_point(static_cast<unsigned char>(c)));
  return out;
}

std::string utf8_to_cp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (size_t pos = 0; pos < utf8.size();) {
    const char32_t cp = decode_utf8(utf8, pos);
    out += cp == Invalid ? Unmappable : to_cp1252(cp);
  }
  return out;
}

} // namespace zov
