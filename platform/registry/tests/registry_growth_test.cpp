// Reading a store file takes work growing with its size, whatever the order of its keys:
// measured as the processor time of the reading thread (not the wall clock, so other work on
// the machine does not count), the least of a few readings, and compared between sizes, so
// the check holds on a machine of any speed.

#include "platform/registry/reg_file_format.h"

#include <gtest/gtest.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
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

// The C library raises its threshold for handing out large blocks as fresh mapped memory when
// such blocks are freed, so whether a reading's large blocks come as fresh pages (whose first
// touch costs the reading's thread processor time) would depend on what the program's earlier
// tests freed. Fixed at its default from the program's start, every order measures alike.
const bool registry_growth_fixed_mmap_threshold = (mallopt(M_MMAP_THRESHOLD, 128 * 1024), true);

double thread_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

struct Reading {
  RegFileContent content;
  double seconds = 0;
};

Reading read_timed(const std::string& text) {
  constexpr int readings = 3;
  Reading reading;
  for (int i = 0; i < readings; ++i) {
    const double before = thread_seconds();
    RegFileContent content = parse_reg_file(text, "HKEY_CURRENT_USER");
    const double seconds = thread_seconds() - before;
    if (i == 0 || seconds < reading.seconds)
      reading.seconds = seconds;
    reading.content = std::move(content);
  }
  return reading;
}

struct GrowthCase {
  const char* what;
  std::function<std::string(size_t)> make;
  std::function<size_t(const RegKeyNode& root)> entries; // of the key that grows
};

// n and 4n entries: a reader that searches its entries one by one takes 16 times as long for
// 4n (a billion comparisons and more at 100,000); one that indexes them, 4 to 5 times.
TEST(RegistryFileGrowth, ManyValuesOrSubkeysOfOneKeyReadInNLogNSteps) {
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
    const Reading small = read_timed(c.make(n));
    const Reading large = read_timed(c.make(4 * n));
    ASSERT_TRUE(large.content.errors.empty());
    EXPECT_EQ(c.entries(*small.content.root), n);
    EXPECT_EQ(c.entries(*large.content.root), 4 * n);
    EXPECT_LE(large.seconds, 8 * small.seconds + 0.05) << small.seconds << " s for " << n << ", " << large.seconds
                                                       << " s for " << 4 * n;
  }
}

} // namespace
} // namespace zov
