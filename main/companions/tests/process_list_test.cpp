/*
 * Checks c_process_list against process folders that the tests write into a temporary directory,
 * and in the last test against the system's own process list. A test adds processes, hands the
 * folder's path to the list and calls enumerate(), whose result it checks before it reads
 * entries() or asks contains(). The made-up processes carry the user id of the test run, because
 * the list keeps that user's processes alone.
 */
#include "main/companions/c_process_list.h"

#include "main/companions/tests/companions_test_support.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace companions_test;
using testing::UnorderedElementsAre;

namespace {

// A stand-in for /proc: process folders with the files the list reads.
class FakeProcFolder {
public:
  // An empty comm writes no file at all, and an empty exe_target makes no link, which is how a
  // process that has ended is imitated. The pid is text, so that folders such as "self" can be
  // made too.
  struct Process {
    std::string pid;
    std::string status;
    std::optional<std::string> comm;
    std::string exe_target;
    std::string cmdline;
  };

  // The Uid line holds the real, effective, saved and file system ids in this order. Only the
  // first two carry the given user.
  static std::string status_of(char state, uid_t uid) {
    return "Name:\tx\nState:\t" + std::string(1, state) + " (state)\nTgid:\t1\nUid:\t" +
           std::to_string(uid) + "\t" + std::to_string(uid) + "\t0\t0\n";
  }

  void add(const Process& process) {
    const std::filesystem::path folder = std::filesystem::path(path()) / process.pid;
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "status") << process.status;
    if (process.comm)
      std::ofstream(folder / "comm") << *process.comm;
    // The link may dangle: create_symlink stores the target as text and does not ask whether it
    // exists, so "/opt/suite/Kelvara" needs no such program.
    if (!process.exe_target.empty())
      std::filesystem::create_symlink(process.exe_target, folder / "exe");
    std::ofstream(folder / "cmdline", std::ios::binary) << process.cmdline;
  }

  std::string path() const { return m_dir.path().toStdString(); }

private:
  QTemporaryDir m_dir;
};

// Joins arguments as the kernel does in cmdline, with a NUL after each one, the last included:
// {"a", "b"} becomes the four bytes a, NUL, b, NUL. The NUL is added as a char, since a "\0"
// literal would append nothing.
std::string arguments(std::initializer_list<std::string> parts) {
  std::string joined;
  for (const std::string& part : parts)
    joined += part + '\0';
  return joined;
}

} // namespace

// The kernel keeps 15 characters of a name: "ZOV_SerialServer" has 16 and arrives as
// "ZOV_SerialServe", so the list must complete it from the executable or an argument.
TEST(ProcessList, ListsTheUsersLivingProcessesWithTheirWholeExecutableNames) {
  const uid_t me = getuid();
  FakeProcFolder proc;
  const std::string running = FakeProcFolder::status_of('S', me);
  proc.add({"101", running, "Kelvara\n", "/opt/suite/Kelvara", arguments({"/opt/suite/Kelvara"})});
  // A script: the kernel cut its name, the executable is the shell, the script an argument.
  proc.add({"102", running, "ZOV_SerialServe\n", "/usr/bin/dash", arguments({"/bin/sh", "/opt/ZOV_SerialServer"})});
  // A long name completed from an executable that was replaced since it started.
  proc.add({"103", running, "ZOV_Comm_Dispat\n", "/opt/ZOV_Comm_Dispatcher (deleted)", ""});
  // A cut name that neither the executable nor an argument completes stays as it is.
  proc.add({"104", FakeProcFolder::status_of('R', me), "abcdefghijklmno\n", "/usr/bin/dash",
            std::string(1 << 20, 'x')});
  // Left out: a zombie, another user's process, one that ended (no name), a status without
  // a user, a name longer than the kernel keeps.
  proc.add({"201", FakeProcFolder::status_of('Z', me), "Kelvara\n", "", ""});
  proc.add({"202", FakeProcFolder::status_of('S', me + 1), "Kelvara\n", "/opt/suite/Kelvara", ""});
  proc.add({"203", running, std::nullopt, "", ""});
  proc.add({"204", "Name:\tx\nState:\tS (sleeping)\n", "Kelvara\n", "", ""});
  proc.add({"205", running, std::string(200, 'K'), "", ""});
  // Folders that are no process.
  proc.add({"self", running, "Kelvara\n", "", ""});
  // Eleven digits do not fit the int that the found pids are compared as.
  proc.add({"12345678901", running, "Kelvara\n", "", ""});

  c_process_list list(proc.path());
  ASSERT_TRUE(list.enumerate());

  std::vector<std::pair<int, std::string>> found;
  for (const c_process_entry& entry : list.entries())
    found.emplace_back(entry.pid, entry.executable_name);
  // The order is left open because a folder's entries come in no fixed order, but one entry too
  // many or too few fails.
  EXPECT_THAT(found, UnorderedElementsAre(std::pair(101, std::string("Kelvara")),
                                          std::pair(102, std::string("ZOV_SerialServer")),
                                          std::pair(103, std::string("ZOV_Comm_Dispatcher")),
                                          std::pair(104, std::string("abcdefghijklmno"))));
}

TEST(ProcessList, AnUnreadableProcessFolderGivesAnEmptyList) {
  QTemporaryDir dir;
  c_process_list list(dir.filePath("missing").toStdString());
  EXPECT_FALSE(list.enumerate());
  EXPECT_TRUE(list.entries().empty());
}

TEST(ProcessList, ANameMatchesWithoutCaseAndWindowsEndingButNeverByItsBeginning) {
  const uid_t me = getuid();
  FakeProcFolder proc;
  // The completed name replaces the cut one, which is why the table below expects
  // "ZOV_SerialServe" not to match.
  proc.add({"10", FakeProcFolder::status_of('S', me), "ZOV_SerialServe\n", "/opt/ZOV_SerialServer", ""});
  proc.add({"11", FakeProcFolder::status_of('S', me), "Tool.exe\n", "/opt/wine-loader", ""});
  c_process_list list(proc.path());
  ASSERT_TRUE(list.enumerate());

  const struct {
    const char* wanted;
    bool running;
  } cases[] = {
      {"ZOV_SerialServer", true},  {"zov_serialserver", true}, {"ZOV_SerialServer.EXE", true},
      {"Tool", true},              {"TOOL.exe", true},         {"ZOV_Serial", false},
      {"ZOV_SerialServe", false},  {"ZOV_SerialServer2", false}, {"", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(list.contains(c.wanted), c.running) << c.wanted;
}

TEST(ProcessList, FindsARunningScriptByItsLongName) {
  QTemporaryDir dir;
  const std::string name = unique_name("ZOV_Comm_Dispatcher");
  RunningScript script(write_script(dir.path().toStdString(), name, WaitsForInput));

  // Without a path the list reads the real process folder, where the script started above must
  // show up.
  c_process_list list;
  ASSERT_TRUE(list.enumerate());
  EXPECT_TRUE(list.contains(name));
  EXPECT_FALSE(list.contains(name.substr(0, name.size() - 1)));
}
