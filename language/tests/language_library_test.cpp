// Reading the resources of a language library: the tables are checked before they are used.

#include "language/language_library.h"

#include "language/language_resources.h"

#include <gtest/gtest.h>

#include <string>

namespace zov {
namespace {

const std::string FixtureFolder = ZOV_TEST_FIXTURE_DIR;

// The entries are deliberately not in order of their ids, since lookup goes by number and not by
// position. A number that is absent gives nullopt, which differs from an empty text.
TEST(LanguageLibrary, AValidTableGivesItsStrings) {
  const zov_language_string strings[] = {{61315, "Neustart"}, {20157, "KUV wird neu gestartet"}};
  const zov_language_resources resources = {sizeof(zov_language_resources), ZOV_LANGUAGE_RESOURCES_FORMAT, 2, strings};
  std::string error;
  const auto table = LanguageLibrary::read_strings(&resources, "Halvane_L_DEU", &error);
  ASSERT_TRUE(table) << error;
  EXPECT_EQ(table->find_string(20157), "KUV wird neu gestartet");
  EXPECT_EQ(table->find_string(1), std::nullopt);
  EXPECT_EQ(table->name(), "Halvane_L_DEU");
}

TEST(LanguageLibrary, ADamagedTableIsRefused) {
  // At 65537 bytes this is one byte over the limit. It must outlive the cases, because the entry
  // holds only a pointer into it.
  const std::string long_text(LanguageLibrary::MaxTextBytes + 1, 'x');
  const zov_language_string good[] = {{1, "a"}};
  const zov_language_string id_zero[] = {{0, "a"}};
  const zov_language_string id_too_big[] = {{70000, "a"}};
  const zov_language_string no_text[] = {{5, nullptr}};
  const zov_language_string too_long[] = {{5, long_text.c_str()}};
  constexpr uint32_t Size = sizeof(zov_language_resources);
  constexpr uint32_t Format = ZOV_LANGUAGE_RESOURCES_FORMAT;
  struct Case { zov_language_resources resources; const char* error; };
  // Each row breaks one rule and keeps the rest valid, so the message shows which check refused
  // it. The row claiming 65536 strings points to a single entry, so the count has to be refused
  // before any entry is read.
  const Case cases[] = {
      {{Size - 1, Format, 1, good}, "resources record too small"},
      {{Size, Format + 1, 1, good}, "unknown resources format 2"},
      {{Size, Format, LanguageLibrary::MaxStrings + 1, good}, "too many strings (65536)"},
      {{Size, Format, 3, nullptr}, "no string table"},
      {{Size, Format, 1, id_zero}, "string id 0 out of range"},
      {{Size, Format, 1, id_too_big}, "string id 70000 out of range"},
      {{Size, Format, 1, no_text}, "string 5 without text"},
      {{Size, Format, 1, too_long}, "string 5 too long"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(LanguageLibrary::read_strings(&c.resources, "x", &error)) << c.error;
    EXPECT_EQ(error, c.error);
  }
  // The null record is tested apart from the table because a case holds its record by value.
  std::string error;
  EXPECT_FALSE(LanguageLibrary::read_strings(nullptr, "x", &error));
  EXPECT_EQ(error, "no resources record");
}

TEST(LanguageLibrary, AModuleWithoutLanguageResourcesIsNoLanguageLibrary) {
  // The count is compared with its value at the start, not with 0, as other tests in the same
  // process may have loaded libraries that are kept.
  const size_t kept = gui::ResourceLibrary::loaded_count();
  std::string error;
  EXPECT_EQ(LanguageLibrary::load(FixtureFolder + "/Halvane_L_FRA.so", &error), nullptr);
  // The message is searched, not compared whole, because read_library puts the module's path in
  // front of it.
  EXPECT_NE(error.find("no language resources"), std::string::npos) << error;
  EXPECT_EQ(LanguageLibrary::load(FixtureFolder + "/Halvane_L_XYZ.so", &error), nullptr);
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(gui::ResourceLibrary::loaded_count(), kept) << "nothing of a refused file is kept";
}

TEST(LanguageLibrary, ABuiltLibraryServesItsStringsUnderItsName) {
  std::string error;
  const auto library = LanguageLibrary::load(FixtureFolder + "/Halvane_L_DEU.so", &error);
  ASSERT_TRUE(library) << error;
  // The name is the file name without folder and ".so", as read_library takes it from the path.
  EXPECT_EQ(library->name(), "Halvane_L_DEU");
  EXPECT_EQ(library->find_string(61297), "Sie sind noch verbunden.\nBitte erst die Verbindung beenden.\n");
  EXPECT_EQ(LanguageLibrary::load(FixtureFolder + "/Halvane_L_DEU.so"), library) << "loaded once per process";
}

} // namespace
} // namespace zov
