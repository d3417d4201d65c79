// The no-password-yet marker: the installation's first-run step stores it only where "PWD"
// does not exist and never touches a stored checksum; the set-up tool runs only while "PWD"
// holds it; the marker is a setting with its default.

#include "common/password/c_password_store.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "setup/core/setup_marker.h"
#include "platform/core/tests/skips.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using brenlow::first_run;

constexpr uint32_t Marker = 0x5B1E07C4;
constexpr uint32_t SomeChecksum = 0xCADBBE3D;

class SetupMarker : public zov::test_support::RegistryFolderTest {
protected:
  static void store_pwd_dword(uint32_t value) {
    CRegistry registry;
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path));
    ASSERT_EQ(registry.Write(prefs::password, static_cast<unsigned long>(value)), 0);
  }
  static void store_pwd_text(const char* text) {
    CRegistry registry;
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::password_key_path));
    ASSERT_TRUE(registry.Write(prefs::password, text));
  }
  static void store_marker_setting(uint32_t value) {
    CRegistry registry;
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, password::marker_key_path));
    ASSERT_EQ(registry.Write(password::marker_setting, static_cast<unsigned long>(value)), 0);
  }
  // "PWD" as it stands: its 32-bit value, "text:<...>" for a longer text, nothing when missing.
  static std::optional<std::string> pwd() {
    CRegistry registry;
    if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::password_key_path) || !registry.VerifyValue(prefs::password))
      return std::nullopt;
    unsigned long value = 0;
    if (registry.Read(prefs::password, value))
      return std::to_string(value);
    CString text;
    registry.Read(prefs::password, text);
    return "text:" + std::string(text);
  }
};

struct StoreCase {
  const char* name;
  std::optional<uint32_t> dword;   // "PWD" as a REG_DWORD before the step
  const char* text;                // or as a text
  first_run expected;
  std::optional<std::string> after;
};

TEST_F(SetupMarker, TheFirstRunStepStoresTheMarkerOnlyWherePwdIsMissing) {
  const StoreCase cases[] = {
      {"no PWD", std::nullopt, nullptr, first_run::set_up, std::to_string(Marker)},
      {"the marker", Marker, nullptr, first_run::set_up, std::to_string(Marker)},
      {"a checksum", SomeChecksum, nullptr, first_run::done, std::to_string(SomeChecksum)},
      {"zero, the checksum of no password at all", 0u, nullptr, first_run::done, "0"},
      {"a text", std::nullopt, "5B1E07C4", first_run::done, "text:5B1E07C4"},
  };
  for (const StoreCase& c : cases) {
    SCOPED_TRACE(c.name);
    make_folder();
    if (c.dword)
      store_pwd_dword(*c.dword);
    if (c.text)
      store_pwd_text(c.text);
    EXPECT_EQ(brenlow::prepare_first_run(), c.expected);
    EXPECT_EQ(pwd(), c.after);
    EXPECT_EQ(brenlow::prepare_first_run(), c.expected) << "a second start finds the same";
  }
}

TEST_F(SetupMarker, TheToolRunsOnlyWhilePwdHoldsTheMarker) {
  EXPECT_FALSE(brenlow::setup_allowed()) << "PWD missing";
  EXPECT_FALSE(pwd()) << "the check creates no value";
  store_pwd_dword(SomeChecksum);
  EXPECT_FALSE(brenlow::setup_allowed());
  store_pwd_dword(Marker);
  EXPECT_TRUE(brenlow::setup_allowed());
  store_pwd_dword(Marker + 1);
  EXPECT_FALSE(brenlow::setup_allowed());
}

TEST_F(SetupMarker, AnotherMarkerSettingIsStoredAndRecognisedInstead) {
  EXPECT_EQ(password::no_password_marker(), Marker);
  store_marker_setting(0x12345678);
  EXPECT_EQ(password::no_password_marker(), 0x12345678u);
  EXPECT_EQ(brenlow::prepare_first_run(), first_run::set_up);
  EXPECT_EQ(pwd(), std::to_string(0x12345678));
  EXPECT_TRUE(brenlow::setup_allowed());
  store_pwd_dword(Marker);
  EXPECT_FALSE(brenlow::setup_allowed()) << "the default no longer counts";
}

