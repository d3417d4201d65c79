// The two function-name lists of the routing dialogs: filled once from the relay's
// function-text cache and shared until freed, answering names by position, and shown in the
// order of the positions or of the names, placeholders left out.

#include "plugin/core/c_function_names.h"

#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/core/tests/text_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

// The input functions of the cache file in the tests: a placeholder at 1 and 4.
const std::vector<std::string> input_names = {"\xDC" "berstrom", " Reserve", "abschalten", "Ausl\xF6sung", "",
                                              "Zeit", "Ausl\xF6sung"};
// A list of another length and content than input_names, so a mix-up of the two kinds shows in a
// comparison.
const std::vector<std::string> relay_names = {"Melder 1", "Melder 2"};

// Gives the lists a scripted relay and a cache to load from. The lists are reached through static
// calls and outlive a test object, so they are freed both before and after a test.
class FunctionNames : public ::testing::Test {
protected:
  FunctionNames() {
    // A list still filled from elsewhere would make load return without reading, and the test
    // would see foreign names.
    c_function_names::free_function_names();
    host.client = &device;
    c_exe_interface_holder::attach(&host);
  }
  ~FunctionNames() override {
    c_function_names::free_function_names();
    // The holder has to let go of the host here: the destructor body runs before the members are
    // destroyed, and host and device are members.
    c_exe_interface_holder::forget();
  }

  // Writes the relay's cache file of a kind.
  void write_cache(int32_t kind, int32_t state, const std::vector<std::string>& names) const {
    // Starting from the device's own header ties the file to the relay that device plays; only
    // kind and state differ between the two lists. File name and image are built from the one
    // header, so they agree.
    fct_header header = device.header;
    header.kind = kind;
    header.state = state;
    zov::test::write_file(cache.path(fct_file_name(header)), make_fct_image(header, names));
  }

  test_cache cache;
  text_device device;
  fake_exe_interface host{2};
};

TEST_F(FunctionNames, EachListIsReadOnceFromTheCacheAndSharedUntilBothAreFreed) {
  // Input names are cached with state on, relay names with state off.
  write_cache(fct_kind::digital_inputs, fct_state::on, input_names);
  write_cache(fct_kind::relays, fct_state::off, relay_names);
  c_function_names::load(function_kind::input);
  c_function_names::load(function_kind::relay);
  EXPECT_EQ(c_function_names::names(function_kind::input), input_names);
  EXPECT_EQ(c_function_names::names(function_kind::relay), relay_names);
  EXPECT_EQ(device.parameter_calls, 0) << "the relay's texts come from the cache files";
  // A load that reads switches the wait cursor on (1) and off again (0), so two loads give 1, 0,
  // 1, 0.
  EXPECT_EQ(host.wait_cursor_calls, (std::vector<int>{1, 0, 1, 0}));

  // With the files gone and the relay no longer identifying itself, a second read could not
  // deliver these names. They can only come from the list already in memory.
  std::filesystem::remove_all(cache.folder());
  device.identifies = false;
  c_function_names::load(function_kind::input);
  EXPECT_EQ(c_function_names::names(function_kind::input), input_names) << "no file or relay is asked again";

  c_function_names::free_function_names();
  // names does not load on demand: after freeing, it answers an empty list until load is called.
  EXPECT_TRUE(c_function_names::names(function_kind::input).empty());
  EXPECT_TRUE(c_function_names::names(function_kind::relay).empty());
  device.identifies = true;
  c_function_names::load(function_kind::input);
  EXPECT_EQ(c_function_names::names(function_kind::input), device.texts) << "read again, now from the relay";
  EXPECT_TRUE(c_function_names::names(function_kind::relay).empty()) << "each list loads on its own";
  // Input texts are asked for with code 203. all_of also holds for an empty vector, so it is the
  // check of device.texts above that shows the relay was asked.
  EXPECT_TRUE(std::ranges::all_of(device.codes, [](int32_t code) { return code == 203; }));
}

TEST_F(FunctionNames, ARelayThatCannotBeIdentifiedLeavesTheListEmptyAndIsAskedAgain) {
  device.identifies = false;
  c_function_names::load(function_kind::relay);
  EXPECT_TRUE(c_function_names::names(function_kind::relay).empty());
  EXPECT_TRUE(c_function_names::shown_entries(function_kind::relay, function_order::numeric).empty());
  EXPECT_EQ(c_function_names::get_function_name(function_kind::relay, 0), "---");
  // The failed attempt leaves nothing in the cache that a later load could take for the relay's
  // names.
  EXPECT_FALSE(std::filesystem::exists(cache.folder()));

  device.identifies = true;
  // An empty list does not count as loaded, so this call asks again; a filled list would have been
  // kept. Relay texts use code 209, not 203.
  c_function_names::load(function_kind::relay);
  EXPECT_EQ(c_function_names::names(function_kind::relay), device.texts);
  EXPECT_TRUE(std::ranges::all_of(device.codes, [](int32_t code) { return code == 209; }));
}

TEST_F(FunctionNames, AKindWithoutListLoadsNothing) {
  // None of these values stands for a list. The kind is checked before anything else happens, so
  // neither the relay nor the wait cursor is touched.
  for (int kind : {0, 3, -1}) {
    c_function_names::load(kind);
    EXPECT_TRUE(c_function_names::names(kind).empty());
    EXPECT_TRUE(c_function_names::shown_entries(kind, function_order::numeric).empty());
  }
  EXPECT_EQ(device.parameter_calls, 0);
  EXPECT_TRUE(host.wait_cursor_calls.empty());
}

