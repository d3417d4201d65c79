#pragma once
// Test support for code on the registry store: a fresh, empty store folder for every test
// (ZOV_REGISTRY points at it while the test runs), file helpers, and child processes.

#include "platform/core/tests/scripted_ui_port.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <fcntl.h>
#include <functional>
#include <grp.h>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <csignal>
#include <ctime>
#include <poll.h>
#include <sys/file.h>
#include <sys/syscall.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zov::test_support {

// An empty store folder of its own while it lives: ZOV_REGISTRY points at a folder made for it
// (below the folder ZOV_REGISTRY named before, else the temporary folder), and is set back and
// the folders made are removed at its end. A fixture whose members read the store when they are
// made declares it before them.
class ScopedRegistryFolder {
public:
  ScopedRegistryFolder() {
    if (const char* base = std::getenv("ZOV_REGISTRY"))
      m_previous = base;
    m_folder = make_folder();
  }
  ~ScopedRegistryFolder() {
    if (m_previous)
      ::setenv("ZOV_REGISTRY", m_previous->c_str(), 1);
    else
      ::unsetenv("ZOV_REGISTRY");
    for (const std::string& folder : m_made) {
      std::error_code ignored;
      std::filesystem::remove_all(folder, ignored);
    }
  }
  ScopedRegistryFolder(const ScopedRegistryFolder&) = delete;
  ScopedRegistryFolder& operator=(const ScopedRegistryFolder&) = delete;

  // Makes another empty folder and points the store at it.
  std::string make_folder() {
    const std::filesystem::path parent = m_previous && !m_previous->empty() ? std::filesystem::path(*m_previous)
                                                                            : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(parent);
    std::string pattern = (parent / "case-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      ADD_FAILURE() << "cannot make a folder below " << parent;
    m_made.push_back(pattern);
    ::setenv("ZOV_REGISTRY", pattern.c_str(), 1);
    return pattern;
  }

  // The first folder made.
  const std::string& folder() const { return m_folder; }

private:
  std::optional<std::string> m_previous;
  std::vector<std::string> m_made;
  std::string m_folder;
};

// A fresh, empty store folder for every test, from SetUp to TearDown.
class RegistryFolderTest : public ::testing::Test {
protected:
  void SetUp() override {
    m_store.emplace();
    m_folder = m_store->folder();
  }

  void TearDown() override { m_store.reset(); }

  // Makes another empty folder and points the store at it.
  std::string make_folder() { return m_store->make_folder(); }

  std::string file_of(const char* root_name) const { return m_folder + "/" + root_name + ".reg"; }
  std::string local_machine_file() const { return file_of("HKEY_LOCAL_MACHINE"); }

  static void write_text(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
  }

  static std::string read_text(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string m_folder;

private:
  std::optional<ScopedRegistryFolder> m_store;
};

// A fresh store folder with the boxes of the code under test recorded by a scripted port.
class RegistryFolderWithPortTest : public RegistryFolderTest {
protected:
  void SetUp() override {
    RegistryFolderTest::SetUp();
    m_port = std::make_unique<ScopedUiPort>(m_ui);
  }
  void TearDown() override {
    m_port.reset();
    RegistryFolderTest::TearDown();
  }

