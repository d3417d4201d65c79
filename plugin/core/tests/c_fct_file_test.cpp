// The function-text cache: who the relay is, its function texts read once into a .fct file
// in the user's cache folder and served from there, and files that cannot be trusted read
// again from the relay. Against the relay simulator and a scripted relay.

#include "plugin/core/c_fct_file.h"
#include "plugin/core/c_logik_funktion.h"
#include "plugin/core/c_switchable_sets.h"
#include "plugin/core/led_routing.h"
#include "plugin/core/tests/attached_host.h"

#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/tests/fake_exe_interface.h"
#include "plugin/core/tests/file_bytes.h"
#include "plugin/core/tests/refusing_rpc_kuv.h"
#include "plugin/core/tests/scripted_parameter_device.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/core/tests/text_device.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using zov::test::ScopedEnv;
using zov::test::TempFolder;

// Returns the bare file names in sorted order, because a directory is listed in no fixed order.
// With the error code, a folder that does not exist gives an empty list instead of an exception.
std::vector<std::string> folder_entries(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    names.push_back(entry.path().filename().string());
  std::ranges::sort(names);
  return names;
}

// --- against the relay simulator ---

class FunctionTextsOfSimulatedRelay : public SimulatedRelayEditTest {
protected:
  test_cache cache;
};

// Tells who it is as the simulated relay does, and has no function texts: whatever it is
// asked beyond that is counted and refused.
class identity_only_device final : public refusing_rpc_kuv {
public:
  // The type, language and version have to match those of the simulated relay, since the file name
  // and the header are built from them. A different value would lead to another file and to
  // questions about parameters.
  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t*, uint16_t*, uint16_t*, uint16_t*) override {
    *type = 6;
    *language = 2;
    *ss = 0;
    *major = 3;
    *minor = 0;
    *bugfix = 2;
    return rpc_result::done;
  }
  int32_t read_parameter_info(int32_t, uint16_t, uint16_t, int32_t*, int32_t*, int32_t*, int32_t*, int32_t*,
                              uint16_t*) override {
    // Counted before the refusal, so a test can tell a text served from the file from one the
    // relay was asked for.
    ++parameter_calls;
    return rpc_result::refused;
  }
  int32_t get_parameter_choice_text(int32_t, uint16_t, int32_t, char*, uint16_t) override {
    ++parameter_calls;
    return rpc_result::refused;
  }
  int parameter_calls = 0;
};

TEST_F(FunctionTextsOfSimulatedRelay, TheFirstRequestBuildsTheFileWithProgressTheSecondReadsIt) {
  std::vector<std::string> texts;
  ASSERT_EQ(c_fct_file().load_texts(fct_state::on, fct_kind::digital_inputs, texts), 1);
  ASSERT_EQ(texts.size(), 68u); // the relay's input functions 1 to 68; 69 has the blank text
  EXPECT_EQ(texts.front(), "Buchholz Warnung");
  EXPECT_EQ(texts[1], "Buchholz Ausl\xF6sung");

  const std::string name = "KUV_T_V_3_0_2_DigEing_EIN_GERMAN.fct";
  EXPECT_EQ(folder_entries(cache.folder()), std::vector<std::string>{name}) << "no temporary file is left";
  // The header and one fixed record per text: 24 + 68 * 128 = 8728 bytes.
  EXPECT_EQ(file_bytes(cache.path(name)).size(), fct_header_size + 68 * fct_record_size);
  // At least a start, a step between and an end. Progress begins at 0, ends at 100 and never runs
  // backwards.
  ASSERT_GE(host.progress.size(), 3u);
  EXPECT_EQ(host.progress.front(), 0);
  EXPECT_EQ(host.progress.back(), 100);
  EXPECT_TRUE(std::ranges::is_sorted(host.progress));
  // One wait cursor spans the whole build, switched on once and off once.
  EXPECT_EQ(host.wait_cursor_calls, (std::vector<int>{1, 0}));

  // Replaces the relay by one with the same identity and no texts. The second request can then
  // succeed only from the file, and the zero count shows that no parameter was asked for.
  identity_only_device same_relay;
  host.client = &same_relay;
  std::vector<std::string> again;
  ASSERT_EQ(c_fct_file().load_texts(fct_state::on, fct_kind::digital_inputs, again), 1);
  EXPECT_EQ(again, texts);
  EXPECT_EQ(same_relay.parameter_calls, 0);
}

