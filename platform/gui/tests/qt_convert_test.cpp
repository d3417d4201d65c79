// 8-bit texts as a person sees them: every Windows-1252 byte decodes to its character, on the
// plain Latin-1 road and on the one that 0x80..0x9F take, and comes back as the same byte.

#include "platform/gui/qt_convert.h"

#include <gtest/gtest.h>

namespace {

TEST(EightBitText, DecodesWindows1252AndGivesBackTheSameBytes) {
  const struct {
    std::string bytes;
    QString shown;
  } cases[] = {
      {"Str\xF6m IA", QStringLiteral("Str\u00F6m IA")},
      {"\x80 12,5 \xB5s", QStringLiteral("\u20AC 12,5 \u00B5s")},
      {"Feld \x96 S\xFC" "d", QStringLiteral("Feld \u2013 S\u00FCd")},
      {"\x81\x8D\x8F\x90\x9D", QStringLiteral("\u0081\u008D\u008F\u0090\u009D")},
      {"", QString()},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(zov::gui::from_cp1252(c.bytes), c.shown) << c.bytes;
    EXPECT_EQ(zov::gui::to_cp1252(c.shown), c.bytes) << c.bytes;
  }
  std::string every_byte;
  for (int byte = 1; byte < 256; ++byte)
    every_byte.push_back(char(byte));
  EXPECT_EQ(zov::gui::to_cp1252(zov::gui::from_cp1252(every_byte)), every_byte);
  EXPECT_EQ(zov::gui::to_cp1252(QStringLiteral("\u0394")), "?") << "a character without a byte";
}

} // namespace
