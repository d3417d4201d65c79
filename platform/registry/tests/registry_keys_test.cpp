/*
 * Runs the registry's key calls against store files in a test folder: create, open, enumerate,
 * count, delete and close, by way of return codes and what later calls see. Tests write through
 * one handle or root, close it, then look the key up again, often in other letter case, so that a
 * result comes from the store and not from the handle. Handles from successful creates and opens
 * are closed by the test that got them.
 */
#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <vector>

namespace zov {
namespace {

using RegistryKeys = test_support::RegistryFolderTest;

// Collects names by counting the index up until a call returns something other than success. An
// error therefore ends the list just as its proper end does, and shows up as missing names.
std::vector<std::string> subkey_names(HKEY key) {
  std::vector<std::string> names;
  char name[256];
  for (uint32_t index = 0;; ++index) {
    // The call takes the buffer's capacity here and puts the name's length in its place, so the
    // capacity must be set again on each pass.
    uint32_t size = sizeof name;
    if (reg_enum_key(key, index, name, &size) != ERROR_SUCCESS)
      return names;
    names.emplace_back(name, size);
  }
}

TEST_F(RegistryKeys, CreateMakesParentsAndOpenFindsThemWithoutCase) {
  HKEY key = nullptr;
  EXPECT_EQ(reg_open_key(HKEY_LOCAL_MACHINE, "Software\\ZOV", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(key, nullptr);

  ASSERT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, "Software\\ZOV\\Halvane\\Prefs", &key), ERROR_SUCCESS);
  EXPECT_EQ(reg_close_key(key), ERROR_SUCCESS);

  ASSERT_EQ(reg_open_key(HKEY_LOCAL_MACHINE, "SOFTWARE\\zov\\halvane", &key), ERROR_SUCCESS);
  EXPECT_EQ(subkey_names(key), std::vector<std::string>{"Prefs"});
  HKEY prefs = nullptr;
  EXPECT_EQ(reg_open_key(key, "PREFS", &prefs), ERROR_SUCCESS);
  reg_close_key(prefs);
  reg_close_key(key);

  // A second create with other letter case finds the same keys and keeps their case.
  ASSERT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, "software\\zov\\Kelvara", &key), ERROR_SUCCESS);
  reg_close_key(key);
  // One name proves that the lower-case create made no second key beside "Software".
  EXPECT_EQ(subkey_names(HKEY_LOCAL_MACHINE), std::vector<std::string>{"Software"});
  ASSERT_EQ(reg_open_key(HKEY_LOCAL_MACHINE, "Software\\ZOV", &key), ERROR_SUCCESS);
  EXPECT_EQ(subkey_names(key), (std::vector<std::string>{"Halvane", "Kelvara"}));
  reg_close_key(key);
}

TEST_F(RegistryKeys, RootsAreSeparateFiles) {
  HKEY key = nullptr;
  ASSERT_EQ(reg_create_key(HKEY_CURRENT_USER, "Software\\ZOV\\Halvane\\Settings", &key), ERROR_SUCCESS);
  reg_close_key(key);
  EXPECT_EQ(reg_open_key(HKEY_LOCAL_MACHINE, "Software\\ZOV\\Halvane\\Settings", &key), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(registry_file(HKEY_CURRENT_USER), file_of("HKEY_CURRENT_USER"));
  EXPECT_TRUE(std::filesystem::exists(file_of("HKEY_CURRENT_USER")));
  // The failed open above must not leave an empty file behind for the other root.
  EXPECT_FALSE(std::filesystem::exists(local_machine_file()));
}

TEST_F(RegistryKeys, SubkeysEnumerateSortedWithoutCase) {
  for (const char* path : {"Keys\\beta", "Keys\\Alpha", "Keys\\GAMMA"}) {
    HKEY key = nullptr;
    ASSERT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, path, &key), ERROR_SUCCESS);
    reg_close_key(key);
  }
  HKEY keys = nullptr;
  ASSERT_EQ(reg_open_key(HKEY_LOCAL_MACHINE, "Keys", &keys), ERROR_SUCCESS);
  // Plain byte order would give Alpha, GAMMA, beta, as capitals sort before small letters.
  EXPECT_EQ(subkey_names(keys), (std::vector<std::string>{"Alpha", "beta", "GAMMA"}));

  // The 9 makes sure that the 0 expected below was written by the call.
  uint32_t sub_keys = 0, values = 9;
  EXPECT_EQ(reg_query_info_key(keys, &sub_keys, &values), ERROR_SUCCESS);
  EXPECT_EQ(sub_keys, 3u);
  EXPECT_EQ(values, 0u);

  char name[5];
  uint32_t size = sizeof name; // "Alpha" needs 6 with its zero
  EXPECT_EQ(reg_enum_key(keys, 0, name, &size), ERROR_MORE_DATA);
  size = sizeof name;
  // "beta" and its zero fill the 5 bytes exactly; the size returned, 4, leaves the zero out.
  EXPECT_EQ(reg_enum_key(keys, 1, name, &size), ERROR_SUCCESS);
  EXPECT_STREQ(name, "beta");
  EXPECT_EQ(size, 4u);
  size = sizeof name;
  EXPECT_EQ(reg_enum_key(keys, 3, name, &size), ERROR_NO_MORE_ITEMS);
  reg_close_key(keys);
}

