// Reading a store file takes work growing with its size, whatever the order of its keys:
// counted as comparisons of names, so the check holds on a machine of any speed and load.

#include "platform/registry/reg_file_format.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

namespace zov {
namespace {

std::string numbered(const char* pattern, size_t number) {
  char line[128];
  std::snprintf(line, sizeof line, pattern, number);
  return line;
}

// n values in one key.
std::string values_in_one_key(size_t n) {
  std::string text = std::string(RegFileHeader) + "\n[HKEY_CURRENT_USER\\Software\\Many]\n";
  for (size_t i = 0; i < n; ++i)
    text += numbered("\"Value %zu\"=dword:00000001\n", i);
  return text;
}

// n subkeys of one key, the last in name order first.
std::string subkeys_in_reverse_order(size_t n) {
  std::string text = std::string(RegFileHeader) + "\n";
  for (size_t i = n; i-- > 0;)
    text += numbered("[HKEY_CURRENT_USER\\Software\\Key %06zu]\n", i) + "\"x\"=dword:00000002\n";
  return text;
}

struct Reading {
  RegFileContent content;
  uint64_t comparisons = 0;
};

Reading read_counting(const std::string& text) {
  const uint64_t before = reg_name_comparisons();
  Reading reading{parse_reg_file(text, "HKEY_CURRENT_USER")};
  reading.comparisons = reg_name_comparisons() - before;
  return reading;
}

struct GrowthCase {
  const char* what;
  std::function<std::string(size_t)> make;
  std::function<size_t(const RegKeyNode& root)> entries; // of the key that grows
};

// n and 4n entries: a reader that searches its entries one by one makes 16 times the
// comparisons for 4n (a billion and more at 100,000); one that indexes them, 4 to 5 times.
TEST(RegistryFileGrowth, ManyValuesOrSubkeysOfOneKeyReadInNLogNComparisons) {
  const auto software = [](const RegKeyNode& root) { return root.find_subkey("Software"); };
  const GrowthCase cases[] = {
      {"values in one key", values_in_one_key,
       [&](const RegKeyNode& root) { return software(root)->find_subkey("MANY")->values().size(); }},
      {"subkeys in reverse order", subkeys_in_reverse_order,
       [&](const RegKeyNode& root) { return software(root)->subkeys().size(); }},
  };
  constexpr size_t n = 25'000;
  for (const GrowthCase& c : cases) {
    SCOPED_TRACE(c.what);
    const Reading small = read_counting(c.make(n));
    const Reading large = read_counting(c.make(4 * n));
    ASSERT_TRUE(large.content.errors.empty());
    EXPECT_EQ(c.entries(*small.content.root), n);
    EXPECT_EQ(c.entries(*large.content.root), 4 * n);
    EXPECT_LE(large.comparisons, 5 * small.comparisons + 4 * n) << small.comparisons << " for " << n;
    EXPECT_LE(large.comparisons, 40 * 4 * n) << "at most a few comparisons for each step of a binary search";
  }
}

} // namespace
} // namespace zov
