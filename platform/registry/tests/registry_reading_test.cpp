#include "platform/registry/reg_file_store.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <functional>
#include <string>

namespace zov {
namespace {

using test_support::start_child;
using test_support::wait_child;

int64_t g_now_ns = 0;

// A store file is read when it is another version than the one read last, and only then: the
// lookups of a program that polls its settings cost no reading of an unchanged file. The
// store's clock stands where a test puts it: by default long after every file was written.
class RegistryReading : public test_support::RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    g_now_ns = int64_t{4000000000} * 1000000000; // in the year 2096
    m_clock = RegFileStore::instance().use_clock([] { return g_now_ns; });
  }
  void TearDown() override {
    RegFileStore::instance().use_clock(m_clock);
    RegistryFolderTest::TearDown();
  }

  static std::string file_text(const std::string& value) {
    return "Windows Registry Editor Version 5.00\r\n\r\n[HKEY_LOCAL_MACHINE\\Shared]\r\n\"s\"=\"" + value + "\"\r\n";
  }

  // Gives the file a content time of its own, seconds after 1 January 2000.
  void set_content_time(const std::string& path, int64_t seconds) {
    const timespec times[2] = {{0, UTIME_OMIT}, {time_t(946684800 + seconds), 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  }

  static std::string shown() {
    HKEY key = nullptr;
    char text[64] = {};
    uint32_t size = sizeof text - 1;
    if (reg_open_key(HKEY_LOCAL_MACHINE, "Shared", &key) != ERROR_SUCCESS)
      return "(no key)";
    const int32_t code = reg_query_value(key, "s", nullptr, reinterpret_cast<uint8_t*>(text), &size);
    reg_close_key(key);
    return code == ERROR_SUCCESS ? std::string(text) : "(no value)";
  }

  // The file readings that lookups cost.
  static uint64_t readings_of(int lookups) {
    const uint64_t before = RegFileStore::instance().file_reads();
    for (int i = 0; i < lookups; ++i)
      shown();
    return RegFileStore::instance().file_reads() - before;
  }

  static int mode_of(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? int(info.st_mode & 07777) : -1;
  }

private:
  RegFileStore::Clock m_clock = nullptr;
};

TEST_F(RegistryReading, AnUnchangedFileIsReadOnceForAnyNumberOfLookups) {
  write_text(local_machine_file(), file_text("one"));
  EXPECT_EQ(readings_of(1), 1u);
  EXPECT_EQ(readings_of(50), 0u);
  EXPECT_EQ(shown(), "one");

  ::unlink(local_machine_file().c_str());
  EXPECT_EQ(shown(), "(no key)");
  EXPECT_EQ(readings_of(20), 0u) << "a missing file stays missing without readings";
}

// Every way another program or a person changes the file is seen at the next lookup, with one
// reading: a writer that replaces the file by rename, a rewrite in place (of the same size, so
// only its times differ), a change of size, the file's removal.
TEST_F(RegistryReading, AnotherVersionIsSeenAtTheNextLookup) {
  const std::string file = local_machine_file();
  struct change {
    const char* what;
    std::function<void()> make;
    const char* seen;
  };
  const change changes[] = {
      {"replaced by another process", [&] {
         const pid_t writer = start_child([] {
           HKEY key = nullptr;
           if (reg_open_key(HKEY_LOCAL_MACHINE, "Shared", &key) != ERROR_SUCCESS)
             return 1;
           const int32_t code = reg_set_value(key, "s", REG_SZ, reinterpret_cast<const uint8_t*>("two"), 4);
           reg_close_key(key);
           return code == ERROR_SUCCESS ? 0 : 1;
         });
         ASSERT_EQ(wait_child(writer), 0);
       }, "two"},
      {"rewritten in place", [&] {
         write_text(file, file_text("six"));
         set_content_time(file, 60);
       }, "six"},
      {"rewritten in place with the same size", [&] {
         write_text(file, file_text("one"));
         set_content_time(file, 120);
       }, "one"},
      {"grown", [&] { write_text(file, file_text("seventeen")); }, "seventeen"},
      {"removed", [&] { ::unlink(file.c_str()); }, "(no key)"},
      {"made again", [&] { write_text(file, file_text("ten")); }, "ten"},
  };
  write_text(file, file_text("one"));
  ASSERT_EQ(shown(), "one");
  for (const change& each : changes) {
    SCOPED_TRACE(each.what);
    each.make();
    const uint64_t before = RegFileStore::instance().file_reads();
    EXPECT_EQ(shown(), each.seen);
    EXPECT_LE(RegFileStore::instance().file_reads() - before, 1u);
    EXPECT_EQ(readings_of(10), 0u);
  }
}

// A version read within one tick of the file system's clock after its last change could change
// again without another stamp, so it is read at every lookup until a reading finds it settled.
TEST_F(RegistryReading, AVersionNotSettledAtItsReadingIsReadAgain) {
  write_text(local_machine_file(), file_text("one"));
  set_content_time(local_machine_file(), 0);
  g_now_ns = 0; // before every time of the file: nothing settles
  ASSERT_EQ(shown(), "one"); // the first reading makes the file private, which changes it
  struct stat info {};
  ASSERT_EQ(::stat(local_machine_file().c_str(), &info), 0);
  const int64_t changed_ns = int64_t(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  g_now_ns = changed_ns + RegFileStore::SettleMarginNs / 2;
  EXPECT_GE(readings_of(5), 5u) << "every lookup reads";
  EXPECT_EQ(shown(), "one");
  g_now_ns = changed_ns + RegFileStore::SettleMarginNs + 1;
  EXPECT_EQ(readings_of(5), 1u);
}

// What this process writes is a new version: read again until it has settled.
TEST_F(RegistryReading, AFileThisProcessWroteIsReadAgainUntilItSettles) {
  write_text(local_machine_file(), file_text("one"));
  ASSERT_EQ(shown(), "one");
  HKEY key = nullptr;
  ASSERT_EQ(reg_open_key(HKEY_LOCAL_MACHINE, "Shared", &key), ERROR_SUCCESS);
  ASSERT_EQ(reg_set_value(key, "s", REG_SZ, reinterpret_cast<const uint8_t*>("two"), 4), ERROR_SUCCESS);
  reg_close_key(key);
  EXPECT_EQ(readings_of(1), 1u);
  EXPECT_EQ(shown(), "two");
  EXPECT_EQ(readings_of(10), 0u);
}

// A lookup tightens a store file found open to others, as a reading does, without reading the
// unchanged file again; the folder, which the store did not make, keeps its mode.
TEST_F(RegistryReading, ALookupTightensTheStoreWithoutReadingIt) {
  write_text(local_machine_file(), file_text("one"));
  ASSERT_EQ(shown(), "one");
  ::chmod(m_folder.c_str(), 0755);
  EXPECT_EQ(readings_of(1), 0u);
  EXPECT_EQ(mode_of(m_folder), 0755);
  ::chmod(local_machine_file().c_str(), 0644);
  EXPECT_EQ(shown(), "one");
  EXPECT_EQ(mode_of(local_machine_file()), 0600);
}

} // namespace
} // namespace zov
