// The main function of every test program (zov_add_gtest in cmake/zov.cmake). CTest hands each
// test its environment; run by itself from the build folder, a test program sets up the same
// where nothing is set: the program folder beside its own, a registry store of its own that
// is removed afterwards (never the user's), and its Qt platform (offscreen, unless its build
// entry names another). Either way it runs in a home of its own, made empty for it
// (own_home.h), and each of its tests starts on an empty registry store of its own and
// without what earlier tests left in the process (between_tests.h). A test that skipped itself
// fails the run unless it needs root (skips.h).

#include "platform/core/tests/between_tests.h"
#include "platform/core/tests/own_home.h"
#include "platform/core/tests/skips.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

// The Qt platform of a program whose zov_add_gtest entry names one (PLATFORM), defined in a
// source the build makes for it; the others run on the offscreen platform.
extern "C" const char* const zov_test_platform __attribute__((weak));

namespace {

namespace fs = std::filesystem;

// The test programs lie in <build>/tests, the programs and modules in <build>/bin.
void find_program_folder() {
  if (std::getenv("ZOV_PROGRAM_DIR"))
    return;
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec)
    return;
  const fs::path folder = self.parent_path().parent_path() / "bin";
  if (fs::is_directory(folder, ec))
    setenv("ZOV_PROGRAM_DIR", folder.c_str(), 1);
}

// Every test's store lies in a folder of its own below the one the program was given, which
// goes with the test; the resets run after it.
class EachTestOnItsOwn : public testing::EmptyTestEventListener {
public:
  void OnTestStart(const testing::TestInfo&) override {
    const char* given = std::getenv("ZOV_REGISTRY");
    m_given = given ? std::optional<std::string>(given) : std::nullopt;
    std::error_code ec;
    const fs::path below = m_given && !m_given->empty() ? fs::path(*m_given) : fs::temp_directory_path(ec);
    fs::create_directories(below, ec);
    std::string pattern = (below / "test-XXXXXX").string();
    if (::mkdtemp(pattern.data())) {
      m_store = pattern;
      setenv("ZOV_REGISTRY", pattern.c_str(), 1);
    }
  }
  void OnTestEnd(const testing::TestInfo&) override {
    zov::test::run_resets_between_tests();
    if (m_given)
      setenv("ZOV_REGISTRY", m_given->c_str(), 1);
    else
      unsetenv("ZOV_REGISTRY");
    std::error_code ignored;
    if (!m_store.empty())
      fs::remove_all(m_store, ignored);
    m_store.clear();
  }

private:
  std::optional<std::string> m_given;
  std::string m_store;
};

} // namespace

int main(int argc, char** argv) {
  find_program_folder();
  static const zov::test::OwnHome own_home;
  setenv("QT_QPA_PLATFORM", &zov_test_platform ? zov_test_platform : "offscreen", 0);
  testing::InitGoogleMock(&argc, argv);
  testing::UnitTest::GetInstance()->listeners().Append(new EachTestOnItsOwn);
  return zov::test::run_all_tests();
}
