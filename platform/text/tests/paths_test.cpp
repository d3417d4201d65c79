/*
 * Checks how paths written for Windows become paths of this system, where the user's folders lie,
 * how a path is found below a base folder whatever its case, and when a name counts as a filter.
 * The tests of native paths and user folders set the environment through ScopedEnv, so they do not
 * depend on the account that runs them. The lookup works on real files and needs a file system
 * that tells case apart.
 */
#include "platform/text/paths.h"

#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace zov {
namespace {

// A drive letter stands for the home folder, with or without a separator after the colon. A
// leading backslash without a drive leads to the root instead, and "1:" is no drive, so only its
// separator changes.
TEST(NativePath, TurnsSystemPathsIntoPathsOfThisSystem) {
  test::ScopedEnv home("HOME", "/home/tester");
  struct Case { const char* system; const char* native; };
  const Case cases[] = {
      {"C:\\Data_Halvane", "/home/tester/Data_Halvane"},
      {"c:\\Data_Halvane\\Sub\\file.kuv", "/home/tester/Data_Halvane/Sub/file.kuv"},
      {"D:/Mixed\\Separators", "/home/tester/Mixed/Separators"},
      {"C:", "/home/tester"},
      {"C:Relative", "/home/tester/Relative"},
      {"\\Kelvara\\Kelvara.exe", "/Kelvara/Kelvara.exe"},
      {"PARAMS\\PARSET1.CRC", "PARAMS/PARSET1.CRC"},
      {"/already/native", "/already/native"},
      {"1:\\not_a_drive", "1:/not_a_drive"},
      {"", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(native_path(c.system), c.native) << c.system;
}

TEST(UserFolders, FollowTheXdgVariablesElseTheHome) {
  test::ScopedEnv home("HOME", "/home/tester");
  EXPECT_EQ(home_folder(), "/home/tester");
  struct Folders {
    std::optional<std::string> data, cache, config;
  };
  // An empty optional removes the variable, while "" sets it to an empty value; both must lead to
  // the folder below the home.
  struct Case {
    const char* what;
    Folders variables; // XDG_DATA_HOME, XDG_CACHE_HOME, XDG_CONFIG_HOME
    Folders expected;
  };
  const Folders below_home = {"/home/tester/.local/share/zov", "/home/tester/.cache/zov", "/home/tester/.config/zov"};
  const Case cases[] = {
      {"no variables", {}, below_home},
      {"absolute folders",
       {"/xdg/data", "/xdg/cache", "/xdg/config"},
       {"/xdg/data/zov", "/xdg/cache/zov", "/xdg/config/zov"}},
      // Relative values are invalid for these variables and are ignored.
      {"relative or empty folders", {"relative/data", "", "relative/config"}, below_home},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // These live for one round of the loop, so each row starts from the surrounding environment
    // again. All three variables are set or removed, or a value from outside could reach a row
    // that expects the default.
    test::ScopedEnv data("XDG_DATA_HOME", c.variables.data);
    test::ScopedEnv cache("XDG_CACHE_HOME", c.variables.cache);
    test::ScopedEnv config("XDG_CONFIG_HOME", c.variables.config);
    EXPECT_EQ(data_folder(), c.expected.data);
    EXPECT_EQ(cache_folder(), c.expected.cache);
    EXPECT_EQ(config_folder(), c.expected.config);
  }
}

TEST(UserFolders, HomeWithoutTheVariableIsTheAccountsHome) {
  // With HOME removed the folder has to come from elsewhere and differs between machines, so only
  // its form is checked: not empty and absolute.
  test::ScopedEnv home("HOME", std::nullopt);
  const std::string folder = home_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
}

// The ending ".exe" gives way only where needed: "tools\setup.exe" finds Setup.exe under its full
// name, while "\Kelvara\Kelvara.exe" finds the program Kelvara. "." is passed over, the path with
// ".." finds nothing, and an empty path is the base itself. For "\dup\x" the folder DUP comes
// before Dup, as 'U' (0x55) is less than 'u' (0x75).
TEST(ResolveBelow, MatchesEveryComponentWithoutCase) {
  test::TempFolder base;
  test::write_file(base / "Kelvara/Kelvara", "program");
  test::write_file(base / "PENTRIX/ZOV_Pentrix", "program");
  test::write_file(base / "Tools/Setup.exe", "kept with its extension");
  test::write_file(base / "Docs/Read me.txt", "text");
  std::filesystem::create_directories(base / "Dup");
  std::filesystem::create_directories(base / "DUP");
  test::write_file(base / "Dup/x", "a");
  test::write_file(base / "DUP/x", "b");

  struct Case { const char* system; std::optional<std::string> found; };
  const Case cases[] = {
      {"\\Kelvara\\Kelvara.exe", base / "Kelvara/Kelvara"},
      {"\\KELVARA\\kelvara.EXE", base / "Kelvara/Kelvara"},
      {"\\PENTRIX\\ZOV_PENTRIX.EXE", base / "PENTRIX/ZOV_Pentrix"},
      {"tools\\setup.exe", base / "Tools/Setup.exe"},
      {"\\docs\\.\\READ ME.TXT", base / "Docs/Read me.txt"},
      {"\\Dup\\x", base / "Dup/x"}, // the exact name wins over another case
      {"\\dup\\x", base / "DUP/x"}, // otherwise the first in byte order
      {"\\Kelvara\\Missing.exe", std::nullopt},
      {"\\Kelvara\\Kelvara\\deeper", std::nullopt}, // a file is no folder
      {"\\Kelvara\\..\\..\\etc\\passwd", std::nullopt},
      {"", base.path()},
  };
  for (const Case& c : cases)
    EXPECT_EQ(resolve_below(base.path(), c.system), c.found) << c.system;
}

// The star in "/tmp/a*b/plan.dra" belongs to a folder and does not count. "/home/u/" ends in an
// empty last part, which holds no pattern.
TEST(Paths, OnlyAPatternInTheLastPartMakesANameAFilter) {
  const std::pair<const char*, bool> cases[] = {
      {"*.dra", true},          {"plan?.kuv", true},     {"/home/u/*", true}, {"*.cfg;*.dat", true},
      {"/tmp/a*b/plan.dra", false}, {"plan.dra", false}, {"", false},        {"/home/u/", false},
  };
  for (const auto& [path, pattern] : cases)
    EXPECT_EQ(names_a_pattern(path), pattern) << path;
}

} // namespace
} // namespace zov
