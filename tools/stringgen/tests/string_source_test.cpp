// Reading and checking the readable string sources.

#include "tools/stringgen/string_source.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zov::stringgen {
namespace {

// Puts all messages into one string, so that a test can search it for a part and print it whole on
// failure.
std::string all_errors(const StringSource& source) {
  std::string text;
  for (const std::string& error : source.errors)
    text += error + '\n';
  return text;
}

TEST(StringSource, ReadsRowsWithEscapesCommentsAndSignificantBlanks) {
  // Mixes CR LF, LF and a last line without a line end. The ids are given out of order, so the row
  // positions checked below also prove the sorting.
  const StringSource source = parse_string_source("# comment\r\n"
                                                  "\n"
                                                  "61315\tNeustart\\nnötig \tRestart\\tneeded \r\n"
                                                  "20041\t%d Einträge\t%d entries\n"
                                                  "7\tA\\\\B\tC");
  ASSERT_TRUE(source.ok()) << all_errors(source);
  ASSERT_EQ(source.rows.size(), 3u);
  EXPECT_EQ(source.rows[0].id, 7u); // sorted by id
  EXPECT_EQ(source.rows[0].german, "A\\B");
  EXPECT_EQ(source.rows[1].id, 20041u);
  EXPECT_EQ(source.rows[1].line, 4);
  EXPECT_EQ(source.rows[2].german, "Neustart\nnötig ");
  // The carriage return is cut off, but the blank before it is part of the text and stays.
  EXPECT_EQ(source.rows[2].english, "Restart\tneeded ");
}

TEST(StringSource, FaultsAreReportedWithTheirLine) {
  // `text` is a std::string because one case is built at run time, one byte longer than
  // MaxTextBytes. `error` is just a part of the expected message.
  struct Case { std::string text; std::string error; };
  const Case cases[] = {
      {"1\tA", "line 1: expected the id, the German and the English text"},
      {"1\tA\tB\tC", "line 1: expected the id"},
      {"0\tA\tB", "line 1: the id must be a number from 1 to 65535"},
      {"65536\tA\tB", "the id must be a number"},
      {"12a\tA\tB", "the id must be a number"},
      {"\tA\tB", "the id must be a number"},
      {"-3\tA\tB", "the id must be a number"},
      {"1\t\tB", "line 1: no German text"},
      {"1\tA\t", "line 1: no English text"},
      {"1\tA\\x\tB", "the German text has an unknown escape"},
      {"1\tA\tB\\", "the English text has an unknown escape"},
      {"1\t\xC3\tB", "the German text is no valid UTF-8"},
      {"1\tA\t" + std::string(MaxTextBytes + 1, 'e'), "the English text is longer than 4096 bytes"},
      {"# c\n5\tA\tB\n5\tC\tD", "line 3: id 5 is given already in line 2"},
      {"9\t%s Fehler\t%d errors", "line 1: id 9: the placeholders differ (German %s, English %d)"},
      {"9\t%s: %d\t%d: %s", "the placeholders differ (German %s %d, English %d %s)"},
      {"9\t100 %%\t%d per cent", "the placeholders differ (German none, English %d)"},
      {"9\tK%02d\tK%d", "the placeholders differ"},
  };
  for (const Case& c : cases) {
    const StringSource source = parse_string_source(c.text);
    // Searches for the part anywhere in the messages, so a case may cause further errors without
    // failing.
    EXPECT_NE(all_errors(source).find(c.error), std::string::npos) << c.text << "\n-> " << all_errors(source);
  }
}

TEST(StringSource, AFileThatCannotBeReadIsAnError) {
  const StringSource source = read_string_source("/nonexistent/folder/Halvane.tsv");
  // Exactly one error: the missing file is not also parsed as an empty source.
  ASSERT_EQ(source.errors.size(), 1u);
  EXPECT_NE(source.errors[0].find("cannot be read"), std::string::npos);
}

TEST(StringSource, PlaceholdersAreThePrintfConversionsInOrder) {
  using List = std::vector<std::string>;
  // Covers flags, width, precision, '*' and length modifiers. "%y" and the '%' at the end of a
  // text are no conversions, yet they are expected back as they stand, while "%%" yields nothing.
  const std::pair<const char*, List> cases[] = {
      {"%d Einträge", {"%d"}},         {"Relais K%02d", {"%02d"}},  {"%s \n %s", {"%s", "%s"}},
      {"100%% sicher", {}},             {"%ld", {"%ld"}},            {"Logikfkt.  %i", {"%i"}},
      {"%7.2lf %s", {"%7.2lf", "%s"}}, {"%-5s|%*d", {"%-5s", "%*d"}}, {"am Ende %", {"%"}},
      {"%y", {"%y"}},                   {"kein Platzhalter", {}},
  };
  for (const auto& [text, expected] : cases)
    EXPECT_EQ(format_placeholders(text), expected) << text;
}

TEST(StringSource, Utf8IsChecked) {
  // The valid cases include a four-byte sequence. The others are cut short (C3, E2 82), overlong
  // (C0 AF), a surrogate (ED A0 80 is D800), beyond the last code point (F4 90 80 80 is 110000) or
  // a continuation byte without a lead (80).
  const std::pair<const char*, bool> cases[] = {
      {"Größe", true},          {"\xF0\x9F\x98\x80", true}, {"\xC3", false},          {"\xC0\xAF", false},
      {"\xED\xA0\x80", false}, {"\xF4\x90\x80\x80", false}, {"\x80", false},          {"a\xE2\x82", false},
  };
  for (const auto& [text, valid] : cases)
    EXPECT_EQ(is_valid_utf8(text), valid) << text;
}

} // namespace
} // namespace zov::stringgen