TEST_F(FunctionTextsOfSimulatedRelay, TheRelayIsIdentifiedByTypeVersionAndLanguage) {
  const c_fct_file file;
  int32_t type = 0;
  int32_t language = 0;
  dt_sw_version version;
  ASSERT_EQ(file.get_device_ident(type, version), 1);
  EXPECT_EQ(type, 6);
  EXPECT_EQ(std::make_tuple(version.ss, version.major, version.minor, version.bugfix), std::make_tuple(0, 3, 0, 2));
  ASSERT_EQ(file.get_device_version(language), 1);
  EXPECT_EQ(language, 2);
  dt_sw_version words;
  ASSERT_EQ(file.get_device_words(words), 1);
  EXPECT_EQ(words.bugfix, 2);

  host.client = nullptr;
  // A value other than 0 beforehand shows that a failed identification resets the type instead of
  // leaving it as it was.
  type = 7;
  EXPECT_EQ(file.get_device_ident(type, version), 0);
  EXPECT_EQ(type, 0);
  // On failure the caller's list stays as it is. The missing folder below shows that nothing is
  // created on disk before the relay is known.
  std::vector<std::string> texts = {"kept"};
  EXPECT_EQ(file.load_texts(fct_state::on, fct_kind::digital_inputs, texts), 0);
  EXPECT_EQ(texts, std::vector<std::string>{"kept"});
  EXPECT_FALSE(std::filesystem::exists(cache.folder()));
}

// --- against a scripted relay ---

class FunctionTextsOfScriptedRelay : public ::testing::Test {
protected:
  // Attaches the host directly to the holder, without a log-in, as the cache needs no more than
  // the host's client and its services. The destructor forgets the host before the members are
  // destroyed.
  FunctionTextsOfScriptedRelay() {
    host.client = &device;
    c_exe_interface_holder::attach(&host);
  }
  ~FunctionTextsOfScriptedRelay() override { c_exe_interface_holder::forget(); }

  // Starts from an empty list and drops the result code, so a failed request shows up as an empty
  // list.
  std::vector<std::string> load(int32_t state = fct_state::on, int32_t kind = fct_kind::digital_inputs) {
    std::vector<std::string> texts;
    file.load_texts(state, kind, texts);
    return texts;
  }
  // Built from the device's present header, so the path changes as soon as a test alters the
  // version, kind or state.
  std::string path() const { return cache.path(fct_file_name(device.header)); }

  test_cache cache;
  text_device device;
  fake_exe_interface host{2};
  c_fct_file file;
};

// Each damaged image is put under the right file name, so only a check of the contents can reject
// it. Each must be found invalid, read again from the relay and replaced by an image equal to the
// good one.
TEST_F(FunctionTextsOfScriptedRelay, AFileThatCannotBeTrustedIsReadAgainFromTheRelay) {
  const std::string good = make_fct_image(device.header, device.texts);
  // The file name already tells the version and the kind, yet both are compared in the header too.
  // These two images are well formed and differ from the wanted one in a single header field.
  fct_header older = device.header;
  older.version.bugfix = 1;
  fct_header relays = device.header;
  relays.kind = fct_kind::relays;
  std::string unended = good;
  // Fills the first record with x from end to end, so its text has no closing zero and could run
  // on into the next record.
  unended.replace(fct_header_size, fct_record_size, std::string(fct_record_size, 'x'));
  std::string trailing = good;
  // The first text is far shorter than 100 characters, so this byte lies in the padding behind its
  // end, which has to be zero.
  trailing[fct_header_size + 100] = 'x';
  // The cut image has 24 + 128 + 60 = 212 bytes, one whole record and part of a second. The last
  // image has 3 + 1024 records, above the limit of 1024.
  const struct {
    const char* what;
    std::string bytes;
  } cases[] = {
      {"empty", ""},
      {"header only", good.substr(0, fct_header_size)},
      {"cut inside a record", good.substr(0, fct_header_size + fct_record_size + 60)},
      {"another software version", make_fct_image(older, device.texts)},
      {"another kind", make_fct_image(relays, device.texts)},
      {"a record without the end of its text", unended},
      {"bytes behind the end of a text", trailing},
      {"more records than a file may hold", good + std::string(fct_max_texts * fct_record_size, '\0')},
  };
  for (const auto& c : cases) {
    zov::test::write_file(path(), c.bytes);
    std::string name;
    // The name is filled in even when the file is rejected, so the caller knows which file to
    // write.
    EXPECT_EQ(file.is_cache_valid(device.header, name), 0) << c.what;
    EXPECT_EQ(name, fct_file_name(device.header));
    // Reset for each case, so that a count above 0 proves this request went to the relay.
    device.parameter_calls = 0;
    EXPECT_EQ(load(), device.texts) << c.what;
    EXPECT_GT(device.parameter_calls, 0) << c.what;
    EXPECT_EQ(file_bytes(path()), good) << c.what;
    EXPECT_EQ(file.is_cache_valid(device.header, name), 1) << c.what;
  }
}

