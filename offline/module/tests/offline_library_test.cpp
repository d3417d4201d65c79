// The model L offline device library as the main program uses it: loaded by its name,
// the client created by GetRpcKUVClient in the language of the shared preference, given
// back with RemoveRpcKUVClient and released by CleanKUVUpForExit; what the L and T libraries
// do alike (a new client at every request, the warnings of a missing language file); and the
// generated texts complete for every parameter and value of the profile.

#include "common/registry/registry.h"
#include "interfaces/dt_rpc_kuv.h"
#include "interfaces/dt_rpc_kuv_exports.h"
#include "common/prefs/prefs_names.h"
#include "offline/client/tests/offline_fixture.h"
#include "offline/module/tests/offline_library_fixture.h"
#include "offline/texts/par_text_numbers.h"
#include "offline/texts/tests/temp_folder.h"
#include "platform/loader/library.h"
#include "platform/loader/module_path.h"
#include "platform/text/cp1252.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr char library_name[] = "RPC_KUV_OFFLINE_L_DLL_V2_09_00";
constexpr char not_found[] = "Text not found";

bool prefs_key_exists() {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  return registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path) != 0;
}

class OfflineLibraryTest : public offline_test::OfflineLibraryFixture {
protected:
  OfflineLibraryTest() : OfflineLibraryFixture(library_name) {}

  dt_rpc_kuv* client_in(const std::optional<std::string>& language) {
    // An empty optional becomes nullptr, which removes the preference value instead of writing
    // one.
    return new_client(language ? language->c_str() : nullptr);
  }

  std::vector<std::string> box_texts() const { return offline_test::box_texts(port); }
};

int32_t language_of(dt_rpc_kuv& client) {
  uint32_t type = 0;
  // Starts at -1 because 0 is a real answer, given when the language file is missing; a call that
  // writes nothing cannot be mistaken for it.
  int32_t language = -1;
  uint16_t w[8] = {};
  EXPECT_EQ(client.get_device_info(&type, &language, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7]), 0);
  EXPECT_EQ(type, 4u);
  return language;
}

// The texts of the client's answers, as UTF-8.
std::string name_of(dt_rpc_kuv& client, int32_t code, uint16_t element) {
  // One byte longer than the length passed and zeroed, so the text stays terminated even if all
  // 256 bytes are written. The conversion afterwards is needed because the client answers in code
  // page 1252, where "ä" is one byte, while the expected texts here are UTF-8.
  char buffer[257] = {};
  EXPECT_EQ(client.get_parameter_name_text(code, element, buffer, 256), 0);
  return zov::cp1252_to_utf8(buffer);
}

std::string unit_of(dt_rpc_kuv& client, int32_t code) {
  char buffer[65] = {};
  EXPECT_EQ(client.get_parameter_unit_text(code, buffer, 64), 0);
  return zov::cp1252_to_utf8(buffer);
}

// Selector 0 asks for the text of a value. For bit fields the tests pass the number of the bit,
// counted from 1, as the selector and 1 as the value.
std::string value_of(dt_rpc_kuv& client, int32_t type, uint16_t selector, int32_t value) {
  char buffer[257] = {};
  EXPECT_EQ(client.get_parameter_choice_text(type, selector, value, buffer, 256), 0);
  return zov::cp1252_to_utf8(buffer);
}

// Set 0 is passed for codes of the system set such as 2, and 1 to 4 for the protection sets. An
// answer that is not valid fails the test, as its value would mean nothing.
int32_t value_read(dt_rpc_kuv& client, int32_t code, uint16_t set, uint16_t element) {
  int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
  uint16_t factor = 0;
  EXPECT_EQ(client.read_parameter_info(code, set, element, &valid, &type, &value, &minimum, &maximum, &factor), 0);
  EXPECT_EQ(valid, 1) << "code " << code;
  return value;
}

struct language_case {
  std::optional<std::string> preference;
  int32_t language;
  std::vector<std::string> texts; // names of codes 2 and 203 (element 12), value texts, server state
};