  ScriptedUiPort m_ui;
  std::unique_ptr<ScopedUiPort> m_port;
};

// A pipe on which child processes wait until the test lets them go, so they start together.
class StartGate {
public:
  StartGate() {
    if (::pipe(m_fds) != 0)
      ADD_FAILURE() << "pipe";
  }
  ~StartGate() {
    close_end(0);
    close_end(1);
  }
  void wait() {
    close_end(1);
    char c;
    while (::read(m_fds[0], &c, 1) < 0 && errno == EINTR) {
    }
  }
  void open() { close_end(1); } // every waiting child reads end of file

private:
  void close_end(int end) {
    if (m_fds[end] >= 0)
      ::close(m_fds[end]);
    m_fds[end] = -1;
  }
  int m_fds[2] = {-1, -1};
};

// Runs body in a child process whose exit status is body's result.
inline pid_t start_child(const std::function<int()>& body) {
  const pid_t pid = ::fork();
  if (pid == 0)
    ::_exit(body());
  return pid;
}

// The exit status of a child, or -1 when it did not end normally.
inline int wait_child(pid_t pid) {
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
    return -1;
  return WEXITSTATUS(status);
}

// Another user of the machine, as the tests that run as root play him: nobody.
inline constexpr uid_t OtherUser = 65534;
inline constexpr gid_t OtherUsersGroup = 65534;

inline bool become_other_user() {
  return ::setgroups(0, nullptr) == 0 && ::setgid(OtherUsersGroup) == 0 && ::setuid(OtherUser) == 0;
}

// Runs body in a child process that has become the other user; body's result, 126 when the
// child could not become him, -1 when it did not end normally.
inline int run_as_other_user(const std::function<int()>& body) {
  return wait_child(start_child([&] { return become_other_user() ? body() : 126; }));
}

// Writes a file as the other user would (his, with the given mode); true when done.
inline bool plant_as_other_user(const std::string& path, const std::string& bytes, mode_t mode) {
  return run_as_other_user([&] {
           std::ofstream(path, std::ios::binary) << bytes;
           return ::chmod(path.c_str(), mode) == 0 ? 0 : 1;
         }) == 0;
}

// A folder shared with other users below the temporary folder (the other user must reach it):
// sticky and open to all (01777) or a team folder of the other user's group (02775).
// Removed with all it holds at its end.
class SharedFolder {
public:
  explicit SharedFolder(mode_t mode) {
    m_path = (std::filesystem::temp_directory_path() / "zov-shared-XXXXXX").string();
    if (!::mkdtemp(m_path.data()) || ::chown(m_path.c_str(), 0, OtherUsersGroup) != 0 ||
        ::chmod(m_path.c_str(), mode) != 0)
      ADD_FAILURE() << "cannot make the shared folder " << m_path;
  }
  ~SharedFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
  }
  SharedFolder(const SharedFolder&) = delete;
  SharedFolder& operator=(const SharedFolder&) = delete;
  const std::string& path() const { return m_path; }

private:
  std::string m_path;
};

// The other user's lock file (mode 0666, made by him when missing) on which a process of his
// holds an exclusive flock until this goes.
class OtherUsersHeldLock {
public:
  explicit OtherUsersHeldLock(const std::string& path) {
    int ready[2] = {-1, -1};
    if (::pipe(ready) != 0 || ::pipe(m_release) != 0) {
      ADD_FAILURE() << "pipe";
      return;
    }
    m_holder = start_child([&] {
      ::close(ready[0]);
      ::close(m_release[1]);
      if (!become_other_user())
        return 126;
      ::umask(0);
      const int lock = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
      if (lock < 0 || ::flock(lock, LOCK_EX) != 0)
        return 1;
      (void)!::write(ready[1], "l", 1);
      char c;
      while (::read(m_release[0], &c, 1) < 0 && errno == EINTR) {
      }
      return 0;
    });
    ::close(ready[1]);
    ::close(m_release[0]);
    char c = 0;
    while (::read(ready[0], &c, 1) < 0 && errno == EINTR) {
    }
    ::close(ready[0]);
    m_held = c == 'l';
    if (!m_held)
      ADD_FAILURE() << "the other user could not hold a lock on " << path;
  }
  ~OtherUsersHeldLock() {
    ::close(m_release[1]);
    wait_child(m_holder);
  }
  OtherUsersHeldLock(const OtherUsersHeldLock&) = delete;
  OtherUsersHeldLock& operator=(const OtherUsersHeldLock&) = delete;
  bool held() const { return m_held; }

private:
  int m_release[2] = {-1, -1};
  pid_t m_holder = -1;
  bool m_held = false;
};

// A program started with the test's environment and watched for a bounded time: a test that
// asks whether it got past its start (ended, or waits for events as a shown window does) gives
// it a generous limit; this is never a measurement of its speed.
struct watched_program {
  bool ended = false;   // by itself, within the limit
  int exit_status = -1; // when it ended normally
  bool waiting_for_events = false; // still running at the end, idle in its event loop
  std::string errors;   // its standard error
};

// The main thread of process pid is waiting in poll(2), as an event loop between events (read
// from the system's record of the call it is in; a process blocked on a lock shows flock).
inline bool idle_in_event_loop(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  long call = -1;
  if (!(file >> call))
    return false;
#ifdef SYS_poll
  if (call == SYS_poll)
    return true;
#endif
  return call == SYS_ppoll;
}

// How long a test lets a program's first start take before it counts as hung: the start must
// end or show its window within 2 s, and a loaded machine or a sanitizer build is given a wide
// margin (a program that waits for another's lock never gets there).
inline constexpr int FirstStartLimitMs = 30000;

// Runs argv (argv[0] a path) with the test's environment and name=value settings added, until
// it ends, has waited for events at several looks in a row, or limit_ms pass; a program still
// running then is ended. Its standard error is kept.
inline watched_program watch_program(const std::vector<std::string>& argv,
                                     const std::vector<std::pair<std::string, std::string>>& settings, int limit_ms) {
  watched_program result;
  int errors[2] = {-1, -1};
  if (::pipe2(errors, O_CLOEXEC) != 0)
    return result;
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::dup2(errors[1], STDERR_FILENO);
    for (const auto& [name, value] : settings)
      ::setenv(name.c_str(), value.c_str(), 1);
    std::vector<char*> args;
    for (const std::string& arg : argv)
      args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execv(args[0], args.data());
    ::_exit(127);
  }
  ::close(errors[1]);
  ::fcntl(errors[0], F_SETFL, O_NONBLOCK);
  const auto read_errors = [&] {
    char block[4096];
    ssize_t count;
    while ((count = ::read(errors[0], block, sizeof block)) > 0)
      result.errors.append(block, size_t(count));
  };
  timespec start{};
  ::clock_gettime(CLOCK_MONOTONIC, &start);
  int status = 0;
  int idle_looks = 0;
  for (;;) {
    read_errors();
    if (::waitpid(pid, &status, WNOHANG) == pid) {
      result.ended = true;
      break;
    }
    idle_looks = idle_in_event_loop(pid) ? idle_looks + 1 : 0;
    if (idle_looks == 5) {
      result.waiting_for_events = true;
      break;
    }
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if ((now.tv_sec - start.tv_sec) * 1000 + (now.tv_nsec - start.tv_nsec) / 1000000 >= limit_ms)
      break;
    pollfd wait{errors[0], POLLIN, 0};
    ::poll(&wait, 1, 20);
  }
  if (!result.ended) {
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
  } else if (WIFEXITED(status)) {
    result.exit_status = WEXITSTATUS(status);
  }
  read_errors();
  ::close(errors[0]);
  return result;
}

