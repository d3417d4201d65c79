/*
 * Checks the translation of library names and the two folder searches against files created in a
 * temporary folder. The files include near misses, such as a folder with a library's name or a
 * wrong extension, so each search must find the right entries and also pass over the others.
 */
#include "platform/loader/module_files.h"

#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace zov {
namespace {

TEST(ModuleFileName, ReplacesTheWindowsExtension) {
  struct Case { const char* system; const char* file; };
  // The pattern goes through the same translation as a plain name: its '*' is an ordinary
  // character here.
  const Case cases[] = {
      {"KUVx_T_V002.DLL", "KUVx_T_V002.so"},
      {"DR_KUV_V001.dll", "DR_KUV_V001.so"},
      {"Halvane_L_DEU.Dll", "Halvane_L_DEU.so"},
      {"RPC_KUV_002", "RPC_KUV_002.so"},
      {"Halvane_L_*.dll", "Halvane_L_*.so"},
      {"test_module.so", "test_module.so"},
      {"x.DLL.dll", "x.DLL.so"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(module_file_name(c.system), c.file) << c.system;
}

TEST(FindModuleFile, MatchesWithoutCaseInTheGivenFolderOnly) {
  test::TempFolder folder;
  // Three of the names differ in case alone, so the test needs a file system that tells them
  // apart.
  for (const char* name : {"KUVx_T_V002.so", "rpc_kuv_002.so", "Dup.so", "DUP.so", "dup.so", "Plain"})
    test::write_file(folder / name, "x");
  std::filesystem::create_directories(folder / "Folder.so");
  // This file exists, so "sub/Inner.so" below is refused for its folder part although the path
  // leads to a file.
  test::write_file(folder / "sub/Inner.so", "x");

  struct Case { const char* system; std::optional<std::string> file; };
  // "dUP.dll" becomes "dUP.so", which no file matches exactly. Of the three candidates "DUP.so"
  // comes first, because 'D' sorts before 'd' and 'U' before 'u'. "PLAIN" becomes "PLAIN.so" and
  // so misses the file "Plain".
  const Case cases[] = {
      {"kuvx_t_v002.dll", "KUVx_T_V002.so"},
      {"RPC_KUV_002", "rpc_kuv_002.so"},
      {"dup.DLL", "dup.so"},  // the exact file name wins
      {"Dup", "Dup.so"},
      {"dUP.dll", "DUP.so"},  // otherwise the first in byte order
      {"PLAIN", std::nullopt}, // a library file has the extension .so
      {"folder.dll", std::nullopt}, // a folder is no library
      {"missing.dll", std::nullopt},
      {"sub/Inner.so", std::nullopt},
      {"sub\\Inner.dll", std::nullopt},
      {"..", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) {
    const auto expected = c.file ? std::optional(folder / *c.file) : std::nullopt;
    EXPECT_EQ(find_module_file(folder.path(), c.system), expected) << c.system;
  }
  // The same name is found in the temporary folder above, so it is the folder argument that makes
  // these fail.
  EXPECT_EQ(find_module_file("relative", "dup.dll"), std::nullopt);
  EXPECT_EQ(find_module_file("", "dup.dll"), std::nullopt);
}

TEST(FindModuleFiles, ListsTheFilesOfAPatternSorted) {
  test::TempFolder folder;
  // The pattern becomes "Halvane_L_*.so". The ".SO" file matches without case; the others fail on
  // the extension or on the part before the '*'.
  for (const char* name : {"halvane_l_eng.SO", "Halvane_L_DEU.so", "Halvane_L_FRA.dll", "Halvane_X_DEU.so",
                           "Halvane_DLL_L_DEU.so", "Halvane_L_.txt"})
    test::write_file(folder / name, "x");
  // Its name matches the pattern, so only the check for regular files keeps it out.
  std::filesystem::create_directories(folder / "Halvane_L_DIR.so");

  // The two files were written in the opposite order, so the expected order is that of the names
  // and not of creation.
  EXPECT_EQ(find_module_files(folder.path(), "Halvane_L_*.dll"),
            (std::vector<std::string>{folder / "Halvane_L_DEU.so", folder / "halvane_l_eng.SO"}));
  EXPECT_TRUE(find_module_files("relative", "Halvane_L_*.dll").empty());
  EXPECT_TRUE(find_module_files(folder.path(), "../Halvane_L_*.dll").empty());
}

} // namespace
} // namespace zov
