/*
 * Holds reset callbacks in one list per process; running them leaves the list as it was for the
 * next test.
 */
#include "platform/core/tests/between_tests.h"

#include <utility>
#include <vector>

namespace zov::test {

namespace {
std::vector<std::function<void()>>& resets() {
  // Built on the first call, so static initialisers elsewhere can add resets.
  static std::vector<std::function<void()>> added;
  return added;
}
} // namespace

void after_each_test(std::function<void()> reset) { resets().push_back(std::move(reset)); }

void run_resets_between_tests() {
  for (const std::function<void()>& reset : resets())
    reset();
}

} // namespace zov::test
