// CVersionInfo over the version records of built fixture modules and of this test program.

#include "common/version/version_info.h"

#include "platform/loader/library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::string fixture(const char* name) { return std::string(ZOV_TEST_FIXTURE_DIR) + "/" + name; }

const std::string One = fixture("Fixture_One.so");     // 1.0.0.1, English (United States)
// Has the same four numbers as One and differs in language, so the two must compare as equal
// versions.
const std::string Two = fixture("Fixture_Two.so");     // 1.0.0.1, German (Germany)
const std::string Other = fixture("Fixture_Other.so"); // 1.0.1.1
const std::string Missing = fixture("Fixture_Missing.so");

bool contains(const std::vector<std::string>& names, const std::string& name) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

// Never called: its address lies inside this test program and serves as an instance of it.
void own_code() {}

TEST(CVersionInfo, VersionOfAFileAsTextAndDigits) {
  const CVersionInfo info;
  EXPECT_EQ(info.GetFileVersionString(One.c_str()), "1.0.0.1");
  EXPECT_EQ(info.GetFileReleaseString(One.c_str()), "1.0.0");
  EXPECT_EQ(info.GetFileVersionDigits(Other.c_str()), (CVersionInfo::FileVersionDigits{1, 0, 1, 1}));
  // 1033 is 0x0409, which the language table names "English (United States)".
  EXPECT_EQ(info.GetVersionLanguageID(One.c_str()), 1033u);
  EXPECT_EQ(info.GetVersionLanguageName(One.c_str()), "English (United States)");
  EXPECT_EQ(info.GetVersionLanguageName(Two.c_str()), "German (Germany)");
  EXPECT_EQ(info.GetLegalCopyrightText(One.c_str()), ZOV_TEST_COPYRIGHT);
}

TEST(CVersionInfo, AFileThatCannotBeReadGivesTheEmptyAnswers) {
  const CVersionInfo info;
  // Four different ways to fail: an absolute path without a file, a relative path, which is
  // refused without a look at the working folder, an empty name, and a plain name that is neither
  // loaded nor in the program's folder.
  for (const char* module : {Missing.c_str(), "relative/Fixture_One.so", "", "Not_Loaded_Anywhere.dll"}) {
    EXPECT_EQ(info.GetFileVersionString(module), "") << module;
    EXPECT_EQ(info.GetFileReleaseString(module), "") << module;
    EXPECT_EQ(info.GetFileVersionDigits(module), CVersionInfo::FileVersionDigits{}) << module;
    EXPECT_EQ(info.GetVersionLanguageID(module), 0u) << module;
    EXPECT_EQ(info.GetVersionLanguageName(module), "") << module;
    EXPECT_EQ(info.GetLegalCopyrightText(module), "") << module;
  }
}