TEST_F(FunctionTextsOfScriptedRelay, EachSoftwareVersionHasItsOwnFile) {
  device.header.version.bugfix = 1;
  const std::string older = path();
  EXPECT_EQ(load(), device.texts);
  device.header.version.bugfix = 2;
  device.texts = {"Alpha", "Beta", "Gamma", "Delta"};
  EXPECT_EQ(load(), device.texts);
  EXPECT_EQ(folder_entries(cache.folder()),
            (std::vector<std::string>{"KUV_T_V_3_0_1_DigEing_EIN_GERMAN.fct", "KUV_T_V_3_0_2_DigEing_EIN_GERMAN.fct"}));
  // The file of the older version still holds its three texts after the newer version stored four
  // others: a change of software adds a file and leaves the old one alone.
  EXPECT_EQ(file_bytes(older), make_fct_image({6, {0, 3, 0, 1}, 1, 4098, 2}, {"Alpha", "Beta", "Gamma"}));
}

TEST_F(FunctionTextsOfScriptedRelay, ReadingEndsAtARepeatedEmptyOrBlankTextAndAtTheCap) {
  // In the first case the second B ends the list, so the C behind it is lost as well. An empty
  // text or a single blank ends it in the same way, and a blank at the very start leaves no text
  // at all.
  const struct {
    std::vector<std::string> answers;
    std::vector<std::string> stored;
  } cases[] = {
      {{"A", "B", "B", "C"}, {"A", "B"}},
      {{"A", "", "C"}, {"A"}},
      {{"A", " ", "C"}, {"A"}},
      {{" ", "B"}, {}},
  };
  for (const auto& c : cases) {
    // The header is the same in each case, so without this the second case would be served from
    // the file of the first.
    std::filesystem::remove_all(cache.folder());
    device.texts = c.answers;
    EXPECT_EQ(load(), c.stored);
  }
  std::filesystem::remove_all(cache.folder());
  // A relay that never repeats a text and never gives a blank one would be read forever. The limit
  // of 1024 texts stops it, and the file then has exactly the largest size allowed.
  device.endless = true;
  const std::vector<std::string> texts = load();
  ASSERT_EQ(texts.size(), fct_max_texts);
  EXPECT_EQ(texts.back(), "function 1024");
  EXPECT_EQ(file_bytes(path()).size(), fct_max_file_size);
}

TEST_F(FunctionTextsOfScriptedRelay, EachKindAsksItsParameterAndElement) {
  // Fourteen texts are more than the eleven elements of the digital inputs, so the values 12 to 14
  // show what happens past the last element.
  device.texts = std::vector<std::string>(14, "");
  for (std::size_t at = 0; at < device.texts.size(); ++at)
    device.texts[at] = "function " + std::to_string(at + 1);
  // Values 1 to 11 are asked with elements 1 to 11, the later ones with element 11.
  const std::vector<uint16_t> inputs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  const struct {
    int32_t kind;
    int32_t state;
    int32_t parameter;
    std::vector<uint16_t> elements; // of the descriptions read: one read for each new element
  } cases[] = {
      {fct_kind::digital_inputs, fct_state::on, 203, inputs},
      {fct_kind::relays, fct_state::off, 209, {1}},
      {fct_kind::leds, fct_state::off, 323, {2}},
  };
  // The kind and the state are part of the file name, so no case finds the file of another and
  // each one really asks the relay.
  for (const auto& c : cases) {
    device.header.kind = c.kind;
    device.header.state = c.state;
    device.codes.clear();
    device.elements.clear();
    EXPECT_EQ(load(c.state, c.kind), device.texts) << c.kind;
    EXPECT_TRUE(std::ranges::all_of(device.codes, [&](int32_t code) { return code == c.parameter; })) << c.kind;
    // The relays use element 1 and the LEDs element 2 for all their values, so their description
    // is read once. For the inputs the element changes with the value up to 11, which makes eleven
    // reads.
    EXPECT_EQ(device.elements, c.elements) << c.kind;
  }

  std::string name;
  device.codes.clear();
  // 4097 is none of the three kinds above. The call still forms a name, with Def in the place of
  // the kind, but gives 0 before it asks the relay or creates a file.
  EXPECT_EQ(file.write_cache({6, {0, 3, 0, 2}, 1, 4097, 2}, name), 0) << "a kind without texts";
  EXPECT_EQ(name, "KUV_T_V_3_0_2_Def_EIN_GERMAN.fct");
  EXPECT_TRUE(device.codes.empty());
  EXPECT_FALSE(std::filesystem::exists(cache.path(name)));
}

