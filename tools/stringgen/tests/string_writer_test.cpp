// The C string literals of the generated sources.

#include "tools/stringgen/string_writer.h"

#include <gtest/gtest.h>

namespace zov::stringgen {
namespace {

TEST(StringWriter, TextsBecomeCStringLiteralsThatKeepEveryByte) {
  const std::pair<std::string, std::string> cases[] = {
      {"Schließen", "\"Schließen\""},
      {"a\"b\\c", "\"a\\\"b\\\\c\""},
      {"x\ny\tz", "\"x\\ny\\tz\""},
      {std::string("\x01\x7F", 2), "\"\\001\\177\""},
  };
  for (const auto& [text, literal] : cases)
    EXPECT_EQ(c_string_literal(text), literal) << text;
}

} // namespace
} // namespace zov::stringgen