// A store file another user wrote: "PWD" holds the checksum of a password he chose.
inline const std::string OtherUsersPasswordStore = "Windows Registry Editor Version 5.00\n\n"
                                                   "[HKEY_LOCAL_MACHINE\\Software\\ZOV\\Halvane\\PWD]\n"
                                                   "\"PWD\"=dword:cadbbe3d\n";

// What another user puts in a shared store folder before the user's first start: the store
// file above, or a lock file he holds (with the same bytes).
struct planted_file {
  const char* name;
  const char* file; // below the shared folder
  bool held;
};
inline constexpr planted_file PlantedBeforeFirstStart[] = {
    {"a store with a password checksum", "HKEY_LOCAL_MACHINE.reg", false},
    {"a held lock", "HKEY_LOCAL_MACHINE.reg.lock", true}};

// What the tests check a planted file by: it is left exactly as it was.
struct file_state {
  uid_t owner = 0;
  mode_t mode = 0;
  std::string bytes;
  bool operator==(const file_state&) const = default;
};

inline file_state state_of(const std::string& path) {
  file_state state;
  struct stat info {};
  if (::lstat(path.c_str(), &info) == 0) {
    state.owner = info.st_uid;
    state.mode = info.st_mode & 07777;
  }
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  state.bytes = text.str();
  return state;
}

inline std::ostream& operator<<(std::ostream& out, const file_state& state) {
  return out << "owner " << state.owner << ", mode " << std::oct << state.mode << std::dec << ", " << state.bytes.size()
             << " bytes";
}

// A shared folder of the given mode in which the other user has planted a file, holding his lock
// on it where the case says so, while this lives.
class PlantedShare {
public:
  PlantedShare(mode_t mode, const planted_file& what) : m_folder(mode), m_planted(m_folder.path() + "/" + what.file) {
    if (!plant_as_other_user(m_planted, OtherUsersPasswordStore, 0644))
      ADD_FAILURE() << "the other user could not write " << m_planted;
    if (what.held)
      m_lock.emplace(m_planted);
    m_as_planted = state_of(m_planted);
  }
  const std::string& folder() const { return m_folder.path(); }
  const std::string& planted() const { return m_planted; }
  // The planted file as it was planted (his owner, mode and bytes).
  const file_state& as_planted() const { return m_as_planted; }

private:
  SharedFolder m_folder;
  std::string m_planted;
  std::optional<OtherUsersHeldLock> m_lock;
  file_state m_as_planted;
};

} // namespace zov::test_support
