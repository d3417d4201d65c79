#include "platform/core/file_descriptor.h"
#include "platform/core/tests/folder_swap.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/registry/reg_file_store.h"
#include "platform/registry/registry.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "platform/core/tests/skips.h"

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace zov {
namespace {

using Bytes = std::vector<uint8_t>;

Bytes text_bytes(std::string_view text) {
  Bytes bytes(text.begin(), text.end());
  bytes.push_back(0);
  return bytes;
}

struct Value {
  uint32_t type = 0;
  Bytes data;
  bool operator==(const Value&) const = default;
};

class RegistryFile : public test_support::RegistryFolderWithPortTest {
protected:
  // The value at path\name under HKEY_LOCAL_MACHINE; nothing when it cannot be read.
  static std::optional<Value> value_at(const char* path, const char* name) {
    HKEY key = nullptr;
    if (reg_open_key(HKEY_LOCAL_MACHINE, path, &key) != ERROR_SUCCESS)
      return std::nullopt;
    Value value;
    uint32_t size = 0;
    int32_t code = reg_query_value(key, name, &value.type, nullptr, &size);
    value.data.resize(size);
    if (code == ERROR_SUCCESS)
      code = reg_query_value(key, name, nullptr, value.data.data(), &size);
    reg_close_key(key);
    return code == ERROR_SUCCESS ? std::optional(value) : std::nullopt;
  }

  static void set_at(const char* path, const char* name, const Value& value) {
    HKEY key = nullptr;
    ASSERT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, path, &key), ERROR_SUCCESS);
    ASSERT_EQ(reg_set_value(key, name, value.type, value.data.data(), uint32_t(value.data.size())), ERROR_SUCCESS);
    reg_close_key(key);
  }

  static uint32_t dword_at(const char* path, const char* name) {
    const auto value = value_at(path, name);
    if (!value || value->data.size() != 4)
      return 0xFFFFFFFF;
    return value->data[0] | value->data[1] << 8 | value->data[2] << 16 | uint32_t(value->data[3]) << 24;
  }

  // Points the store at a fresh folder holding a copy of the present file, so that the
  // values are read from the text alone.
  void reread_from_copy() {
    const std::string text = read_text(local_machine_file());
    m_folder = make_folder();
    write_text(local_machine_file(), text);
  }
};