TEST_F(FunctionTextsOfScriptedRelay, ATextLongerThanARecordIsCut) {
  // Each control character 1 grows into a symbol word when the text is shown.
  device.texts = {std::string(64, '\x01'), "short"};
  const std::vector<std::string> texts = load();
  ASSERT_EQ(texts.size(), 2u);
  // The text is cut to 127 characters, which leaves one byte of the 128-byte record for the
  // closing zero. The cut already applies to the first answer, so it equals the one read back from
  // the file.
  EXPECT_EQ(texts[0].size(), fct_max_text_length);
  EXPECT_EQ(load(), texts) << "served from the file the same";
}

TEST_F(FunctionTextsOfScriptedRelay, WithoutAWritableCacheTheTextsAreStillServed) {
  const TempFolder elsewhere;
  // A plain file takes the name that the cache folder needs, so the folder cannot be created.
  zov::test::write_file(elsewhere / "zov", "a file where the cache folder should be");
  const ScopedEnv blocked("XDG_CACHE_HOME", elsewhere.path());
  EXPECT_EQ(load(), device.texts);
  std::string name;
  // Writing reports 0, while the load above still gave the texts it had read from the relay. The
  // folder listing shows that no partial file stays behind.
  EXPECT_EQ(file.write_cache(device.header, name), 0);
  EXPECT_EQ(folder_entries(elsewhere.path()), std::vector<std::string>{"zov"});
}

TEST_F(FunctionTextsOfScriptedRelay, ReadCacheAppendsTheTextsOfAWholeFileOnly) {
  std::string name;
  ASSERT_EQ(file.write_cache(device.header, name), 1);
  // A text already in the list shows that reading appends and does not replace.
  std::vector<std::string> texts = {"before"};
  EXPECT_EQ(file.read_cache(name, texts), 1);
  EXPECT_EQ(texts, (std::vector<std::string>{"before", "Alpha", "Beta", "Gamma"}));

  // The path is the same, but the file is now a header without records. It is refused, and the
  // list stays untouched, as it does for a file that does not exist.
  zov::test::write_file(path(), make_fct_image(device.header, {}));
  texts = {"before"};
  EXPECT_EQ(file.read_cache(name, texts), 0) << "a file of 24 bytes holds no text";
  EXPECT_EQ(texts, std::vector<std::string>{"before"});
  EXPECT_EQ(file.read_cache("missing.fct", texts), 0);
}

// --- the file format ---

TEST(FunctionTextFile, NamesTellModelVersionKindStateAndLanguage) {
  const struct {
    fct_header header;
    const char* name;
  } cases[] = {
      {{3, {0, 3, 0, 2}, 1, 4098, 2}, "KUV_5_V_3_0_2_DigEing_EIN_GERMAN.fct"},
      {{6, {9, 3, 10, 0}, 2, 4099, 1}, "KUV_T_V_3_10_0_Relais_AUS_ENGLISH.fct"},
      {{1, {0, 2, 6, 8}, 0, 4100, 3}, "KUV_1_V_2_6_8_LED_KEIN_SPANISH.fct"},
      {{2, {0, 1, 0, 0}, 1, 0, 4}, "KUV_3_V_1_0_0_Def_EIN_PORTUGIESISCH.fct"},
      {{4, {0, 0, 0, 0}, 2, 4098, 0}, "KUV_DL_V_0_0_0_DigEing_AUS_NO??.fct"},
      {{5, {0, 0, 0, 0}, 2, 4098, 9}, "KUV_DS_V_0_0_0_DigEing_AUS_NO??.fct"},
      {{7, {0, 0, 0, 0}, 2, 4098, 2}, "KUV__V_0_0_0_DigEing_AUS_GERMAN.fct"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(fct_file_name(c.header), c.name);
}

TEST(FunctionTextFile, HeaderAndRecordsAreLaidOutLittleEndian) {
  // Each field has a value that shows its width and byte order: -2 fills four bytes as FE FF FF
  // FF, 0x0102 is stored as 02 01, and 4099, which is 0x1003, as 03 10 00 00.
  const fct_header header{-2, {0x0102, 3, 4, 5}, 1, 4099, 2};
  const std::string image = make_fct_image(header, {"Ab", std::string(200, 'z')});
  // The length is passed explicitly, because the literal contains zero bytes and would otherwise
  // end at the first one. Four bytes of type, four version words of two and three fields of four
  // make 24.
  const std::string expected_header("\xFE\xFF\xFF\xFF\x02\x01\x03\x00\x04\x00\x05\x00"
                                    "\x01\x00\x00\x00\x03\x10\x00\x00\x02\x00\x00\x00",
                                    fct_header_size);
  ASSERT_EQ(image.size(), fct_header_size + 2 * fct_record_size);
  EXPECT_EQ(image.substr(0, fct_header_size), expected_header);
  EXPECT_EQ(image.substr(fct_header_size, fct_record_size), "Ab" + std::string(126, '\0'));
  // 200 characters are cut to 127 and a closing zero, so even a full record ends its text within
  // its own 128 bytes.
  EXPECT_EQ(image.substr(fct_header_size + fct_record_size), std::string(127, 'z') + '\0');

  const std::optional<fct_contents> read = parse_fct_image(image);
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->header == header);
  // Reading gives back the shortened text: what was cut when the image was made is not
  // recoverable.
  EXPECT_EQ(read->texts, (std::vector<std::string>{"Ab", std::string(127, 'z')}));
}

} // namespace
} // namespace plugin_test

