/*
 * Checks setting, querying, listing and deleting the values of one key, down to the error codes
 * and to what a refused call leaves behind. Each test starts in a fresh store folder, where the
 * fixture creates one key and keeps it open in m_key; the helpers and the test bodies reach the
 * store through that handle. Expected lists of names therefore hold just what the test itself has
 * stored, in the order it was first stored.
 */
#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <vector>

namespace zov {
namespace {

using Bytes = std::vector<uint8_t>;

class RegistryValues : public test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    // The base goes first: it points ZOV_REGISTRY at the new folder, and the key must be created
    // there. If the assertion below fails, gtest skips the test body but still runs TearDown.
    RegistryFolderTest::SetUp();
    ASSERT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, "Software\\ZOV", &m_key), ERROR_SUCCESS);
  }
  void TearDown() override {
    // Closed while the store folder still exists; the base's TearDown removes it.
    reg_close_key(m_key);
    RegistryFolderTest::TearDown();
  }

  // The stored size is the length of data, so a REG_SZ value has to bring its own closing 0 byte.
  // A null name reaches the default value.
  int32_t set(const char* name, uint32_t type, const Bytes& data) {
    return reg_set_value(m_key, name, type, data.data(), uint32_t(data.size()));
  }

  // Lists the names in index order until a call returns anything but ERROR_SUCCESS, so an
  // unexpected error shows up as a list that is too short.
  std::vector<std::string> value_names() {
    std::vector<std::string> names;
    char name[64];
    for (uint32_t index = 0;; ++index) {
      // In goes the room in the buffer, out comes the length of the name; without a new start each
      // round, the next name would be limited to the length of the last.
      uint32_t size = sizeof name;
      if (reg_enum_value(m_key, index, name, &size, nullptr) != ERROR_SUCCESS)
        return names;
      names.emplace_back(name, size);
    }
  }

  HKEY m_key = nullptr;
};

