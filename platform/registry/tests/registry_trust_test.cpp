// Which files of the store are used: another user's store file, lock file or kept copy in a
// folder shared with him is neither read, waited on nor changed, and the user is told which
// file and why; a wait for the user's own lock ends.

#include "platform/registry/reg_file_store.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/file.h>
#include <vector>

namespace zov {
namespace {

using test_support::file_state;
using test_support::state_of;

// Counts the pauses of a writer waiting for the lock; at the pause numbered release_at the
// lock the test holds is let go.
struct LockWait {
  static inline int pauses = 0;
  static inline int release_at = 0;
  static inline int held_lock = -1;
  static void pause(int64_t) {
    if (++pauses == release_at && held_lock >= 0)
      ::flock(held_lock, LOCK_UN);
  }
};

class StoreTrust : public test_support::RegistryFolderWithPortTest {
protected:
  void SetUp() override {
    RegistryFolderWithPortTest::SetUp();
    LockWait::pauses = 0;
    LockWait::release_at = 0;
    LockWait::held_lock = -1;
    m_previous_sleeper = RegFileStore::instance().use_sleeper(LockWait::pause);
  }
  void TearDown() override {
    RegFileStore::instance().use_sleeper(m_previous_sleeper);
    RegistryFolderWithPortTest::TearDown();
  }

  static std::optional<uint32_t> stored_pwd() {
    HKEY key = nullptr;
    if (reg_open_key(HKEY_LOCAL_MACHINE, "Software\\ZOV\\Halvane\\PWD", &key) != ERROR_SUCCESS)
      return std::nullopt;
    uint32_t value = 0;
    uint32_t size = sizeof value;
    const int32_t code = reg_query_value(key, "PWD", nullptr, reinterpret_cast<uint8_t*>(&value), &size);
    reg_close_key(key);
    return code == ERROR_SUCCESS ? std::optional(value) : std::nullopt;
  }

  static int32_t store_pwd(uint32_t value) {
    HKEY key = nullptr;
    int32_t code = reg_create_key(HKEY_LOCAL_MACHINE, "Software\\ZOV\\Halvane\\PWD", &key);
    if (code == ERROR_SUCCESS)
      code = reg_set_value(key, "PWD", REG_DWORD, reinterpret_cast<const uint8_t*>(&value), sizeof value);
    reg_close_key(key);
    return code;
  }

  // One message box names the file and says why, and so does the store's last failure.
  void expect_told(const std::string& file, const std::string& why) {
    std::vector<std::string> told;
    for (const std::string& text : m_ui.box_texts())
      if (text.find("\"" + file + "\" is ") != std::string::npos)
        told.push_back(text);
    ASSERT_EQ(told.size(), 1u) << "told once";
    EXPECT_NE(told[0].find(why), std::string::npos) << told[0];
    EXPECT_NE(registry_write_failure().find(file + ": "), std::string::npos) << registry_write_failure();
    EXPECT_NE(registry_write_failure().find(why), std::string::npos) << registry_write_failure();
  }

private:
  RegFileStore::Sleeper m_previous_sleeper = nullptr;
};

constexpr const char* OthersName = "nobody (65534)";

struct Planted {
  const char* name;
  const char* file;     // below the shared folder
  bool held;            // the other user holds an flock on it
  bool damaged_store;   // the user's own store file is damaged (so its copy would be kept)
};

// Another user plants the store's files in a shared folder before the user's first start: the
// user's reads see none of his values, nothing is stored, nothing waits, and his files keep
// their owner, mode and bytes. Root as well takes none of them over.
TEST_F(StoreTrust, AnotherUsersFilesInASharedFolderAreNeitherUsedNorWaitedOnNorChanged) {
  if (::geteuid() != 0)
    GTEST_SKIP() << "another user is played by root's child";
  const Planted cases[] = {
      {"a store file with a password checksum", "HKEY_LOCAL_MACHINE.reg", false, false},
      {"a held lock file", "HKEY_LOCAL_MACHINE.reg.lock", true, false},
      {"a kept copy", "HKEY_LOCAL_MACHINE.reg.bad", false, true},
  };
  for (const mode_t folder_mode : {mode_t(01777), mode_t(02775)}) {
    for (const Planted& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " in a folder of mode " << std::oct << folder_mode);
      m_ui.clear();
      const test_support::SharedFolder shared(folder_mode);
      ::setenv("ZOV_REGISTRY", shared.path().c_str(), 1);
      const std::string planted = shared.path() + "/" + c.file;
      ASSERT_TRUE(test_support::plant_as_other_user(planted, test_support::OtherUsersPasswordStore, 0644));
      if (c.damaged_store)
        write_text(shared.path() + "/HKEY_LOCAL_MACHINE.reg", "Windows Registry Editor Version 5.00\nbroken\n");
      std::optional<test_support::OtherUsersHeldLock> lock;
      if (c.held)
        lock.emplace(planted);
      const file_state before = state_of(planted);

      EXPECT_EQ(stored_pwd(), std::nullopt) << "none of his values is read";
      EXPECT_NE(store_pwd(0x12345678), ERROR_SUCCESS);
      EXPECT_EQ(LockWait::pauses, 0) << "his lock is not waited on";
      EXPECT_EQ(state_of(planted), before);
      EXPECT_EQ(before.owner, test_support::OtherUser);
      expect_told(planted, OthersName);
      if (c.held) {
        EXPECT_FALSE(std::filesystem::exists(shared.path() + "/HKEY_LOCAL_MACHINE.reg")) << "nothing stored";
      }
    }
  }
}

// The user's own files that others may write to are not trusted either: another user may have
// written to them.
TEST_F(StoreTrust, AFileOthersMayWriteToIsNotUsed) {
  write_text(local_machine_file(), test_support::OtherUsersPasswordStore);
  ASSERT_EQ(::chmod(local_machine_file().c_str(), 0620), 0);
  EXPECT_EQ(stored_pwd(), std::nullopt);
  EXPECT_NE(store_pwd(1), ERROR_SUCCESS);
  EXPECT_EQ(state_of(local_machine_file()).mode, 0620u);
  EXPECT_EQ(state_of(local_machine_file()).bytes, test_support::OtherUsersPasswordStore);
  expect_told(local_machine_file(), "mode 0620");

  ASSERT_EQ(::chmod(local_machine_file().c_str(), 0644), 0);
  EXPECT_EQ(stored_pwd(), 0xcadbbe3d) << "readable by others only: used, and made the user's alone";
  EXPECT_EQ(state_of(local_machine_file()).mode, 0600u);
}

// Another program of the user holds the lock: the writer waits a bounded number of pauses, then
// refuses and says so; a lock let go during the wait is taken.
TEST_F(StoreTrust, AWaitForTheUsersOwnLockEnds) {
  ASSERT_EQ(store_pwd(1), ERROR_SUCCESS);
  const std::string lock_file = local_machine_file() + ".lock";
  const int held = ::open(lock_file.c_str(), O_RDWR | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);

  EXPECT_EQ(store_pwd(2), ERROR_CANTWRITE);
  EXPECT_EQ(LockWait::pauses, RegFileStore::LockTries - 1);
  expect_told(lock_file, "more than 3 seconds");
  EXPECT_EQ(stored_pwd(), 1u);

  LockWait::pauses = 0;
  LockWait::release_at = 5;
  LockWait::held_lock = held;
  EXPECT_EQ(store_pwd(3), ERROR_SUCCESS);
  EXPECT_EQ(LockWait::pauses, 5);
  EXPECT_EQ(stored_pwd(), 3u);
  ::close(held);
}

} // namespace
} // namespace zov