TEST_F(OfflineLibraryTest, ClientSpeaksTheLanguageOfThePreference) {
  const std::vector<std::string> german = {"Stromwandler Primärstrom", "Funktion Binäreingang 12", "Stark invers",
                                           "Ein", "I> Anregung", "Überfrequenz", "Server inaktiv"};
  const std::vector<std::string> english = {"CT primary current", "Function of input 12", "Very inverse",
                                            "On", "I> pickup", "Overfrequency", "Server inactive"};
  // The last two cases show that any value other than exactly "DEUTSCH" means English, even the
  // same word in small letters.
  const std::vector<language_case> cases = {
      {"DEUTSCH", 2, german}, {"ENG", 1, english}, {"FRANCAIS", 1, english}, {"deutsch", 1, english}};
  for (const language_case& c : cases) {
    SCOPED_TRACE(*c.preference);
    dt_rpc_kuv* client = client_in(c.preference);
    ASSERT_NE(client, nullptr);
    EXPECT_EQ(language_of(*client), c.language);
    char state[17] = {};
    client->get_server_state_text(state);
    // The order must match the two lists above, since the vectors are compared element by element.
    const std::vector<std::string> texts = {name_of(*client, 2, 0),       name_of(*client, 203, 12),
                                            value_of(*client, 12, 0, 2),  value_of(*client, 19, 0, 1),
                                            value_of(*client, 16, 0, 1),  value_of(*client, 7, 0, 2),
                                            zov::cp1252_to_utf8(state)};
    EXPECT_EQ(texts, c.texts);
    EXPECT_EQ(unit_of(*client, 2), "  A");
    // new_client clears the port before it asks for the client, so this list would also show a box
    // raised while the client was being made.
    EXPECT_EQ(box_texts(), std::vector<std::string>{"WARNING!\n\nFunktion not allowed in offline mode:\n"
                                                    "File env_code_server_calls\nLine 427"})
        << "only the refused server state query shows a box";
    remove(client);
    // Deletes the client, so the next language starts from an empty library.
    clean();
  }
}

TEST_F(OfflineLibraryTest, ClientIsPreparedWithEverySetAtItsDefaults) {
  dt_rpc_kuv* client = client_in("ENG");
  ASSERT_NE(client, nullptr);
  // Starts at -1, so the 0 expected below must have been written by the client.
  int32_t state = -1;
  EXPECT_EQ(client->get_edit_state(3, &state), 0);
  EXPECT_EQ(state, 0) << "no session is left open";
  EXPECT_EQ(value_read(*client, 2, 0, 1), 1000);
  // Code 17 lies in the protection sets, of which there are four, and each must have been reset.
  // Code 2 above is in the system set and is read once.
  for (uint16_t set = 1; set <= 4; ++set)
    EXPECT_EQ(value_read(*client, 17, set, 1), 1000) << "set " << set;
}

TEST_F(OfflineLibraryTest, UnreadableLanguagePreferenceMeansEnglishAfterAMessage) {
  // Calls get directly, because new_client would write the preference first and so create the very
  // key whose absence is tested.
  CRegistry registry(HKEY_LOCAL_MACHINE);
  registry.DeleteValueKey(HKEY_LOCAL_MACHINE, prefs::key_path);
  ASSERT_FALSE(prefs_key_exists());
  port.clear();

  dt_rpc_kuv* client = get("Halvane", "KUV", 0, 0);
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(box_texts(), std::vector<std::string>{"Error : Language"});
  EXPECT_TRUE(prefs_key_exists()) << "the library creates the key";
  EXPECT_EQ(language_of(*client), 1);
  EXPECT_EQ(name_of(*client, 2, 0), "CT primary current");
}

TEST_F(OfflineLibraryTest, ClientOutlivesRemoveUntilCleanUp) {
  dt_rpc_kuv* client = client_in("ENG");
  ASSERT_NE(client, nullptr);
  remove(client);
  // The pointer may still be used here because the library keeps the last client after its return.
  // After clean it may not, so the test goes on with a new one.
  EXPECT_EQ(language_of(*client), 1) << "RemoveRpcKUVClient does not delete the client";
  EXPECT_EQ(name_of(*client, 1, 0), "Rated frequency");
  remove(nullptr);

  clean();
  clean(); // nothing is left to delete
  dt_rpc_kuv* again = client_in("DEUTSCH");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(language_of(*again), 2);
  EXPECT_EQ(name_of(*again, 1, 0), "Nennfrequenz");
}

// ---------------------------------------------------------------------------------------
// What every offline library does the same, model L 2.09 and our model T 3.00.

int32_t reported_language(dt_rpc_kuv& client) {
  // Unlike language_of this does not check the device type, because it also serves the model T
  // library.
  uint32_t type = 0;
  int32_t language = -1;
  uint16_t w[8] = {};
  EXPECT_EQ(client.get_device_info(&type, &language, &w[0], &w[1], &w[2], &w[3], &w[4], &w[5], &w[6], &w[7]), 0);
  return language;
}

class EveryOfflineLibrary : public offline_test::OfflineLibraryFixture, public ::testing::WithParamInterface<const char*> {
protected:
  EveryOfflineLibrary() : OfflineLibraryFixture(GetParam()) {}
  std::vector<std::string> box_texts() const { return offline_test::box_texts(port); }
};

