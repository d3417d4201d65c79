/*
 * Checks name matching without regard to case and the two folder lookups built for it. The lookups
 * run on real files in a temporary folder, which must lie on a file system that tells case apart,
 * since names differing only in case have to exist side by side. A folder that does not exist
 * gives an empty result.
 */
#include "platform/text/folder_search.h"

#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

namespace zov {
namespace {

// "*" also stands for no characters ("Halvane_L_.so"), "?" for exactly one. "a.so.so" against
// "*.so" matches only if the star can stretch past the first ".so".
TEST(MatchesWildcard, FollowsTheSystemsPatterns) {
  struct Case { const char* name; const char* pattern; bool matches; };
  const Case cases[] = {
      {"Halvane_L_DEU.so", "Halvane_L_*.so", true},
      {"halvane_l_eng.SO", "Halvane_L_*.so", true},
      {"Halvane_L_.so", "Halvane_L_*.so", true},
      {"Halvane_DLL_L_DEU.so", "Halvane_L_*.so", false},
      {"Halvane_L_DEU.so.bak", "Halvane_L_*.so", false},
      {"Halvane_L_DEU.so", "Halvane_L_???.so", true},
      {"Halvane_L_DEUT.so", "Halvane_L_???.so", false},
      {"a.so.so", "*.so", true},
      {"abc", "a*b*c", true},
      {"acb", "a*b*c*d", false},
      {"[x].so", "[x].so", true}, // brackets are plain characters
      {"x.so", "[x].so", false},
      {"", "*", true},
      {"", "", true},
      {"a", "", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(matches_wildcard(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST(FindEntryIgnoringCase, PrefersTheExactNameThenTheFirstInByteOrder) {
  test::TempFolder folder;
  for (const char* name : {"Dup.so", "DUP.so", "dup.so", "Single.txt"})
    test::write_file(folder / name, "x");

  struct Case { const char* asked; std::optional<std::string> found; };
  const Case cases[] = {
      {"dup.so", "dup.so"},
      {"Dup.so", "Dup.so"},
      {"dUP.so", "DUP.so"}, // no exact match: "DUP.so" < "Dup.so" < "dup.so"
      {"SINGLE.TXT", "Single.txt"},
      {"Single", std::nullopt},
      {"missing.so", std::nullopt},
  };
  for (const Case& c : cases)
    EXPECT_EQ(find_entry_ignoring_case(folder.path(), c.asked), c.found) << c.asked;
  EXPECT_EQ(find_entry_ignoring_case(folder / "no_such_folder", "dup.so"), std::nullopt);
}

TEST(FindEntriesMatching, ListsSortedMatches) {
  test::TempFolder folder;
  for (const char* name : {"b_L_2.so", "B_L_1.so", "a_L_3.so", "b_X_1.so"})
    test::write_file(folder / name, "x");
  // Upper case sorts first in byte order ('B' is 0x42, 'b' is 0x62), so the result differs from
  // the order in which the files were made.
  EXPECT_EQ(find_entries_matching(folder.path(), "b_l_*.so"), (std::vector<std::string>{"B_L_1.so", "b_L_2.so"}));
  EXPECT_TRUE(find_entries_matching(folder / "no_such_folder", "*").empty());
}

} // namespace
} // namespace zov