TEST_F(RegistryFile, ReadsAHandWrittenFile) {
  write_text(local_machine_file(), "Windows Registry Editor Version 5.00\r\n"
                                   "\r\n"
                                   "; written by hand\r\n"
                                   "[HKEY_LOCAL_MACHINE\\Software\\ZOV\\Halvane\\Prefs]\r\n"
                                   "\"Language\"=\"DEUTSCH\"\r\n"
                                   "\"KUV_Transmit\" = dword:0000025E\r\n"
                                   "\"Vordefinierte_Dir\"=\"C:\\\\Data_Halvane\"\r\n"
                                   "\"Quote\"=\"say \\\"hi\\\"\"\r\n"
                                   "\"Ger\xC3\xA4t 1\"=\"Schutzger\xC3\xA4t\"\r\n"
                                   "@=\"default\"\r\n"
                                   "\"Window\"=hex:05,00,01,00,00,00,02,00,00,00,\\\r\n"
                                   "  03,00,00,00,04,00,00,00,00,00,00,00\r\n"
                                   "\"Multi\"=hex(7):41,00,00,00\r\n"
                                   "\"Empty\"=hex:\r\n"
                                   "\r\n"
                                   "[hkey_local_machine\\software\\zov\\Halvane\\Prefs\\KUV1_T]\r\n"
                                   "\"x\"=dword:1\r\n");

  const char* prefs = "Software\\ZOV\\Halvane\\Prefs";
  EXPECT_EQ(value_at(prefs, "language"), (Value{REG_SZ, text_bytes("DEUTSCH")}));
  EXPECT_EQ(dword_at(prefs, "KUV_Transmit"), 606u);
  EXPECT_EQ(value_at(prefs, "Vordefinierte_Dir"), (Value{REG_SZ, text_bytes("C:\\Data_Halvane")}));
  EXPECT_EQ(value_at(prefs, "Quote"), (Value{REG_SZ, text_bytes("say \"hi\"")}));
  EXPECT_EQ(value_at(prefs, "Ger\xE4t 1"), (Value{REG_SZ, text_bytes("Schutzger\xE4t")})) << "Windows-1252 bytes";
  EXPECT_EQ(value_at(prefs, ""), (Value{REG_SZ, text_bytes("default")}));
  EXPECT_EQ(value_at(prefs, "Window"),
            (Value{REG_BINARY, {5, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(value_at(prefs, "Multi"), (Value{7, {0x41, 0, 0, 0}}));
  EXPECT_EQ(value_at(prefs, "Empty"), (Value{REG_BINARY, {}}));
  EXPECT_EQ(dword_at("Software\\ZOV\\Halvane\\Prefs\\KUV1_T", "x"), 1u);
  EXPECT_TRUE(m_ui.boxes().empty());
}

TEST_F(RegistryFile, WritesTheRegeditText) {
  Bytes blob(30);
  for (size_t i = 0; i < blob.size(); ++i)
    blob[i] = uint8_t(i);
  set_at("Software\\ZOV", "Text", {REG_SZ, text_bytes("a\\b \"q\" \xE4")});
  set_at("Software\\ZOV", "Number", {REG_DWORD, {0x5e, 0x02, 0, 0}});
  set_at("Software\\ZOV", "Lines", {REG_SZ, text_bytes("a\r\nb")});
  set_at("Software\\ZOV", "Unended", {REG_SZ, {'a', 'b'}});
  set_at("Software\\ZOV", "Short", {REG_DWORD, {1, 2}});
  set_at("Software\\ZOV", "Odd", {0x12345678, {1}});
  set_at("Software\\ZOV", "", {REG_SZ, text_bytes("std")});
  set_at("Software\\ZOV", "Blob", {REG_BINARY, blob});

  EXPECT_EQ(read_text(local_machine_file()),
            "Windows Registry Editor Version 5.00\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Software]\n"
            "\n"
            "[HKEY_LOCAL_MACHINE\\Software\\ZOV]\n"
            "\"Text\"=\"a\\\\b \\\"q\\\" \xC3\xA4\"\n"
            "\"Number\"=dword:0000025e\n"
            "\"Lines\"=hex(1):61,0d,0a,62,00\n"
            "\"Unended\"=hex(1):61,62\n"
            "\"Short\"=hex(4):01,02\n"
            "\"Odd\"=hex(12345678):01\n"
            "@=\"std\"\n"
            "\"Blob\"=hex:00,01,02,03,04,05,06,07,08,09,0a,0b,0c,0d,0e,0f,10,11,12,13,14,15,\\\n"
            "  16,17,18,19,1a,1b,1c,1d\n"
            "\n");
}

TEST_F(RegistryFile, EveryTypeAndByteSurvivesTheText) {
  std::string all_bytes;
  for (int b = 0x20; b <= 0xFF; ++b)
    all_bytes += char(b);
  Bytes every_byte(256);
  for (size_t i = 0; i < every_byte.size(); ++i)
    every_byte[i] = uint8_t(i);
  const std::vector<std::pair<std::string, Value>> values = {
      {"Windows-1252 \x80\x81\x9F\xFF", {REG_SZ, text_bytes(all_bytes)}},
      {"tab", {REG_SZ, text_bytes("a\tb")}},
      {"inner zero", {REG_SZ, {'a', 0, 'b', 0}}},
      {"empty text", {REG_SZ, {}}},
      {"dword", {REG_DWORD, {0xFF, 0xFE, 0xFD, 0xFC}}},
      {"binary", {REG_BINARY, every_byte}},
      {"none", {REG_NONE, {}}},
      {"type ffffffff", {0xFFFFFFFF, {9, 8}}},
      {"largest", {REG_BINARY, Bytes(RegMaxValueSize, 0xA5)}},
  };
  for (const auto& [name, value] : values)
    set_at("Software\\ZOV\\Round trip", name.c_str(), value);

  reread_from_copy();
  for (const auto& [name, value] : values)
    EXPECT_EQ(value_at("software\\zov\\round TRIP", name.c_str()), value) << name;
  EXPECT_TRUE(m_ui.boxes().empty());
}

TEST_F(RegistryFile, DamagedFileIsReportedOnceAndKeptBeforeTheNextWrite) {
  const std::string damaged = "Windows Registry Editor Version 5.00\n"
                              "\n"
                              "[HKEY_LOCAL_MACHINE\\Software\\ZOV\\Halvane\\Prefs]\n"
                              "\"Language\"=\"ENG\"\n"
                              "\"KUV_Transmit\"=dword:0000025z\n"
                              "\"Kelvara\"=dword:00000001\n";
  write_text(local_machine_file(), damaged);
  const char* prefs = "Software\\ZOV\\Halvane\\Prefs";

  EXPECT_EQ(value_at(prefs, "Language"), (Value{REG_SZ, text_bytes("ENG")}));
  EXPECT_EQ(dword_at(prefs, "Kelvara"), 1u);
  EXPECT_FALSE(value_at(prefs, "KUV_Transmit"));
  ASSERT_EQ(m_ui.boxes().size(), 1u) << "one message for one damaged file";
  const std::string message = m_ui.boxes()[0].text;
  EXPECT_NE(message.find(local_machine_file()), std::string::npos) << message;
  EXPECT_NE(message.find("line 5"), std::string::npos) << message;

  set_at(prefs, "KUV_Transmit", {REG_DWORD, {0x5e, 2, 0, 0}});
  EXPECT_EQ(read_text(local_machine_file() + ".bad"), damaged);
  EXPECT_EQ(m_ui.boxes().size(), 1u);

  reread_from_copy();
  EXPECT_EQ(value_at(prefs, "Language"), (Value{REG_SZ, text_bytes("ENG")}));
  EXPECT_EQ(dword_at(prefs, "Kelvara"), 1u);
  EXPECT_EQ(dword_at(prefs, "KUV_Transmit"), 606u);
  EXPECT_EQ(m_ui.boxes().size(), 1u) << "the written file is whole";

  // Damage of another kind is reported again.
  write_text(local_machine_file(), read_text(local_machine_file()) + "garbage\n");
  EXPECT_EQ(dword_at(prefs, "Kelvara"), 1u);
  EXPECT_EQ(m_ui.boxes().size(), 2u);
}

TEST_F(RegistryFile, EachDamagedLineIsSkippedAndNamed) {
  std::string huge_hex = "\"big\"=hex:";
  for (uint32_t i = 0; i <= RegMaxValueSize; ++i)
    huge_hex += i % 24 == 23 ? "00,\\\n  " : "00,";
  huge_hex += "00";
  const std::string bad_lines[] = {
      "\"A\"=dword:123456789",
      "\"A\"=hex:01,2g",
      "\"A\"=hex(zz):01",
      "\"A\"=\"C:\\Data\"",
      "\"A\"=\"open",
      "\"A\"=\"text\" more",
      "\"A\"=\"\xFF\xFE\"",
      "\"A\"=-",
      "\"A\"=word:1",
      "A=dword:1",
      "\"A\" dword:1",
      "[HKEY_LOCAL_MACHINE\\Software",
      "[HKEY_CURRENT_USER\\Software]",
      "[-HKEY_LOCAL_MACHINE\\Good]",
      "[HKEY_LOCAL_MACHINE\\\\Good]",
      std::string(5 << 20, 'x'),
      huge_hex,
  };
  for (const std::string& bad : bad_lines) {
    m_folder = make_folder();
    m_ui.clear();
    write_text(local_machine_file(), "Windows Registry Editor Version 5.00\n"
                                     "[HKEY_LOCAL_MACHINE\\Good]\n"
                                     "\"before\"=dword:00000001\n" +
                                         bad +
                                         "\n"
                                         "[HKEY_LOCAL_MACHINE\\Good]\n"
                                         "\"after\"=dword:00000002\n");
    const std::string shown = bad.substr(0, 40);
    EXPECT_EQ(dword_at("Good", "before"), 1u) << shown;
    EXPECT_EQ(dword_at("Good", "after"), 2u) << shown;
    EXPECT_FALSE(value_at("Good", "A")) << shown;
    ASSERT_EQ(m_ui.boxes().size(), 1u) << shown;
    EXPECT_NE(m_ui.boxes()[0].text.find("line 4:"), std::string::npos) << shown << ": " << m_ui.boxes()[0].text;
  }
}

// A hex value continued with '\' whose continuation line is missing is damaged; the key line
// after it still opens its key.
TEST_F(RegistryFile, AContinuationNeverTakesTheNextKeyLine) {
  write_text(local_machine_file(), "Windows Registry Editor Version 5.00\n"
                                   "[HKEY_LOCAL_MACHINE\\A]\n"
                                   "\"x\"=hex:01,\\\n"
                                   "[HKEY_LOCAL_MACHINE\\B]\n"
                                   "\"y\"=dword:1\n"
                                   "\"z\"=hex:02,\\\n"
                                   "  \t[03]\n");
  EXPECT_EQ(dword_at("B", "y"), 1u);
  EXPECT_FALSE(value_at("A", "x"));
  EXPECT_FALSE(value_at("A", "y"));
  EXPECT_FALSE(value_at("B", "z")) << "a line starting with '[' is a key line, never hex data";
  ASSERT_EQ(m_ui.boxes().size(), 1u);
  const std::string message = m_ui.boxes()[0].text;
  EXPECT_NE(message.find("line 3: the value continues with '\\' but a key line follows."), std::string::npos)
      << message;
  EXPECT_NE(message.find(" 2 more line(s)"), std::string::npos) << "line 6, and line 7 as a key line: " << message;
}

TEST_F(RegistryFile, FileWithoutHeaderIsReadAndReported) {
  write_text(local_machine_file(), "[HKEY_LOCAL_MACHINE\\Good]\n\"x\"=dword:00000003\n");
  EXPECT_EQ(dword_at("Good", "x"), 3u);
  ASSERT_EQ(m_ui.boxes().size(), 1u);
  EXPECT_NE(m_ui.boxes()[0].text.find("line 1:"), std::string::npos) << m_ui.boxes()[0].text;
}

// A file too large to read is reported and never written over: replacing it would lose
// everything in it for the one value being set.
TEST_F(RegistryFile, FileTooLargeIsReportedAndNeverWrittenOver) {
  const std::string large = "Windows Registry Editor Version 5.00\n" + std::string(17 << 20, ';') + "\n";
  write_text(local_machine_file(), large);

  EXPECT_FALSE(value_at("Good", "x"));
  ASSERT_EQ(m_ui.boxes().size(), 1u);
  EXPECT_NE(m_ui.boxes()[0].text.find("larger than"), std::string::npos) << m_ui.boxes()[0].text;

  HKEY key = nullptr;
  EXPECT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, "Good", &key), ERROR_FILE_TOO_LARGE);
  EXPECT_NE(registry_write_failure().find(local_machine_file() + ": the file is larger than"), std::string::npos)
      << registry_write_failure();
  EXPECT_EQ(std::filesystem::file_size(local_machine_file()), large.size());
  EXPECT_FALSE(std::filesystem::exists(local_machine_file() + ".bad"));
  EXPECT_EQ(m_ui.boxes().size(), 1u);
}

// No write makes the file larger than its reader takes: the change that would is refused and
// the file stays as the last write left it.
TEST_F(RegistryFile, AWritePastTheReadLimitIsRefusedAndTheFileStaysReadable) {
  const Value large{REG_BINARY, Bytes(RegMaxValueSize, 0xA5)};
  int32_t code = ERROR_SUCCESS;
  int written = 0;
  HKEY key = nullptr;
  ASSERT_EQ(reg_create_key(HKEY_LOCAL_MACHINE, "Big", &key), ERROR_SUCCESS);
  for (; written < 8 && code == ERROR_SUCCESS; ++written)
    code = reg_set_value(key, ("v" + std::to_string(written)).c_str(), large.type, large.data.data(),
                         uint32_t(large.data.size()));
  reg_close_key(key);
  ASSERT_EQ(code, ERROR_FILE_TOO_LARGE) << "after " << written << " values";
  EXPECT_NE(registry_write_failure().find("nothing was written"), std::string::npos) << registry_write_failure();
  EXPECT_LE(std::filesystem::file_size(local_machine_file()), uint64_t{16} << 20);

  reread_from_copy();
  EXPECT_EQ(value_at("Big", "v0"), large);
  EXPECT_FALSE(value_at("Big", ("v" + std::to_string(written - 1)).c_str()));
  EXPECT_TRUE(m_ui.boxes().empty());
}

std::uint32_t mode_of(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0u;
}

// The store holds the checksum of the parametrising password: its files are their user's own,
// and files found readable by others are tightened. The folder the store makes is private; a
// folder that was there keeps its mode.
TEST_F(RegistryFile, FilesAreTheUsersOwn) {
  const std::string folder = m_folder + "/store/registry";
  ::setenv("ZOV_REGISTRY", folder.c_str(), 1);
  m_folder = folder;
  set_at("Software", "x", {REG_DWORD, {1, 0, 0, 0}});
  EXPECT_EQ(mode_of(local_machine_file()), 0600u);
  EXPECT_EQ(mode_of(local_machine_file() + ".lock"), 0600u);
  EXPECT_EQ(mode_of(folder), 0700u);
  EXPECT_EQ(mode_of(std::filesystem::path(folder).parent_path()), 0700u) << "every folder it made";

  ::chmod(folder.c_str(), 0755);
  ::chmod(local_machine_file().c_str(), 0644);
  EXPECT_EQ(dword_at("Software", "x"), 1u) << "a read alone tightens the file";
  EXPECT_EQ(mode_of(local_machine_file()), 0600u);
  EXPECT_EQ(mode_of(folder), 0755u) << "a folder that is there keeps its mode";

  // A damaged file kept aside is as private as the store.
  write_text(local_machine_file(), "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software]\nbroken\n");
  ::chmod(local_machine_file().c_str(), 0644);
  set_at("Software", "x", {REG_DWORD, {2, 0, 0, 0}});
  EXPECT_EQ(mode_of(local_machine_file() + ".bad"), 0600u);
  EXPECT_EQ(mode_of(local_machine_file()), 0600u);
  EXPECT_EQ(mode_of(folder), 0755u);
}

// A store pointed at a folder shared with others (sticky and open to all as /tmp, or a team
// folder whose group may write) leaves the folder as it is; the store's own files in it are
// still their user's alone.
TEST_F(RegistryFile, ASharedFolderKeepsItsModeAndTheFilesInItAreTheUsersAlone) {
  for (const mode_t shared_mode : {mode_t(01777), mode_t(02775), mode_t(0777)}) {
    SCOPED_TRACE(testing::Message() << std::oct << shared_mode);
    const std::string folder = m_folder + "/shared-" + std::to_string(shared_mode);
    std::filesystem::create_directory(folder);
    ASSERT_EQ(::chmod(folder.c_str(), shared_mode), 0);
    ::setenv("ZOV_REGISTRY", folder.c_str(), 1);
    set_at("Software", "x", {REG_DWORD, {1, 0, 0, 0}});
    EXPECT_EQ(dword_at("Software", "x"), 1u);
    EXPECT_EQ(mode_of(folder), shared_mode);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      EXPECT_EQ(mode_of(entry.path()), 0600u) << entry.path();
  }
}

// Another user plants a link at the place of the store's lock file in a sticky folder open to
// all: the store makes nothing where it points, writes nothing and says why.
TEST_F(RegistryFile, AnotherUsersLinkAtTheLockFilesPlaceCreatesNothing) {
  ZOV_SKIP_UNLESS_ROOT("a link of another user needs root (lchown)");
  constexpr uid_t other = 4242;
  const std::string shared = m_folder + "/shared";
  const std::string elsewhere = m_folder + "/elsewhere";
  std::filesystem::create_directories(elsewhere);
  std::filesystem::create_directory(shared);
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  for (const char* planted : {"HKEY_LOCAL_MACHINE.reg.lock", "HKEY_LOCAL_MACHINE.reg.bad"}) {
    SCOPED_TRACE(planted);
    const std::string link = shared + "/" + planted;
    const std::string target = elsewhere + "/" + planted;
    std::filesystem::create_symlink(target, link);
    ASSERT_EQ(::lchown(link.c_str(), other, other), 0);
    ::setenv("ZOV_REGISTRY", shared.c_str(), 1);
    write_text(shared + "/HKEY_LOCAL_MACHINE.reg", "not a registry file");

    HKEY key = nullptr;
    EXPECT_NE(reg_create_key(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_SUCCESS);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(target))) << "nothing made through the link";
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(read_text(shared + "/HKEY_LOCAL_MACHINE.reg"), "not a registry file");
    EXPECT_EQ(registry_write_failure(), link + ": Permission denied");
    std::filesystem::remove(link);
  }
}

// The store's file in a shared folder belongs to another user and is open to others: it cannot
// be made the user's alone, so nothing is stored in it and the user is told why. Run as a
// second user in a child.
TEST_F(RegistryFile, AFileOfAnotherUserThatCannotBeMadePrivateStoresNothing) {
  ZOV_SKIP_UNLESS_ROOT("a file of another user needs root (chown)");
  constexpr uid_t user = 4243;
  // Below the temporary folder itself: the second user must reach it.
  std::string shared = (std::filesystem::temp_directory_path() / "zov-shared-XXXXXX").string();
  ASSERT_NE(::mkdtemp(shared.data()), nullptr);
  const std::unique_ptr<const std::string, void (*)(const std::string*)> cleanup(
      &shared, [](const std::string* folder) { std::filesystem::remove_all(*folder); });
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string planted = shared + "/HKEY_LOCAL_MACHINE.reg";
  const std::string text = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software]\n";
  write_text(planted, text);
  ASSERT_EQ(::chmod(planted.c_str(), 0644), 0);
  ::setenv("ZOV_REGISTRY", shared.c_str(), 1);

  const int refused = test_support::wait_child(test_support::start_child([] {
    if (::setgroups(0, nullptr) != 0 || ::setgid(user) != 0 || ::setuid(user) != 0)
      return 2;
    HKEY key = nullptr;
    const int32_t result = reg_create_key(HKEY_LOCAL_MACHINE, "Software\\Mine", &key);
    const std::string failure = registry_write_failure();
    if (result != ERROR_SUCCESS && failure.find("belongs to another user") != std::string::npos)
      return 0;
    std::fprintf(stderr, "answered %d: %s\n", int(result), failure.c_str());
    return 1;
  }));
  EXPECT_EQ(refused, 0);
  EXPECT_EQ(read_text(planted), text);
  EXPECT_EQ(mode_of(planted), 0644u);
}

