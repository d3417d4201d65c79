// The main function of every test program (zov_add_gtest in cmake/zov.cmake). CTest hands each
// test its environment; run by itself from the build folder, a test program sets up the same
// where nothing is set: the program folder beside its own, a registry store of its own that
// is removed afterwards (never the user's), and Qt's offscreen platform. Either way it runs in
// a home of its own, made empty for it (own_home.h).

#include "platform/core/tests/own_home.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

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

} // namespace

int main(int argc, char** argv) {
  find_program_folder();
  static const zov::test::OwnHome own_home;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