TEST_F(FunctionNames, BothOrdersShowTheSameEntriesWithTheirPositionsWithoutPlaceholders) {
  write_cache(fct_kind::digital_inputs, fct_state::on, input_names);
  c_function_names::load(function_kind::input);

  // Of the seven names, position 1 (\" Reserve\") and position 4 (empty) are dropped. The rest
  // keep their position in the full list, 0, 2, 3, 5, 6, and are not renumbered, so an entry can
  // still be looked up with get_function_name.
  const std::vector<function_entry> numeric =
      c_function_names::shown_entries(function_kind::input, function_order::numeric);
  EXPECT_EQ(numeric, (std::vector<function_entry>{{"\xDC" "berstrom", 0},
                                                  {"abschalten", 2},
                                                  {"Ausl\xF6sung", 3},
                                                  {"Zeit", 5},
                                                  {"Ausl\xF6sung", 6}}));
  // \"abschalten\" precedes \"Auslösung\" because b sorts before u and case does not count at
  // first. The two equal names stay apart as entries and follow their positions, 3 before 6.
  // \"Überstrom\" sorts as uberstrom, ahead of \"Zeit\".
  const std::vector<function_entry> alphabetic =
      c_function_names::shown_entries(function_kind::input, function_order::alphabetic);
  EXPECT_EQ(alphabetic, (std::vector<function_entry>{{"abschalten", 2},
                                                     {"Ausl\xF6sung", 3},
                                                     {"Ausl\xF6sung", 6},
                                                     {"\xDC" "berstrom", 0},
                                                     {"Zeit", 5}}));
  // An unknown order gives no entries, even though the list is loaded; there is no fallback to one
  // of the two orders.
  for (int order : {0, 3})
    EXPECT_TRUE(c_function_names::shown_entries(function_kind::input, order).empty()) << order;
}

TEST_F(FunctionNames, NamesAreAnsweredByPositionAndDashesOutsideTheList) {
  write_cache(fct_kind::digital_inputs, fct_state::on, input_names);
  EXPECT_EQ(c_function_names::get_function_name(function_kind::input, 0), "---") << "not loaded";
  c_function_names::load(function_kind::input);
  // Position 1 is answered with its leading blank, although shown_entries leaves it out:
  // placeholders are hidden in the dialogs but still count as names. Position 6 is the last of the
  // seven, 7 the first outside. The relay list was never loaded here, so its position 0 gives
  // dashes too.
  const struct {
    int kind;
    int position;
    const char* name;
  } cases[] = {
      {function_kind::input, 0, "\xDC" "berstrom"},
      {function_kind::input, 1, " Reserve"},
      {function_kind::input, 6, "Ausl\xF6sung"},
      {function_kind::input, 7, "---"},
      {function_kind::input, 1000, "---"},
      {function_kind::input, -1, "---"},
      {function_kind::relay, 0, "---"},
      {0, 0, "---"},
      {3, 0, "---"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(c_function_names::get_function_name(c.kind, c.position), c.name) << c.kind << "/" << c.position;
}

// Names in Windows-1252 bytes: Ä C4, Ö D6, Ü DC, ß DF, ä E4, á E1, ç E7, ñ F1, ö F6, ü FC.
TEST(FunctionNameCollation, LettersWithMarksSortWithTheirBaseLettersCaseBeforeTheTieBreak) {
  // Comparison has two stages: first the names folded to plain letters without case, then, if
  // those are equal, the raw bytes. \"abc\" and \"ABD\" are settled in the first stage by c before
  // d, \"ABC\" and \"abc\" in the second by 41 before 61. Bytes count as unsigned: \"uber\"
  // precedes \"Über\" because 75 is less than DC, which as a signed char would be negative and
  // come first.
  const struct {
    const char* a;
    const char* b;
    bool a_first;
  } cases[] = {
      {"\xE4rger", "Arzt", true},            // ärger: a r g before a r z
      {"Ofen", "\xD6l", true},               // Öl as ol
      {"Mus", "Mu\xDF" "e", true},           // Muße as musse
      {"Musse", "Mu\xDF" "e", true},         // equal letters: the bytes decide
      {"Zeit", "\xFC" "ber", false},         // über as uber
      {"ABC", "abc", true},                  // capitals first
      {"abc", "ABD", true},                  // case only breaks ties
      {"uber", "\xDC" "ber", true},          // plain letters before marked ones
      {"ca\xF1on", "canon", false},          // ñ as n, then the bytes
      {"\xE7" "a", "cb", true},              // ç as c
      {"Stra\xDF" "e", "Strasse", false},    // ß as ss, then the bytes
      {"\xE1rbol", "arbol", false},
      {"", "a", true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(function_name_less(c.a, c.b), c.a_first) << c.a << " / " << c.b;
    // The names of a pair differ in at least one byte, so exactly one direction must hold; a tie
    // in both directions would leave their order in a list open.
    EXPECT_EQ(function_name_less(c.b, c.a), !c.a_first) << c.b << " / " << c.a;
  }
  // A name must not sort before itself: std::ranges::sort requires a strict weak ordering.
  EXPECT_FALSE(function_name_less("Gleich", "Gleich"));

  std::vector<std::string> names = {"Zeit", "\xFC" "ber", "Ufer", "Abschaltung", "\xC4rger",
                                    "arm",  "\xD6l",      "Ofen", "Mu\xDF" "e",  "Mus"};
  // The same rules on a whole list: \"Ärger\" (a r g) lands before \"arm\" (a r m), \"Mus\" before
  // the longer musse, and \"über\" (u b) before \"Ufer\" (u f).
  std::ranges::sort(names, function_name_less);
  EXPECT_EQ(names, (std::vector<std::string>{"Abschaltung", "\xC4rger", "arm", "Mus", "Mu\xDF" "e", "Ofen", "\xD6l",
                                             "\xFC" "ber", "Ufer", "Zeit"}));
}

} // namespace
} // namespace plugin_test
