// Which files of the store are used: another user's store file, lock file or kept copy in a
// folder shared with him is neither read, waited on nor changed, and the user is told which
// file and why; a wait for the user's own lock ends.

#include "platform/registry/reg_file_store.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "platform/core/tests/skips.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <grp.h>
#include <unistd.h>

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
  ZOV_SKIP_UNLESS_ROOT("another user is played by root's child");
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

// The user's own files that others may write to are not trusted where others can reach them:
// another user may have written to them. In his own folder that nobody else can reach, nobody
// else can have: such a file is made his alone and used, as one readable by others is.
TEST_F(StoreTrust, AFileOthersMayWriteToIsUsedOnlyInAFolderNobodyElseReaches) {
  const struct {
    mode_t folder;
    mode_t file;
    bool used;
  } cases[] = {
      {0700, 0664, true}, {0700, 0620, true}, {0700, 0644, true},
      {0711, 0664, false}, {02775, 0664, false}, {01777, 0620, false}, {01777, 0644, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::oct << "file " << c.file << " in a folder of mode " << c.folder);
    m_ui.clear();
    const test_support::SharedFolder folder(c.folder);
    ::setenv("ZOV_REGISTRY", folder.path().c_str(), 1);
    const std::string file = folder.path() + "/HKEY_LOCAL_MACHINE.reg";
    write_text(file, test_support::OtherUsersPasswordStore);
    ASSERT_EQ(::chmod(file.c_str(), c.file), 0);
    if (c.used) {
      EXPECT_EQ(stored_pwd(), 0xcadbbe3d);
      EXPECT_EQ(state_of(file).mode, 0600u) << "made the user's alone";
      EXPECT_EQ(store_pwd(1), ERROR_SUCCESS);
    } else {
      EXPECT_EQ(stored_pwd(), std::nullopt);
      EXPECT_NE(store_pwd(1), ERROR_SUCCESS);
      EXPECT_EQ(state_of(file).mode, c.file);
      EXPECT_EQ(state_of(file).bytes, test_support::OtherUsersPasswordStore);
      char mode[16];
      std::snprintf(mode, sizeof mode, "mode %04o", unsigned(c.file));
      expect_told(file, mode);
    }
  }
}

// Another user's lock file that the user may not even open (his 0600 file in a folder shared
// with him) is named with its owner, as every other file of his is: whose it is is read from
// the folder without opening it. The user is played by a third user id, so that the file is
// closed to him.
TEST_F(StoreTrust, AnotherUsersLockFileClosedToTheUserIsNamedWithItsOwner) {
  ZOV_SKIP_UNLESS_ROOT("the users are played by root's children");
  constexpr uid_t ThirdUser = 65533;
  const test_support::SharedFolder shared(01777);
  const std::string lock = shared.path() + "/HKEY_LOCAL_MACHINE.reg.lock";
  ASSERT_TRUE(test_support::plant_as_other_user(lock, "", 0600));
  const file_state before = state_of(lock);
  const int told = test_support::wait_child(test_support::start_child([&] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(ThirdUser) != 0 || ::setuid(ThirdUser) != 0)
      return 126;
    ::setenv("ZOV_REGISTRY", shared.path().c_str(), 1);
    if (store_pwd(1) == ERROR_SUCCESS)
      return 1;
    const std::string failure = registry_write_failure();
    return failure.find(lock + ": ") != std::string::npos && failure.find(OthersName) != std::string::npos ? 0 : 2;
  }));
  EXPECT_EQ(told, 0) << "1: stored, 2: the owner not named";
  EXPECT_EQ(state_of(lock), before);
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