// A store the step cannot read (larger than its reader takes) is left whole: the step fails
// rather than putting a store that holds only the marker in its place.
TEST_F(SetupMarker, AStoreTooLargeToReadIsNeverReplacedByTheMarker) {
  const std::string file = m_folder + "/HKEY_LOCAL_MACHINE.reg";
  const std::string large = "Windows Registry Editor Version 5.00\n" + std::string((16 << 20) + 1, ';') + "\n";
  write_text(file, large);
  EXPECT_EQ(brenlow::prepare_first_run(), first_run::failed);
  EXPECT_EQ(std::filesystem::file_size(file), large.size());
  EXPECT_FALSE(std::filesystem::exists(file + ".bad"));
  EXPECT_FALSE(brenlow::setup_allowed());
}

// The step as the installation runs it: a program whose exit status says what to do.
TEST_F(SetupMarker, TheFirstRunProgramAnswersByItsExitStatus) {
  const auto run = [] {
    return zov::test_support::wait_child(zov::test_support::start_child([] {
      ::execl(ZOV_FIRST_RUN_PATH, ZOV_FIRST_RUN_PATH, static_cast<char*>(nullptr));
      return 127;
    }));
  };
  EXPECT_EQ(run(), 0) << "fresh store: run the set-up tool";
  EXPECT_EQ(pwd(), std::to_string(Marker));
  EXPECT_EQ(run(), 0) << "the set-up tool has not stored a password yet";
  store_pwd_dword(SomeChecksum);
  EXPECT_EQ(run(), 1);
  EXPECT_EQ(pwd(), std::to_string(SomeChecksum));

  const std::string blocked = m_folder + "/a-file";
  write_text(blocked, "not a folder");
  ::setenv("ZOV_REGISTRY", (blocked + "/store").c_str(), 1);
  EXPECT_EQ(run(), 2) << "the marker cannot be stored";
}

// The store pointed at a folder shared with others (sticky and open to all as /tmp, a team
// folder whose new files keep its group): the first start and a save leave the folder's mode as
// it was, and every file the store keeps there is its user's alone.
TEST_F(SetupMarker, AFirstStartInASharedFolderLeavesItsModeAndKeepsTheFilesPrivate) {
  for (const mode_t shared_mode : {mode_t(01777), mode_t(02775)}) {
    SCOPED_TRACE(testing::Message() << std::oct << shared_mode);
    const std::string shared = m_folder + "/shared-" + std::to_string(shared_mode);
    std::filesystem::create_directory(shared);
    ASSERT_EQ(::chmod(shared.c_str(), shared_mode), 0);
    ::setenv("ZOV_REGISTRY", shared.c_str(), 1);
    EXPECT_EQ(zov::test_support::wait_child(zov::test_support::start_child([] {
                ::execl(ZOV_FIRST_RUN_PATH, ZOV_FIRST_RUN_PATH, static_cast<char*>(nullptr));
                return 127;
              })),
              0);
    store_pwd_dword(SomeChecksum);
    EXPECT_EQ(pwd(), std::to_string(SomeChecksum));
    struct stat info {};
    ASSERT_EQ(::stat(shared.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, shared_mode);
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(shared)) {
      ASSERT_EQ(::stat(entry.path().c_str(), &info), 0);
      EXPECT_EQ(info.st_mode & 07777, 0600u) << entry.path();
      ++files;
    }
    EXPECT_GE(files, 2u) << "the store's file and its lock file";
  }
}

// Another user plants, in a folder shared with him, a store whose "PWD" holds the checksum of a
// password he chose, or holds the store's lock: the first-run step neither trusts his file nor
// waits for his lock. It answers 2, naming the file and its owner, and his files stay as they
// were.
TEST_F(SetupMarker, TheFirstRunStepTrustsNoStoreAndWaitsForNoLockOfAnotherUser) {
  ZOV_SKIP_UNLESS_ROOT("another user is played by root's child");
  namespace support = zov::test_support;
  for (const mode_t shared_mode : {mode_t(01777), mode_t(02775)}) {
    for (const support::planted_file& c : support::PlantedBeforeFirstStart) {
      SCOPED_TRACE(testing::Message() << c.name << " in a folder of mode " << std::oct << shared_mode);
      const support::PlantedShare shared(shared_mode, c);
      const support::watched_program run =
          support::watch_program({ZOV_FIRST_RUN_PATH}, {{"ZOV_REGISTRY", shared.folder()}}, support::FirstStartLimitMs);
      EXPECT_TRUE(run.ended) << "no wait for the other user";
      EXPECT_EQ(run.exit_status, 2);
      EXPECT_NE(run.errors.find(shared.planted() + ": it belongs to the user nobody (65534)"), std::string::npos)
          << run.errors;
      EXPECT_EQ(support::state_of(shared.planted()), shared.as_planted());
    }
  }
}

} // namespace
