// The language manager over the built language libraries (program folder) and the fixture
// libraries of another version or without resources.

#include "language/c_language_dll.h"

#include "language/tests/language_test_support.h"
#include "platform/gui/resource_library.h"
#include "platform/loader/library.h"

#include <gtest/gtest.h>

#include <dlfcn.h>

namespace zov::test {
namespace {

using gui::ResourceChain;

class CLanguageDll : public LanguageTest {};

// Loading also rewrites the stored name in the table's spelling: "eng" finds Halvane_L_ENG and
// leaves "ENG" in the registry.
TEST_F(CLanguageDll, TheStoredLanguageChoosesItsLibraryWhateverTheLetterCase) {
  struct Case { const char* stored; const char* library; const char* text; const char* stored_after; };
  const Case cases[] = {
      {"eng", "Halvane_L_ENG", RestartEnglish, "ENG"},
      {"ENG", "Halvane_L_ENG", RestartEnglish, "ENG"},
      {"deu", "Halvane_L_DEU", RestartGerman, "DEU"},
      {"Deu", "Halvane_L_DEU", RestartGerman, "DEU"},
  };
  for (const Case& c : cases) {
    store(ProgramSettings, c.stored);
    c_language_dll languages("Halvane");
    ASSERT_TRUE(languages.load_current()) << c.stored;
    EXPECT_EQ(current_name(), c.library);
    // The manager and the resource chain must hold the same provider object, not two copies of the
    // texts.
    EXPECT_EQ(languages.language_resources(), ResourceChain::current());
    EXPECT_EQ(ResourceChain::load_string(61315), c.text);
    EXPECT_EQ(stored(ProgramSettings), c.stored_after);
  }
}

TEST_F(CLanguageDll, ThePluginsLibrariesFollowTheChoiceStoredForTheProgram) {
  store(ProgramSettings, "ENG");
  // The second argument is the key the language is read from, while the first still picks the
  // library: "ENG" stored for the program gives Halvane_DLL_L_ENG.
  c_language_dll plugin("Halvane_DLL", ProgramSettings);
  ASSERT_TRUE(plugin.load_current());
  EXPECT_EQ(current_name(), "Halvane_DLL_L_ENG");
  EXPECT_EQ(plugin.language_resources()->find_string(20157), "KUV is restarting");
  EXPECT_FALSE(stored(PluginSettings)); // its own key is not involved
}

// The language stored at the program's start holds for its whole run: a plug-in loaded after a
// new choice, and every reader of the language, take the running one and leave the choice
// stored for the next start; after the run the choice counts.
TEST_F(CLanguageDll, AChoiceStoredWhileTheProgramRunsWaitsForItsNextStart) {
  store(ProgramSettings, "ENG");
  // The manager is a temporary that is gone after this line, so the running language has to be
  // kept outside the object for the later managers to see it.
  ASSERT_TRUE(c_language_dll("Halvane").load_at_start());
  store(ProgramSettings, "DEU"); // as the language dialog stores it
  c_language_dll plugin("Halvane_DLL", ProgramSettings);
  ASSERT_TRUE(plugin.load_current());
  EXPECT_EQ(current_name(), "Halvane_DLL_L_ENG");
  // The registry says DEU by now, yet a new manager still answers 0x09, the language the run began
  // with.
  EXPECT_EQ(c_language_dll("Halvane").get_language_id(), 0x09);
  EXPECT_EQ(stored(ProgramSettings), "DEU") << "the choice stays for the next start";

  // Any manager of the program can end the run, not only the one that started it. From here the
  // stored DEU is read again, hence 0x07.
  c_language_dll("Halvane").end_run();
  EXPECT_EQ(c_language_dll("Halvane").get_language_id(), 0x07);
  ASSERT_TRUE(c_language_dll("Halvane").load_at_start());
  EXPECT_EQ(current_name(), "Halvane_L_DEU");
}

// LC_ALL goes before LC_MESSAGES, and that before LANG: in the third row de_AT wins over en_GB and
// en_US. "C" or no setting at all means English. French is recognised as 0x0C but has no library
// in the program folder, so loading fails.
TEST_F(CLanguageDll, WithoutAStoredChoiceTheSystemLanguageCounts) {
  struct Case { const char* lc_all; const char* lc_messages; const char* lang; uint16_t id; const char* library; };
  const Case cases[] = {
      {nullptr, nullptr, "de_DE.UTF-8", 0x07, "Halvane_L_DEU"},
      {nullptr, "en_GB.UTF-8", "de_DE.UTF-8", 0x09, "Halvane_L_ENG"},
      {"de_AT", "en_GB", "en_US", 0x07, "Halvane_L_DEU"},
      {nullptr, nullptr, "C", 0x09, "Halvane_L_ENG"},
      {nullptr, nullptr, nullptr, 0x09, "Halvane_L_ENG"},
      {nullptr, nullptr, "fr_FR", 0x0C, "(none)"},
  };
  for (const Case& c : cases) {
    // A null must become nullopt here, because building a std::string from a null pointer is
    // undefined.
    auto value = [](const char* text) { return text ? std::optional<std::string>(text) : std::nullopt; };
    ScopedEnv lc_all("LC_ALL", value(c.lc_all));
    ScopedEnv lc_messages("LC_MESSAGES", value(c.lc_messages));
    ScopedEnv lang("LANG", value(c.lang));
    make_folder(); // nothing stored: load_current stores what it loads
    // The last row expects no current library; without this reset the English one loaded by the
    // row before would still be there.
    ResourceChain::set_current(nullptr);
    c_language_dll languages("Halvane");
    EXPECT_EQ(languages.get_language_id(), c.id) << c.lang;
    EXPECT_EQ(languages.load_current(), std::string(c.library) != "(none)") << c.lang;
    EXPECT_EQ(current_name(), c.library) << c.lang;
  }
}

// An unknown name gives the id 0. The text still comes out in German because SetUp added the
// built-in strings to the chain, and a failed load leaves the stored "XYZ" as it was.
TEST_F(CLanguageDll, ANameOutsideTheTableFindsNoLibraryAndTheBuiltInTextsStay) {
  store(ProgramSettings, "XYZ");
  c_language_dll languages("Halvane");
  EXPECT_EQ(languages.get_language_id(), 0);
  EXPECT_FALSE(languages.load_current());
  EXPECT_EQ(ResourceChain::current(), nullptr);
  EXPECT_EQ(ResourceChain::load_string(61315), RestartGerman);
  EXPECT_EQ(stored(ProgramSettings), "XYZ");
}

TEST_F(CLanguageDll, ALibraryOfAnotherVersionIsNeitherListedNorLoaded) {
  ScopedEnv folder("ZOV_PROGRAM_DIR", FixtureFolder);
  store(ProgramSettings, "ENG");
  c_language_dll languages("Halvane");
  EXPECT_FALSE(languages.load_current());
  EXPECT_EQ(ResourceChain::current(), nullptr);
  EXPECT_EQ(ResourceChain::load_string(61315), RestartGerman);

  // FRA is counted although it cannot be loaded, as the next test shows: listing a library does
  // not prove that it has language resources.
  EXPECT_EQ(languages.scan(), 2); // DEU and FRA match; ENG does not
  EXPECT_EQ(languages.language_ids(), (std::vector<uint16_t>{0x07, 0x0C}));
  EXPECT_EQ(languages.get_name(0), "German (Germany)");
  EXPECT_EQ(languages.get_name(1), "French (France)");

  store(ProgramSettings, "DEU");
  // A second manager does the loading. The first one's own load failed, so its language_resources
  // stays null even though the chain, which both share, now has a current library.
  EXPECT_TRUE(c_language_dll("Halvane").load_current());
  EXPECT_EQ(languages.language_resources(), nullptr);
  // The current library is asked directly, since load_string could give the same German text from
  // the built-in strings and would prove nothing.
  EXPECT_EQ(ResourceChain::current()->find_string(61315), RestartGerman);
}

// The FRA fixture lacks the resources entry, so the load fails before the chain is touched and the
// built-in German text is still found.
TEST_F(CLanguageDll, ALibraryWithoutLanguageResourcesIsNotMadeCurrent) {
  ScopedEnv folder("ZOV_PROGRAM_DIR", FixtureFolder);
  store(ProgramSettings, "FRA");
  c_language_dll languages("Halvane");
  EXPECT_FALSE(languages.load_current());
  EXPECT_EQ(languages.language_resources(), nullptr);
  EXPECT_EQ(ResourceChain::current(), nullptr);
  EXPECT_EQ(ResourceChain::load_string(61315), RestartGerman);
}

TEST_F(CLanguageDll, WithNoLibraryAtAllTheTextsComeInGerman) {
  TempFolder empty;
  ScopedEnv folder("ZOV_PROGRAM_DIR", empty.path());
  store(ProgramSettings, "ENG");
  c_language_dll languages("Halvane");
  EXPECT_FALSE(languages.load_current());
  EXPECT_EQ(languages.scan(), 0);
  EXPECT_EQ(ResourceChain::load_string(61315), RestartGerman);
  // The plug-in's built-in strings are asked directly because SetUp adds only the program's
  // strings to the chain.
  EXPECT_EQ(language::halvane_dll_strings().find_string(20157), "KUV wird neu gestartet");
}

// With two libraries the valid positions are 0 and 1. Position 2 is the first one past the end and
// -1 lies before the start; both answer 0 or an empty name and leave the stored choice alone.
TEST_F(CLanguageDll, ChoosingByPositionNeverReachesPastTheList) {
  store(ProgramSettings, "DEU");
  c_language_dll languages("Halvane");
  EXPECT_EQ(languages.select_by_index(1), 0x09); // DEU, ENG in name order
  EXPECT_EQ(stored(ProgramSettings), "ENG");
  for (int outside : {2, 100, -1}) {
    EXPECT_EQ(languages.select_by_index(outside), 0) << outside;
    EXPECT_EQ(stored(ProgramSettings), "ENG") << outside;
    EXPECT_EQ(languages.get_name(outside), "") << outside;
  }
  EXPECT_EQ(ResourceChain::current(), nullptr); // choosing loads nothing
}

TEST_F(CLanguageDll, ChoosingByIdStoresOnlyALanguageThatHasALibrary) {
  c_language_dll languages("Halvane");
  EXPECT_EQ(languages.select_by_id(0x07), 0x07);
  EXPECT_EQ(stored(ProgramSettings), "DEU");
  // French has no library in the program folder, and 0 is the answer for no language; neither may
  // overwrite the stored DEU.
  EXPECT_EQ(languages.select_by_id(0x0C), 0);
  EXPECT_EQ(languages.select_by_id(0), 0);
  EXPECT_EQ(stored(ProgramSettings), "DEU");
}

TEST_F(CLanguageDll, ALoadedLibraryOutlivesItsManager) {
  ResourceChain::set_current(nullptr);
  gui::ResourceProvider* english = nullptr;
  {
    c_language_dll languages("Halvane");
    // Unlike select_by_index, select loads the library and makes it current. The inner block then
    // destroys the manager while the pointer is kept for comparison.
    ASSERT_TRUE(languages.select(0x09));
    english = languages.language_resources();
  }
  EXPECT_EQ(ResourceChain::current(), english);
  EXPECT_EQ(ResourceChain::load_string(61315), RestartEnglish);
  c_language_dll again("Halvane");
  ASSERT_TRUE(again.select(0x09));
  EXPECT_EQ(again.language_resources(), english); // the same library, loaded once
}

// The plug-in links the language manager and is loaded and freed at every connect: it finds
// the library loaded before, nothing of it piles up, and its texts stay usable once the
// module that loaded it is gone.
TEST_F(CLanguageDll, AModuleLoadedAndFreedAgainAndAgainFindsTheLibraryLoadedBefore) {
  const std::string fixture = FixtureFolder + "/language_reload_fixture.so";
  gui::ResourceProvider* first = nullptr;
  size_t kept = 0;
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    zov::Library module;
    ASSERT_TRUE(module.load_file(fixture)) << module.error();
    const auto load_english = module.get_proc_as<gui::ResourceProvider* (*)()>("load_english");
    ASSERT_NE(load_english, nullptr);
    gui::ResourceProvider* english = load_english();
    ASSERT_NE(english, nullptr);
    if (round == 0) {
      first = english;
      // The count is taken after the first load, which may itself add a library; the later rounds
      // must add none.
      kept = gui::ResourceLibrary::loaded_count();
    }
    EXPECT_EQ(english, first);
    EXPECT_EQ(gui::ResourceLibrary::loaded_count(), kept);
    module.free();
    // With RTLD_NOLOAD dlopen gives a handle only if the module is still in memory, so null proves
    // it is gone. If it stayed loaded, the next round would not test a fresh load.
    EXPECT_EQ(dlopen(fixture.c_str(), RTLD_NOW | RTLD_NOLOAD), nullptr) << "the module is unloaded";
  }
  // The module has been freed four times by now, so neither the provider nor its texts may live in
  // the module's memory.
  EXPECT_EQ(ResourceChain::current(), first);
  EXPECT_EQ(ResourceChain::load_string(61315), RestartEnglish);
}

// Only the three-letter names count, in either letter case: "DEUTSCH" gives 0 although it begins
// with a valid name. An id without a name gives an empty text.
TEST(CLanguageDllNames, ThreeLetterNamesAndIdentifiers) {
  EXPECT_EQ(c_language_dll::name_to_id("deu"), 0x07);
  EXPECT_EQ(c_language_dll::name_to_id("ENG"), 0x09);
  EXPECT_EQ(c_language_dll::name_to_id("DEUTSCH"), 0);
  EXPECT_EQ(c_language_dll::name_to_id(""), 0);
  EXPECT_EQ(c_language_dll::id_to_name(0x1A), "HRV");
  EXPECT_EQ(c_language_dll::id_to_name(0x09), "ENG");
  EXPECT_EQ(c_language_dll::id_to_name(0x3FF), "");
}

} // namespace
} // namespace zov::test
