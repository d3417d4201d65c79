#include "platform/text/paths.h"

#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zov {
namespace {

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
  {
    test::ScopedEnv data("XDG_DATA_HOME", std::nullopt);
    test::ScopedEnv cache("XDG_CACHE_HOME", std::nullopt);
    test::ScopedEnv config("XDG_CONFIG_HOME", std::nullopt);
    EXPECT_EQ(home_folder(), "/home/tester");
    EXPECT_EQ(data_folder(), "/home/tester/.local/share/zov");
    EXPECT_EQ(cache_folder(), "/home/tester/.cache/zov");
    EXPECT_EQ(config_folder(), "/home/tester/.config/zov");
  }
  {
    test::ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
    test::ScopedEnv cache("XDG_CACHE_HOME", "/xdg/cache");
    test::ScopedEnv config("XDG_CONFIG_HOME", "/xdg/config");
    EXPECT_EQ(data_folder(), "/xdg/data/zov");
    EXPECT_EQ(cache_folder(), "/xdg/cache/zov");
    EXPECT_EQ(config_folder(), "/xdg/config/zov");
  }
  {
    // Relative values are invalid for these variables and are ignored.
    test::ScopedEnv data("XDG_DATA_HOME", "relative/data");
    test::ScopedEnv cache("XDG_CACHE_HOME", "");
    test::ScopedEnv config("XDG_CONFIG_HOME", "relative/config");
    EXPECT_EQ(data_folder(), "/home/tester/.local/share/zov");
    EXPECT_EQ(cache_folder(), "/home/tester/.cache/zov");
    EXPECT_EQ(config_folder(), "/home/tester/.config/zov");
  }
}

TEST(UserFolders, HomeWithoutTheVariableIsTheAccountsHome) {
  test::ScopedEnv home("HOME", std::nullopt);
  const std::string folder = home_folder();
  ASSERT_FALSE(folder.empty());
  EXPECT_EQ(folder.front(), '/');
}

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

} // namespace
} // namespace zov
