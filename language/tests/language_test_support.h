#pragma once
// Test support for the language manager: a fresh registry, the program folder and the
// locale of each test set as the test needs them, and the program's built-in texts in the
// resource chain as the program puts them there.

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "language/builtin_strings.h"
#include "language/c_language_dll.h"
#include "platform/gui/resource_chain.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "platform/text/tests/test_support.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace zov::test {

// Read when a test begins, not when the program starts: run by itself, a test program names
// its program folder in main.
inline std::string program_folder_of_run() {
  const char* folder = std::getenv("ZOV_PROGRAM_DIR");
  return folder ? folder : "";
}
inline const std::string FixtureFolder = ZOV_TEST_FIXTURE_DIR;
inline constexpr const char* ProgramSettings = prefs::settings_key_path;
inline constexpr char PluginSettings[] = "Software\\ZOV\\Halvane_DLL\\Settings";

class LanguageTest : public zov::test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    gui::ResourceChain::set_current(nullptr);
    gui::ResourceChain::add(&language::halvane_strings());
  }
  void TearDown() override {
    c_language_dll("Halvane").end_run(); // a test that started the program ends its run
    gui::ResourceChain::set_current(nullptr);
    gui::ResourceChain::remove(&language::halvane_strings());
    RegistryFolderTest::TearDown();
  }

  static void store(const char* path, const char* language) {
    CRegistry registry(HKEY_CURRENT_USER);
    ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, path));
    ASSERT_TRUE(registry.Write("Language", language));
  }

  static std::optional<std::string> stored(const char* path) {
    CRegistry registry(HKEY_CURRENT_USER);
    CString text;
    if (!registry.VerifyKey(HKEY_CURRENT_USER, path) || !registry.Read("Language", text))
      return std::nullopt;
    return text;
  }

  static std::string current_name() {
    const gui::ResourceProvider* current = gui::ResourceChain::current();
    return current ? current->name() : std::string("(none)");
  }

  ScopedEnv m_program_folder{"ZOV_PROGRAM_DIR", program_folder_of_run()};
  ScopedEnv m_lc_all{"LC_ALL", std::nullopt};
  ScopedEnv m_lc_messages{"LC_MESSAGES", std::nullopt};
  ScopedEnv m_lang{"LANG", std::string("de_DE.UTF-8")};
};

inline constexpr char RestartGerman[] = "Der Sprachwechsel wird erst bei einem Neustart der Anwendung wirksam.";
inline constexpr char RestartEnglish[] = "The language change takes effect when the application is restarted.";

} // namespace zov::test