namespace plugin_test {
namespace {

// --- one stop rule for every choice list ---

// A relay whose value texts run "Aus", "Ein", "Ein", "Blinken" from value 0 on: a text that
// repeats the one before it ends every list there.
class repeating_texts_device final : public refusing_rpc_kuv {
public:
  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t*, uint16_t*, uint16_t*, uint16_t*) override {
    *type = 6;
    *language = 2;
    *ss = 0;
    *major = 3;
    *minor = 0;
    *bugfix = 2;
    return rpc_result::done;
  }
  // The range runs from 0 to 3 and so covers all four texts. A list that ends earlier was
  // therefore stopped by the repeated text and not by the maximum.
  int32_t read_parameter_info(int32_t, uint16_t, uint16_t, int32_t* valid, int32_t* type, int32_t* value,
                              int32_t* minimum, int32_t* maximum, uint16_t* factor) override {
    *valid = 1;
    *type = type_code;
    *value = *minimum = 0;
    *maximum = 3;
    *factor = 1;
    return rpc_result::done;
  }
  int32_t get_parameter_choice_text(int32_t, uint16_t, int32_t value, char* buffer, uint16_t length) override {
    // The value is checked for a negative number before the cast, which would turn it into a huge
    // index.
    if (value < 0 || static_cast<std::size_t>(value) >= texts.size())
      return rpc_result::refused;
    return scripted_parameter_device::copy(texts[static_cast<std::size_t>(value)], buffer, length);
  }
  std::vector<std::string> texts = {"Aus", "Ein", "Ein", "Blinken"};
  // Not constant, since the test changes it to a type of three choices for its last part.
  int32_t type_code = 12; // an enumeration
};

TEST(ChoiceLists, EveryListOfThePlugInEndsWhereATextRepeatsTheOneBeforeIt) {
  test_cache cache;
  repeating_texts_device device;
  // Declared after the device, so it is destroyed first and the plug-in lets go of the client
  // while the device still exists.
  attached_host attached{&device};
  std::vector<std::string> logic_modes;
  c_logik_funktion().fill_mode_list(logic_modes);
  std::vector<std::string> input_functions; // from value 1 on
  ASSERT_EQ(c_fct_file().load_texts(fct_state::on, fct_kind::digital_inputs, input_functions), 1);
  // Read from value 0: Aus, Ein, and then the second Ein ends the list, so Blinken at value 3 is
  // never reached.
  const std::vector<std::string> from_0{"Aus", "Ein"};
  EXPECT_EQ(led_routing::acknowledgement_texts(), from_0) << "LED acknowledgement";
  EXPECT_EQ(logic_modes, from_0) << "logic time stage modes";
  EXPECT_EQ(c_switchable_sets([](unsigned) {}).open().mode_texts, from_0) << "set switching modes";
  // These start at value 1 with Ein, and value 2 repeats it at once, which leaves one name.
  EXPECT_EQ(input_functions, std::vector<std::string>{"Ein"}) << "function names";
  device.type_code = 26; // a type of three choices
  std::string first, second, third = "untouched";
  // Three texts are needed and the third repeats the second, so the call reports 0. The first two
  // have been filled in by then, and the third keeps what the caller had put there.
  EXPECT_EQ(c_parameter(298).get_choice_texts3(first, second, third), 0) << "radio choices";
  EXPECT_EQ((std::vector<std::string>{first, second, third}), (std::vector<std::string>{"Aus", "Ein", "untouched"}));
}

} // namespace
} // namespace plugin_test
