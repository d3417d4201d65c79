/*
 * Checks the conversion between Windows-1252 bytes and UTF-8. The first two tests run it in both
 * directions; the last two run only the way back to bytes, where a character may have no byte or
 * the input may be broken. There the number of question marks matters as much as their presence.
 */
#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

TEST(Cp1252, EveryByteSurvivesTheRoundTrip) {
  std::string all;
  for (int b = 0; b < 256; ++b) {
    const std::string one(1, char(b));
    EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(one)), one) << "byte 0x" << std::hex << b;
    all += char(b);
  }
  EXPECT_EQ(utf8_to_cp1252(cp1252_to_utf8(all)), all);
}

// Rows are compared in both directions, so a row must be a one-to-one pair. Literals such as
// "\xFC" "cksetzung" are split because a hex escape swallows following hex digits, and 'c' is one.
// The row with a zero byte gives its length, or the string would end after "a".
TEST(Cp1252, MapsToTheUnicodeCharacters) {
  struct Case { std::string cp1252, utf8; };
  const Case cases[] = {
      {"A", "A"},
      {"\x80", "\u20AC"},                    // euro sign
      {"\x8A\x9A", "\u0160\u0161"},          // S and s with caron
      {"\x93Text\x94", "\u201CText\u201D"},  // curly quotes
      {"\x99", "\u2122"},                    // trade mark
      {"\x9F", "\u0178"},                    // Y with diaeresis
      {"\x81\x8D\x8F\x90\x9D", "\u0081\u008D\u008F\u0090\u009D"}, // undefined bytes
      {"\xA0", "\u00A0"},
      {"Zur\xFC" "cksetzung \xE4\xF6\xDF", "Zur\u00FC" "cksetzung \u00E4\u00F6\u00DF"},
      {"\xB0" "C", "\u00B0" "C"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cp1252_to_utf8(c.cp1252), c.utf8);
    EXPECT_EQ(utf8_to_cp1252(c.utf8), c.cp1252);
  }
}

TEST(Cp1252, CharactersWithoutAByteBecomeQuestionMarks) {
  EXPECT_EQ(utf8_to_cp1252("\u20AC \u6F22 \u0394 \U0001F600 x"), "\x80 ? ? ? x");
}

// A sequence that is valid as far as it goes counts once: F0 9F 98 gives one "?". A byte that
// cannot follow its lead breaks off there: A0 may not follow ED, so ED, A0 and 80 give three.
TEST(Cp1252, InvalidUtf8GivesOneQuestionMarkPerBrokenPart) {
  struct Case { const char* name; std::string utf8, cp1252; };
  const Case cases[] = {
      {"stray continuation", "a\x80" "b", "a?b"},
      {"two stray continuations", "\xBF\xBF", "??"},
      {"cut two-byte sequence at the end", "a\xC3", "a?"},
      {"cut three-byte sequence", "\xE2\x82" "b", "?b"},
      {"lead followed by a lead", "\xC3\xC3\xA4", "?\xE4"},
      {"overlong slash", "\xC0\xAF", "??"},
      {"overlong three bytes", "\xE0\x80\xAF", "???"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"above U+10FFFF", "\xF4\x90\x80\x80", "????"},
      {"bytes that never occur", "\xFE\xFF", "??"},
      {"cut four-byte sequence", "\xF0\x9F\x98", "?"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(utf8_to_cp1252(c.utf8), c.cp1252) << c.name;
}

} // namespace
} // namespace zov