// A store that cannot be written says where and why, as the system tells it.
TEST_F(RegistryFile, AFailedWriteNamesTheFolderAndTheSystemsReason) {
  write_text(m_folder + "/plain", "a file where the store's folder should be");
  ::setenv("ZOV_REGISTRY", (m_folder + "/plain/registry").c_str(), 1);
  HKEY key = nullptr;
  EXPECT_NE(reg_create_key(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_SUCCESS);
  EXPECT_EQ(registry_write_failure(), m_folder + "/plain/registry: Not a directory");

  // A FIFO in the file's place is refused at once, not waited on.
  ::setenv("ZOV_REGISTRY", m_folder.c_str(), 1);
  ASSERT_EQ(::mkfifo(local_machine_file().c_str(), 0600), 0);
  EXPECT_EQ(reg_open_key(HKEY_LOCAL_MACHINE, "Software", &key), ERROR_CANTREAD);
}

// The store's folder swapped for a link (another user's where the test runs as root, else the
// user's own) while writes each keep a copy of a damaged file: the copy, the lock and the new
// file go into the folder the write's walk opened, or the write is refused; nothing lands in
// the folder the link leads to, and no temporary name is left in either folder. (The kept
// copy's own steps are raced a thousand times in platform_core_tests; a store write syncs
// twice, so fewer of them here.)
TEST_F(RegistryFile, AFolderSwappedForALinkNeverRedirectsTheKeptCopy) {
  test::FolderSwapScene scene;
  const std::string file = "HKEY_LOCAL_MACHINE.reg";
  const std::string victims = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software\\Victim]\n";
  write_text(scene.victim() + "/" + file, victims);
  const FileDescriptor victim(::open(scene.victim().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  ::setenv("ZOV_REGISTRY", scene.named().c_str(), 1);
  const std::string damaged = "Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\Software]\n\"v\"=dword:0000000z\n";
  ASSERT_TRUE(scene.start_swapping());
  int written = 0, refused = 0;
  for (int i = 0; i < 1000; ++i) {
    { // by the handle of the real folder, wherever its name is
      const FileDescriptor store(::openat(scene.dir(), file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW, 0600));
      const std::string text = damaged + "; " + std::to_string(i) + "\n";
      ASSERT_EQ(::write(store.get(), text.data(), text.size()), ssize_t(text.size()));
    }
    HKEY key = nullptr;
    const int32_t result = reg_create_key(HKEY_LOCAL_MACHINE, "Software\\Swapped", &key);
    if (result == ERROR_SUCCESS) {
      ++written;
      reg_close_key(key);
    } else if (result == ERROR_ACCESS_DENIED && scene.swapper_is_another_user()) {
      ++refused;
    } else {
      ADD_FAILURE() << "write " << i << " answered " << result << ": " << registry_write_failure();
    }
  }
  EXPECT_GT(scene.stop_swapping(), 0u);
  EXPECT_GT(written, 0);
  const std::vector<std::string> store_files{file, file + ".bad", file + ".lock"};
  if (scene.swapper_is_another_user()) {
    EXPECT_EQ(test::entries_of(scene.dir()), store_files);
    EXPECT_TRUE(test::read_in(scene.dir(), file + ".bad").starts_with(damaged));
    EXPECT_EQ(test::entries_of(victim.get()), std::vector<std::string>{file}) << "nothing made where the link leads";
    EXPECT_EQ(test::read_in(victim.get(), file), victims);
    EXPECT_GT(refused, 0) << "the link was never met: the swap did not race the writes";
    return;
  }
  // The user's own link may be followed: either folder may hold the store's files, nothing else.
  for (const int folder : {scene.dir(), victim.get()})
    for (const std::string& name : test::entries_of(folder))
      EXPECT_NE(std::find(store_files.begin(), store_files.end(), name), store_files.end()) << name;
}

} // namespace
} // namespace zov