INSTANTIATE_TEST_SUITE_P(Libraries, EveryOfflineLibrary,
                         ::testing::Values("RPC_KUV_OFFLINE_L_DLL_V2_09_00", "RPC_KUV_OFFLINE_T_DLL_V3_00_00"));

// Each GetRpcKUVClient makes a new client: the sets are reset and the language is read
// again. A client handed out before works on (on the same device) until it is given back.
TEST_P(EveryOfflineLibrary, EveryClientRequestMakesANewClientOnResetSets) {
  constexpr int32_t code = 17; // a pickup value of the protection sets in both profiles
  dt_rpc_kuv* first = new_client("ENG");
  ASSERT_NE(first, nullptr);
  // Read from the client and not written down as a number, so that the test holds for either
  // profile.
  const int32_t default_value = value_read(*first, code, 1, 1);
  int32_t ok = 0, written = 0, corrected = 0;
  first->begin_edit(1, 3, &ok);
  first->write_parameter(3, code, 1, 2 * default_value, &written, &corrected);
  first->finish_edit(1, 3, &ok);
  // Proves that the write took effect; without it the reset checked below would show nothing. In
  // model L the default of 1000 becomes 2000, within the maximum of 5000.
  ASSERT_EQ(value_read(*first, code, 1, 1), 2 * default_value);

  dt_rpc_kuv* second = new_client("DEUTSCH");
  ASSERT_NE(second, nullptr);
  // The first client has not been given back and is still alive, so the two addresses must differ.
  EXPECT_NE(second, first);
  EXPECT_EQ(value_read(*second, code, 1, 1), default_value) << "the sets are reset";
  EXPECT_EQ(reported_language(*second), 2) << "the language is read again";
  EXPECT_EQ(value_read(*first, code, 1, 1), default_value) << "the first client, still held, works on the same device";
  // Sets and texts belong to the device that both clients share, so the second request changes the
  // language of the first client too.
  EXPECT_EQ(reported_language(*first), 2);
  EXPECT_TRUE(box_texts().empty());

  remove(first); // given back: deleted
  remove(second);
  // second was still the latest client when it was given back, so it is only marked and can be
  // used until the next request replaces it. first was an earlier one and may not be touched any
  // more.
  EXPECT_EQ(reported_language(*second), 2) << "the last client outlives its removal";
  dt_rpc_kuv* third = new_client("ENG");
  ASSERT_NE(third, nullptr);
  EXPECT_EQ(reported_language(*third), 1);
}

// Without its language text file a library shows nothing when the client is made; every
// request for the device information or the language version warns of the text version.
TEST_P(EveryOfflineLibrary, AMissingLanguageFileWarnsAtEveryLanguageRequestNotAtTheStart) {
  const std::string file = std::string(GetParam()) + ".so";
  offline_texts_test::temp_folder alone;
  // The library looks for its language files in its own folder. Copied alone into an empty one it
  // finds none, while the regular installation stays untouched.
  std::filesystem::copy_file(std::filesystem::path(zov::program_folder()) / file, alone.path() / file);
  // Declared after the folder, so it is destroyed before the folder is.
  zov::Library without_texts;
  ASSERT_TRUE(without_texts.load(GetParam(), alone.path().string())) << without_texts.error();
  // The exports must come from this copy; the get and clean of the fixture belong to the library
  // loaded from the usual place.
  const auto get_alone = without_texts.get_proc_as<GetRpcKUVClient_fn>(GetRpcKUVClient_export);
  const auto clean_alone = without_texts.get_proc_as<CleanKUVUpForExit_fn>(CleanKUVUpForExit_export);
  ASSERT_TRUE(get_alone && clean_alone);

  offline_test::set_language_preference("ENG");
  port.clear();
  dt_rpc_kuv* client = get_alone("Halvane", "KUV", 0, 0);
  ASSERT_NE(client, nullptr);
  EXPECT_TRUE(box_texts().empty()) << "nothing at the start";
  char name[257] = {};
  // The call still succeeds; the missing text shows only in the placeholder it returns.
  EXPECT_EQ(client->get_parameter_name_text(1, 0, name, 256), 0);
  EXPECT_STREQ(name, not_found);

  const std::string warning = offline_test::error_set("lang_ver", 1);
  EXPECT_EQ(reported_language(*client), 0);
  EXPECT_EQ(reported_language(*client), 0);
  int32_t language = -1, answer = 0;
  EXPECT_EQ(client->get_language_version(0, &language, &answer), 0);
  EXPECT_EQ(language, 0);
  // One box for each request, with no memory of earlier ones: two for the device information and
  // one for the language version.
  EXPECT_EQ(box_texts(), std::vector<std::string>(3, warning));
  // TearDown cleans up only the library of the fixture, so this copy has to be cleaned here.
  clean_alone();
}