TEST_F(RegistryKeys, DeleteRemovesOnlyKeysWithoutSubkeys) {
  HKEY key = nullptr;
  ASSERT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, "A\\B\\C", &key), ERROR_SUCCESS);
  const uint32_t number = 7;
  // The value shows that a key holding values can still be deleted; only subkeys prevent it.
  ASSERT_EQ(reg_set_value(key, "n", REG_DWORD, reinterpret_cast<const uint8_t*>(&number), 4), ERROR_SUCCESS);

  EXPECT_EQ(reg_delete_key(HKEY_LOCAL_MACHINE, "A\\B"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(reg_delete_key(HKEY_LOCAL_MACHINE, "a\\b\\c"), ERROR_SUCCESS);
  EXPECT_EQ(reg_delete_key(HKEY_LOCAL_MACHINE, "A\\B\\C"), ERROR_FILE_NOT_FOUND);
  // An empty path would mean the root itself, which cannot be deleted.
  EXPECT_EQ(reg_delete_key(HKEY_LOCAL_MACHINE, ""), ERROR_INVALID_PARAMETER);

  // The handle still open on the deleted key reports it as gone.
  uint32_t size = 4;
  uint8_t data[4];
  EXPECT_EQ(reg_query_value(key, "n", nullptr, data, &size), ERROR_KEY_DELETED);
  EXPECT_EQ(reg_set_value(key, "n", REG_DWORD, data, 4), ERROR_KEY_DELETED);
  EXPECT_EQ(reg_close_key(key), ERROR_SUCCESS);
  // Deleting C leaves its parents in place, even though B is now empty.
  EXPECT_EQ(reg_open_key(HKEY_LOCAL_MACHINE, "A\\B", &key), ERROR_SUCCESS);
  reg_close_key(key);
}

TEST_F(RegistryKeys, BadHandlesAndPathsAreRefused) {
  HKEY key = nullptr;
  EXPECT_EQ(reg_open_key(nullptr, "x", &key), ERROR_INVALID_HANDLE);
  ASSERT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, "x", &key), ERROR_SUCCESS);
  EXPECT_EQ(reg_close_key(key), ERROR_SUCCESS);
  EXPECT_EQ(reg_close_key(key), ERROR_INVALID_HANDLE);
  EXPECT_EQ(reg_query_info_key(key, nullptr, nullptr), ERROR_INVALID_HANDLE);
  // Closing a root succeeds and does not end its use: the creates below still go through it.
  EXPECT_EQ(reg_close_key(HKEY_LOCAL_MACHINE), ERROR_SUCCESS);

  // The loop runs once more than the limit: a limit of 3 would give four names, one level too
  // deep.
  std::string deep;
  for (uint32_t i = 0; i <= RegMaxKeyDepth; ++i)
    deep += "k\\";
  struct Case {
    std::string path;
    int32_t code;
  };
  const Case cases[] = {
      {"\\Software", ERROR_BAD_PATHNAME},
      {"Software\\\\ZOV", ERROR_BAD_PATHNAME},
      {std::string(RegMaxKeyNameLength + 1, 'n'), ERROR_INVALID_PARAMETER},
      {"line\nbreak", ERROR_INVALID_PARAMETER},
      {deep, ERROR_INVALID_PARAMETER},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, c.path.c_str(), &key), c.code) << c.path.substr(0, 40);
    // Before the first case key still holds the closed handle's value, so null here shows that a
    // failed create clears it.
    EXPECT_EQ(key, nullptr);
  }
  // A name of exactly the greatest length is accepted, one character more was refused above.
  EXPECT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, std::string(RegMaxKeyNameLength, 'n').c_str(), &key), ERROR_SUCCESS);
  reg_close_key(key);
}

} // namespace
} // namespace zov
