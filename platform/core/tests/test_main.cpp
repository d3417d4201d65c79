// The main function of every test program (zov_add_gtest in cmake/zov.cmake). CTest hands each
// test its environment; run by itself from the build folder, a test program sets up the same
// where nothing is set: the program folder beside its own, a registry store of its own that
// is removed afterwards (never the user's), and Qt's offscreen platform.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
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

// Made when ZOV_REGISTRY is not set; removed when the program ends.
class OwnRegistry {
public:
  OwnRegistry() {
    if (std::getenv("ZOV_REGISTRY"))
      return;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "zov-test-registry-XXXXXX").string();
    if (!ec && mkdtemp(pattern.data())) {
      m_folder = pattern;
      setenv("ZOV_REGISTRY", m_folder.c_str(), 1);
    }
  }
  ~OwnRegistry() {
    if (m_folder.empty())
      return;
    std::error_code ignored;
    fs::remove_all(m_folder, ignored);
  }
  OwnRegistry(const OwnRegistry&) = delete;
  OwnRegistry& operator=(const OwnRegistry&) = delete;

private:
  std::string m_folder;
};

} // namespace

int main(int argc, char** argv) {
  find_program_folder();
  OwnRegistry registry;
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  testing::InitGoogleMock(&argc, argv);
  return RUN_ALL_TESTS();
}
