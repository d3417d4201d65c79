// The write lock's rules: the private store of the password's check value, the password
// change, the options' password field, the save settings and what a locked save writes.

#include "editor/files/tests/files_test_support.h"
#include "editor/files/write_lock.h"
#include "editor/files/write_lock_crc.h"
#include "editor/files/write_lock_store.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pentrix {
namespace {

namespace fs = std::filesystem;

// The mask drops the file type and keeps the permission, set-id and sticky bits, so a comparison
// with 0600 is exact. If stat fails, the expectation reports the path and the zeroed struct yields
// 0.
unsigned mode_of(const fs::path& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 07777;
}

class WriteLock : public zov::test_support::RegistryFolderTest {
protected:
  // The store's path is built on the base fixture's folder, so the base sets up first. The
  // "private" folder is not created here: the first test leaves that to store(), the others that
  // need it make it themselves.
  void SetUp() override {
    RegistryFolderTest::SetUp();
    store_path = m_folder + "/private/write-lock";
  }
  std::string store_path;
  zov::test_support::StringTableSet texts = test::files_texts();
  zov::test_support::StringTablePort text_port{&texts};
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
};

TEST_F(WriteLock, TheStoreIsReadableByTheUserOnly) {
  WriteLockStore store(store_path);
  EXPECT_EQ(store.check_value(), std::nullopt);
  EXPECT_EQ(stored_password_display(store), "");
  // 0x5749 and 3 are the checksum and the length of "abc".
  ASSERT_EQ(store.store(0x5749, 3), 0);
  EXPECT_EQ(store.check_value(), 0x5749u);
  EXPECT_EQ(store.length(), 3u);
  EXPECT_EQ(mode_of(store_path), 0600u);
  EXPECT_EQ(mode_of(fs::path(store_path).parent_path()), 0700u);
  // A file made readable by others is made private again by the next write.
  fs::permissions(store_path, fs::perms::others_read | fs::perms::group_read, fs::perm_options::add);
  ASSERT_EQ(store.store(0xFFFF, std::nullopt), 0);
  EXPECT_EQ(mode_of(store_path), 0600u);
  EXPECT_EQ(store.length(), 3u); // kept when not given
  // Whatever the length, the options show the same placeholder.
  EXPECT_EQ(stored_password_display(store), password_placeholder);
}

TEST_F(WriteLock, DamagedStoreLinesCountAsMissing) {
  // The line may stand anywhere and may lack its line end. An empty number, a trailing letter, a
  // number beyond 32 bits and a name in the wrong case each read as no value, not as 0 or as the
  // digits before the fault.
  const std::pair<std::string, std::optional<std::uint32_t>> cases[] = {
      {"Protections=22359\n", 22359},
      {"Length=3\nProtections=7", 7},
      {"Protections=\n", std::nullopt},
      {"Protections=12x\n", std::nullopt},
      {"Protections=99999999999\n", std::nullopt},
      {"protections=1\n", std::nullopt},
      {"", std::nullopt},
  };
  fs::create_directories(fs::path(store_path).parent_path());
  for (const auto& [text, expected] : cases) {
    write_text(store_path, text);
    EXPECT_EQ(WriteLockStore(store_path).check_value(), expected) << text;
  }
}

// The blocks build on one another: the first stores "abc", the two refusals must leave its value
// 0x5749 standing, and the last needs "abc" as the current password.
TEST_F(WriteLock, ChangingThePasswordChecksTheCurrentOneAndTheConfirmation) {
  fs::create_directories(fs::path(store_path).parent_path());
  WriteLockStore store(store_path);
  {
    SCOPED_TRACE("no password stored yet: any current entry is taken");
    EXPECT_EQ(change_write_lock_password(store, "whatever", "abc", "abc"), PasswordChange::changed);
    EXPECT_EQ(store.check_value(), 0x5749u);
    EXPECT_EQ(store.length(), 3u);
  }
  {
    SCOPED_TRACE("wrong current password");
    EXPECT_EQ(change_write_lock_password(store, "abd", "new", "new"), PasswordChange::wrong_current);
    EXPECT_EQ(ui.box_texts().back(), "wrong current password");
    EXPECT_EQ(store.check_value(), 0x5749u);
  }
  {
    SCOPED_TRACE("confirmation differs");
    // The two entries differ in case alone, which is enough to refuse the change.
    EXPECT_EQ(change_write_lock_password(store, "abc", "new", "New"), PasswordChange::confirmation_differs);
    EXPECT_EQ(ui.box_texts().back(), "confirmation differs");
    EXPECT_EQ(store.check_value(), 0x5749u);
  }
  {
    SCOPED_TRACE("an empty new password stores the empty text's value and keeps the length");
    EXPECT_EQ(change_write_lock_password(store, "abc", "", ""), PasswordChange::changed);
    EXPECT_EQ(store.check_value(), 0xFFFFu);
    EXPECT_EQ(store.length(), 3u);
  }
  // One box for each of the two refusals, none for the two changes that went through.
  EXPECT_EQ(ui.box_texts().size(), 2u);
}

TEST_F(WriteLock, AStoreThatCannotBeWrittenIsReported) {
  // A plain file in the place of the folder blocks the write even for root, for whom withdrawn
  // permissions would not.
  write_text(m_folder + "/blocker", "a file where the folder should be");
  WriteLockStore store(m_folder + "/blocker/write-lock");
  // Nothing can be read from this path, so the empty current entry is accepted and the attempt
  // gets as far as writing.
  EXPECT_EQ(change_write_lock_password(store, "", "abc", "abc"), PasswordChange::not_stored);
  ASSERT_EQ(ui.box_texts().size(), 1u);
  EXPECT_EQ(ui.box_texts()[0].rfind("cannot write " + store.path(), 0), 0u);
}

TEST_F(WriteLock, SaveSettingsLiveInTheUsersSettingsKey) {
  EXPECT_EQ(read_save_settings(), SaveSettings{});
  const SaveSettings settings{true, "Ann Example", true, "first issue"};
  ASSERT_TRUE(store_save_settings(settings));
  EXPECT_EQ(read_save_settings(), settings);
  // Reading the file itself pins the key and the value name; a round trip alone would still pass
  // if both sides changed together.
  const std::string text = read_text(file_of("HKEY_CURRENT_USER"));
  EXPECT_NE(text.find("[HKEY_CURRENT_USER\\Software\\ZOV\\pentrix\\Settings]"), std::string::npos);
  EXPECT_NE(text.find("\"AutoSave\"=dword:00000001"), std::string::npos);
  // The password never reaches the shared settings.
  EXPECT_EQ(text.find("Protections"), std::string::npos);
}

// Gives the same answer at each call until the test changes it. No value stands for a cancelled
// entry, an empty string for an empty password.
struct CountingEntry : PasswordEntry {
  std::optional<std::string> answer;
  int asked = 0;
  std::optional<std::string> ask() override {
    ++asked;
    return answer;
  }
};

TEST_F(WriteLock, ALockedSaveTakesTheStoredPasswordOnlyWithAutoSave) {
  WriteLockStore store(store_path);
  CountingEntry entry;
  entry.answer = "abc";
  SaveSettings settings;
  settings.auto_save = true;
  EXPECT_EQ(locked_save_check_value(store, settings, entry), 0x5749u); // nothing stored: asked
  ASSERT_EQ(store.store(0x4B37, 9), 0);
  EXPECT_EQ(locked_save_check_value(store, settings, entry), 0x4B37u);
  // The count is still 1 from the call made before anything was stored, so the second call took
  // 0x4B37 from the store without asking.
  EXPECT_EQ(entry.asked, 1);
  settings.auto_save = false;
  // The empty password is a valid answer with the value 0xFFFF. It has to stay distinct from the
  // cancelled entry below, which yields no value and so stops the save.
  entry.answer = "";
  EXPECT_EQ(locked_save_check_value(store, settings, entry), 0xFFFFu) << "the empty password";
  entry.answer.reset(); // cancelled: no save
  EXPECT_EQ(locked_save_check_value(store, settings, entry), std::nullopt);
  EXPECT_EQ(entry.asked, 3);
}

TEST(SaveVersionInfo, DateAndTimeAreZeroPadded) {
  std::tm now{};
  now.tm_mday = 5;
  // std::tm counts months from 0 and years from 1900, so month 0 must come out as "01" and the
  // year as 2027.
  now.tm_mon = 0;
  now.tm_year = 2027 - 1900;
  now.tm_hour = 7;
  now.tm_min = 3;
  SaveSettings settings;
  settings.user_name = "Ann";
  // The saved-by name comes from the settings, the comment from the last argument.
  const CExtDataModel::VersionInfo info = save_version_info(settings, now, "note");
  EXPECT_EQ(info, (CExtDataModel::VersionInfo{"Ann", "05.01.2027", "07:03", "note"}));
}

} // namespace
} // namespace pentrix
