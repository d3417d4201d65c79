/*
 * Turns a skipped test into a failed run unless the test declared that it needs root.
 * skip_needs_root notes the running test's name in a shared set, the listener looks names up there
 * as each test ends, and run_all_tests reads the listener's list once the run is over.
 */
#include "platform/core/tests/skips.h"

#include <unistd.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace zov::test {
namespace {

std::string full_name(const testing::TestInfo& test) {
  return std::string(test.test_suite_name()) + "." + test.name();
}

std::set<std::string>& root_only_tests() {
  static std::set<std::string> names;
  return names;
}

// Every skipped test of the run that did not say it needs root.
class SkippedTests : public testing::EmptyTestEventListener {
public:
  void OnTestEnd(const testing::TestInfo& test) override {
    // The lookup works because the test body, which notes the name, has finished before this
    // event.
    if (test.result()->Skipped() && !root_only_tests().count(full_name(test)))
      m_skipped.push_back(full_name(test));
  }
  const std::vector<std::string>& skipped() const { return m_skipped; }

private:
  std::vector<std::string> m_skipped;
};

} // namespace

bool skip_needs_root() {
  if (::geteuid() == 0)
    return false;
  // Outside a running test there is no current test, so nothing is noted.
  if (const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info())
    root_only_tests().insert(full_name(*test));
  return true;
}

int run_all_tests() {
  // Append hands ownership to googletest, which keeps the listener alive past the run; it must not
  // be deleted here.
  auto* skipped = new SkippedTests;
  testing::UnitTest::GetInstance()->listeners().Append(skipped);
  const int result = RUN_ALL_TESTS();
  if (skipped->skipped().empty())
    return result;
  std::fprintf(stderr, "\n%zu test(s) skipped themselves and so checked nothing (only a test that needs root may skip, "
                       "through ZOV_SKIP_UNLESS_ROOT):\n",
               skipped->skipped().size());
  for (const std::string& name : skipped->skipped())
    std::fprintf(stderr, "  SKIPPED %s\n", name.c_str());
  // Replaces even a result of 0, as googletest counts a skip as no failure.
  return 1;
}

} // namespace zov::test