TEST_F(RegistryValues, AGroupOfValuesIsStoredWholeWithItsKeyOrNotAtAll) {
  const std::vector<RegValue> group = {{"Width", REG_DWORD, {1, 2, 0, 0}}, {"Font", REG_BINARY, Bytes(60, 7)}};
  ASSERT_EQ(reg_set_values(m_key, "Viewer\\Settings", group), ERROR_SUCCESS);
  HKEY settings = nullptr;
  ASSERT_EQ(reg_open_key(m_key, "Viewer\\Settings", &settings), ERROR_SUCCESS);
  for (const RegValue& value : group) {
    Bytes back(value.data.size());
    uint32_t size = uint32_t(back.size()), type = 0;
    EXPECT_EQ(reg_query_value(settings, value.name.c_str(), &type, back.data(), &size), ERROR_SUCCESS);
    EXPECT_EQ(type, value.type);
    EXPECT_EQ(back, value.data);
  }
  // One value that cannot be stored refuses the whole group.
  const std::vector<RegValue> spoilt = {{"Width", REG_DWORD, {9, 9, 9, 9}}, {"Bad\nName", REG_DWORD, {1, 0, 0, 0}}};
  // Width is valid and comes before the bad name, so storing value by value would already have
  // left 9, 9, 9, 9. The query below must still find 1, 2, 0, 0.
  EXPECT_EQ(reg_set_values(m_key, "Viewer\\Settings", spoilt), ERROR_INVALID_PARAMETER);
  Bytes width(4);
  uint32_t size = 4;
  EXPECT_EQ(reg_query_value(settings, "Width", nullptr, width.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(width, (Bytes{1, 2, 0, 0}));
  reg_close_key(settings);
}

TEST_F(RegistryValues, QueryGivesTypeSizeAndBytes) {
  ASSERT_EQ(set("Window", REG_BINARY, {1, 2, 3, 4, 5}), ERROR_SUCCESS);

  uint32_t type = 0, size = 0;
  // Without a buffer the call reports type and size and succeeds, even though size goes in as 0.
  EXPECT_EQ(reg_query_value(m_key, "window", &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(reg_query_value(m_key, "WINDOW", nullptr, nullptr, nullptr), ERROR_SUCCESS);

  Bytes buffer(5, 0xEE);
  // One byte less than the five stored. Type is cleared too, so the check below proves that the
  // failing call also filled it in.
  size = 4;
  type = 0;
  EXPECT_EQ(reg_query_value(m_key, "Window", &type, buffer.data(), &size), ERROR_MORE_DATA);
  EXPECT_EQ(size, 5u);
  EXPECT_EQ(type, REG_BINARY);
  EXPECT_EQ(buffer, Bytes(5, 0xEE)) << "a buffer too small stays untouched";

  size = 5;
  EXPECT_EQ(reg_query_value(m_key, "Window", &type, buffer.data(), &size), ERROR_SUCCESS);
  EXPECT_EQ(buffer, (Bytes{1, 2, 3, 4, 5}));

  EXPECT_EQ(reg_query_value(m_key, "Missing", &type, buffer.data(), &size), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(reg_query_value(m_key, "Window", &type, buffer.data(), nullptr), ERROR_INVALID_PARAMETER);
}

TEST_F(RegistryValues, NamesCompareWithoutCaseAndKeepTheirFirstCase) {
  ASSERT_EQ(set("Language", REG_SZ, {'E', 'N', 'G', 0}), ERROR_SUCCESS);
  ASSERT_EQ(set("Kelvara", REG_DWORD, {1, 0, 0, 0}), ERROR_SUCCESS);
  // Replaces the data under the existing entry: the list below still shows "Language", in first
  // place.
  ASSERT_EQ(set("LANGUAGE", REG_SZ, {'D', 'E', 'U', 'T', 'S', 'C', 'H', 0}), ERROR_SUCCESS);
  ASSERT_EQ(set("Ger\xC4t", REG_DWORD, {2, 0, 0, 0}), ERROR_SUCCESS); // Windows-1252 "GerÄt"

  EXPECT_EQ(value_names(), (std::vector<std::string>{"Language", "Kelvara", "Ger\xC4t"}));
  Bytes text(16);
  uint32_t size = uint32_t(text.size());
  ASSERT_EQ(reg_query_value(m_key, "language", nullptr, text.data(), &size), ERROR_SUCCESS);
  EXPECT_STREQ(reinterpret_cast<const char*>(text.data()), "DEUTSCH");
  EXPECT_EQ(reg_query_value(m_key, "GER\xC4T", nullptr, nullptr, nullptr), ERROR_SUCCESS);
  // In Windows-1252, C4 and E4 are the capital and small form of one letter, so case is ignored
  // beyond ASCII as well.
  EXPECT_EQ(reg_query_value(m_key, "ger\xE4t", nullptr, nullptr, nullptr), ERROR_SUCCESS);

  EXPECT_EQ(reg_delete_value(m_key, "KELVARA"), ERROR_SUCCESS);
  EXPECT_EQ(reg_delete_value(m_key, "Kelvara"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(value_names(), (std::vector<std::string>{"Language", "Ger\xC4t"}));
  uint32_t type = 0;
  // The deleted value stood between the two others, so this one has moved from index 2 to 1 and
  // must still be found by name.
  EXPECT_EQ(reg_query_value(m_key, "ger\xE4t", &type, nullptr, nullptr), ERROR_SUCCESS) << "found after the delete";
  EXPECT_EQ(type, REG_DWORD);
}

TEST_F(RegistryValues, DefaultValueHasTheEmptyName) {
  ASSERT_EQ(set(nullptr, REG_SZ, {'d', 0}), ERROR_SUCCESS);
  uint32_t size = 0;
  EXPECT_EQ(reg_query_value(m_key, "", nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 2u);
  // A .reg file writes the default value as @, but to these calls that is an ordinary name, and
  // none such was stored.
  EXPECT_EQ(reg_query_value(m_key, "@", nullptr, nullptr, &size), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryValues, AbsurdValuesAreRefused) {
  const Bytes huge(RegMaxValueSize + 1);
  EXPECT_EQ(set("huge", REG_BINARY, huge), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(reg_set_value(m_key, "null", REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(set("two\nlines", REG_DWORD, {1, 0, 0, 0}), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(set(std::string(RegMaxValueNameLength + 1, 'n').c_str(), REG_DWORD, {1, 0, 0, 0}), ERROR_INVALID_PARAMETER);
  // None of the four refused calls may leave an entry behind.
  EXPECT_TRUE(value_names().empty());

  // The limit itself is allowed; one byte more was refused above.
  EXPECT_EQ(set("largest", REG_BINARY, Bytes(RegMaxValueSize, 0x5A)), ERROR_SUCCESS);
  uint32_t size = 0;
  EXPECT_EQ(reg_query_value(m_key, "largest", nullptr, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, RegMaxValueSize);
}

} // namespace
} // namespace zov