// ---------------------------------------------------------------------------------------
// The generated text files against the profile: every name, bit name and value text that
// the engine can be asked for exists in both languages.

std::vector<int32_t> values_of_type(const fw::par_type& type) {
  std::vector<int32_t> values;
  // The range includes its last value. A type with neither numbered texts nor one of the lists
  // below gives an empty result, and the caller then asks for no value text.
  if (const auto texts = offline_texts::numbered_texts_of_type(type.code))
    for (int32_t v = texts->first_value; v <= texts->last_value; ++v)
      values.push_back(v);
  // Types 15 and 16 take their texts from lists numbered from 0, so the size itself is no longer a
  // value.
  if (type.code == 15)
    for (int32_t v = 0; v < offline_texts::short_list_shape.size; ++v)
      values.push_back(v);
  if (type.code == 16)
    for (int32_t v = 0; v < offline_texts::long_list_shape.size; ++v)
      values.push_back(v);
  return values;
}

// Element numbers whose names are asked for: the bits of a bit field, else element 1.
std::vector<uint16_t> named_elements(const fw::par_definition& definition, const fw::par_type& type) {
  std::vector<uint16_t> elements;
  // For a bit field the element argument of a name request selects the bit: a type of 4 bits gives
  // 1 to 4. The flag comes from the definition and the count from its type.
  if (definition.flags & fw::par_flag::bit_field)
    for (uint16_t bit = 1; bit <= type.bits; ++bit)
      elements.push_back(bit);
  else
    elements.push_back(1);
  return elements;
}

void expect_text(const std::string& text, const std::string& what) {
  // Searched for anywhere in the text, so a placeholder inside a longer name is caught too. A
  // single blank also counts as missing.
  EXPECT_EQ(text.find(not_found), std::string::npos) << what;
  EXPECT_NE(text, " ") << what;
}

TEST_F(OfflineLibraryTest, EveryTextOfTheProfileExistsInBothLanguages) {
  const fw::par_profile* profile = &offline_test::l_profile();
  for (const char* preference : {"DEUTSCH", "ENG"}) {
    SCOPED_TRACE(preference);
    dt_rpc_kuv* client = client_in(preference);
    ASSERT_NE(client, nullptr);
    ASSERT_TRUE(box_texts().empty());
    for (const fw::par_definition& d : profile->definitions) {
      // The first and the last entry frame the table and are no parameters. The name of the last
      // one, 456, is checked after the loop.
      if (d.code == 0 || d.code == profile->end_code)
        continue;
      // Entries of type 0 get the fallback type here: their name is still checked, but they have
      // no value or bit texts.
      const fw::par_type& type = profile->type(d.type);
      const std::string code = "code " + std::to_string(d.code);
      for (uint16_t element : named_elements(d, type))
        expect_text(name_of(*client, d.code, element), code + " element " + std::to_string(element));
      for (int32_t value : values_of_type(type))
        expect_text(value_of(*client, d.type, 0, value), code + " value " + std::to_string(value));
      // The condition includes the bit-field test, so for other types the loop does not run at
      // all.
      for (uint16_t bit = 1; type.is_bit_field() && bit <= type.bits; ++bit)
        expect_text(value_of(*client, d.type, bit, 1), code + " bit " + std::to_string(bit));
    }
    // Type 23 is asked with selector 2 and from value 1 on, so the loop over the definitions,
    // which passes selector 0 or a bit number, does not cover these texts.
    for (int32_t value = 1; value < offline_texts::long_list_shape.size; ++value)
      expect_text(value_of(*client, 23, 2, value), "type 23 value " + std::to_string(value));
    EXPECT_EQ(name_of(*client, 456, 0), preference == std::string("ENG") ? "Unknown parameter"
                                                                          : "Unbekannter Parameter");
    remove(client);
    clean();
  }
}

TEST_F(OfflineLibraryTest, GermanAndEnglishFilesNameEveryParameterDifferently) {
  std::vector<std::string> german;
  dt_rpc_kuv* client = client_in("DEUTSCH");
  ASSERT_NE(client, nullptr);
  // Codes 1 to 455, each with element 1, which for a bit field is the name of its first bit. Code
  // n ends up at index n - 1.
  for (int32_t code = 1; code < 456; ++code)
    german.push_back(name_of(*client, code, 1));
  // The names were copied into strings, so they outlast the client deleted here.
  clean();
  client = client_in("ENG");
  ASSERT_NE(client, nullptr);
  for (int32_t code = 1; code < 456; ++code)
    EXPECT_NE(name_of(*client, code, 1), german[code - 1]) << "code " << code;
}

} // namespace
