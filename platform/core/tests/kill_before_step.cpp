#include "platform/core/tests/kill_before_step.h"

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/ptrace.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zov::test {
namespace {

constexpr std::size_t max_path = 4096;

// The text at address in the child's memory, read a word at a time, up to its end or max_path.
std::string read_text(pid_t child, std::uint64_t address) {
  std::string text;
  while (text.size() < max_path) {
    errno = 0;
    const long word = ::ptrace(PTRACE_PEEKDATA, child, reinterpret_cast<void*>(address + text.size()), nullptr);
    if (errno != 0)
      return text;
    char bytes[sizeof word];
    std::memcpy(bytes, &word, sizeof word);
    for (char byte : bytes) {
      if (byte == '\0')
        return text;
      text += byte;
    }
  }
  return text;
}

// Where a system call on entry names the path for step's kind: the index of its argument that
// holds the path, and of the one that holds the folder a relative path is taken from (-1: none).
// The path's index is -1 when the call is not such a call.
struct path_arguments {
  int path = -1;
  int folder = -1;
};

path_arguments path_argument(const file_step& step, std::uint64_t call) {
  if (step.what == file_step::kind::remove) {
#ifdef SYS_unlink
    if (call == SYS_unlink)
      return {0, -1};
#endif
    return call == SYS_unlinkat ? path_arguments{1, 0} : path_arguments{};
  }
#ifdef SYS_rename
  if (call == SYS_rename)
    return {1, -1};
#endif
#ifdef SYS_renameat
  if (call == SYS_renameat)
    return {3, 2};
#endif
  return call == SYS_renameat2 ? path_arguments{3, 2} : path_arguments{};
}

// The path of the folder the child holds open as descriptor.
std::string folder_of_descriptor(pid_t child, int descriptor) {
  std::string folder(std::size_t(max_path), '\0');
  const std::string link = "/proc/" + std::to_string(child) + "/fd/" + std::to_string(descriptor);
  const ssize_t length = ::readlink(link.c_str(), folder.data(), folder.size());
  folder.resize(length > 0 ? std::size_t(length) : 0);
  return folder;
}

bool is_the_step(pid_t child, const file_step& step) {
  __ptrace_syscall_info info{};
  if (::ptrace(PTRACE_GET_SYSCALL_INFO, child, reinterpret_cast<void*>(sizeof info), &info) <= 0 ||
      info.op != PTRACE_SYSCALL_INFO_ENTRY)
    return false;
  const path_arguments arguments = path_argument(step, info.entry.nr);
  if (arguments.path < 0)
    return false;
  std::string path = read_text(child, info.entry.args[arguments.path]);
  const int folder = arguments.folder < 0 ? AT_FDCWD : int(info.entry.args[arguments.folder]);
  if (!path.empty() && path.front() != '/' && folder != AT_FDCWD)
    path = folder_of_descriptor(child, folder) + "/" + path;
  return path == step.path;
}

// killed_at_step false: the tracing failed.
child_end kill_child(pid_t child, bool killed_at_step) {
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, __WALL);
  return {killed_at_step, -1};
}

} // namespace

child_end run_killed_before(const file_step& step, const std::function<int()>& work) {
  const pid_t child = ::fork();
  if (child < 0)
    return {};
  if (child == 0) {
    if (::ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
      ::_exit(255);
    ::raise(SIGSTOP);
    ::_exit(work());
  }
  int status = 0;
  if (::waitpid(child, &status, __WALL) != child || !WIFSTOPPED(status) ||
      ::ptrace(PTRACE_SETOPTIONS, child, nullptr, PTRACE_O_TRACESYSGOOD | PTRACE_O_EXITKILL) != 0)
    return kill_child(child, false);
  int signal = 0;
  while (::ptrace(PTRACE_SYSCALL, child, nullptr, reinterpret_cast<void*>(long(signal))) == 0 &&
         ::waitpid(child, &status, __WALL) == child) {
    if (WIFEXITED(status))
      return {false, WEXITSTATUS(status)};
    if (WIFSIGNALED(status))
      return {};
    const bool system_call = WSTOPSIG(status) == (SIGTRAP | 0x80);
    if (system_call && is_the_step(child, step))
      return kill_child(child, true);
    signal = system_call ? 0 : WSTOPSIG(status);
  }
  return kill_child(child, false);
}

} // namespace zov::test