TEST(CVersionInfo, CompareFileVersionNeedsAllFourNumbersOfBothFiles) {
  const CVersionInfo info;
  // The members refer to the path constants above, which outlive the cases.
  struct Case { const std::string& first; const std::string& second; int result; };
  // Two files that cannot be read are not equal to each other: Missing against Missing gives -1,
  // not 0.
  const Case cases[] = {
      {One, One, 0}, {One, Two, 0}, {One, Other, -1}, {One, Missing, -1}, {Missing, One, -1}, {Missing, Missing, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(info.CompareFileVersion(c.first.c_str(), c.second.c_str()), c.result) << c.first << " " << c.second;

  EXPECT_EQ(info.CompareFileVersion({1, 0, 0, 1}, One.c_str()), 0);
  // The result is no ordering: digits above the file's version give the same -1 as digits below
  // it.
  EXPECT_EQ(info.CompareFileVersion({1, 0, 0, 2}, One.c_str()), -1);
  EXPECT_EQ(info.CompareFileVersion({1, 0, 1, 1}, One.c_str()), -1);
  EXPECT_EQ(info.CompareFileVersion({2, 0, 0, 1}, One.c_str()), -1);
  // GetFileVersionDigits answers four zeros for an unreadable file, yet four zeros must not count
  // as a match for it here.
  EXPECT_EQ(info.CompareFileVersion({0, 0, 0, 0}, Missing.c_str()), -1);
}

TEST(CVersionInfo, ModulesAreFoundByInstanceAndByTheNameOfALoadedModule) {
  const CVersionInfo info;
  // A bare nullptr would fit both the name and the instance overload, so the casts here and below
  // choose one.
  EXPECT_EQ(info.GetFileVersionString(HINSTANCE(nullptr)), "4.3.2.1"); // this program's record
  EXPECT_EQ(info.GetFileReleaseString(reinterpret_cast<HINSTANCE>(&own_code)), "4.3.2");
  EXPECT_EQ(info.GetFileVersionString(static_cast<const char*>(nullptr)), "4.3.2.1");

  // The library must stay loaded to the end of the test, as the lookups below find it among the
  // modules of the process and not in the program's folder.
  zov::Library library;
  ASSERT_TRUE(library.load_file(One)) << library.error();
  // The address of an exported function lies inside the library, which is all that an instance
  // needs to be.
  EXPECT_EQ(info.GetFileVersionString(library.get_proc("fixture_entry")), "1.0.0.1");
  EXPECT_EQ(info.GetFileVersionString("fixture_one.DLL"), "1.0.0.1"); // the system's name, any case
  EXPECT_EQ(info.CompareFileVersion("Fixture_One.dll", One.c_str()), 0);
}

TEST(CVersionInfo, SubModulesAreTheOtherModulesOfTheFolderOrOfTheProcess) {
  const CVersionInfo info;
  zov::Library one;
  zov::Library two;
  ASSERT_TRUE(one.load_file(One)) << one.error();
  ASSERT_TRUE(two.load_file(Two)) << two.error();
  const HINSTANCE instance = one.get_proc("fixture_entry");

  // The stale entry shows that the list is replaced and not appended to.
  std::vector<std::string> names{"left over"};
  ASSERT_TRUE(info.GetSubModules(instance, names, false));
  // Without all, only modules from the folder of Fixture_One.so count, so the program and the
  // platform library do not appear.
  EXPECT_EQ(names, std::vector<std::string>{"Fixture_Two.so"});

  ASSERT_TRUE(info.GetSubModules(instance, names, true));
  EXPECT_TRUE(contains(names, "Fixture_Two.so"));
  EXPECT_TRUE(contains(names, "libzov_platform.so"));
  EXPECT_TRUE(contains(names, "common_version_tests"));
  // The module asked about is left out even when every folder is selected.
  EXPECT_FALSE(contains(names, "Fixture_One.so"));

  std::vector<std::string> by_name;
  // An int as the last argument picks the overload that answers 1 or 0, while true or false above
  // picks the bool one.
  EXPECT_EQ(info.GetSubModules("Fixture_One.so", by_name, 1), 1);
  // Holds in order too, because both calls walk the same unchanged list of loaded modules.
  EXPECT_EQ(by_name, names);
  EXPECT_EQ(info.GetSubModules("Fixture_One.so", by_name, 2), 1); // only 1 selects every folder
  EXPECT_EQ(by_name, std::vector<std::string>{"Fixture_Two.so"});
  EXPECT_EQ(info.GetSubModules(instance, by_name, 0), 1);
  EXPECT_EQ(by_name, std::vector<std::string>{"Fixture_Two.so"});
}

// Fixture_Other.so can be read on disk, as the tests above show, but this test does not load it.
// Listing looks only among loaded modules, so it must fail and still clear the list.
TEST(CVersionInfo, SubModulesOfAModuleThatIsNotLoadedAreNone) {
  const CVersionInfo info;
  std::vector<std::string> names{"left over"};
  EXPECT_FALSE(info.GetSubModules(Other.c_str(), names, true));
  EXPECT_TRUE(names.empty());
  names = {"left over"};
  EXPECT_EQ(info.GetSubModules("Fixture_Other.so", names, 1), 0);
  EXPECT_TRUE(names.empty());
}

} // namespace
