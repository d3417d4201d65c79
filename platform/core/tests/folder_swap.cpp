/*
 * Builds a folder tree in which a forked child keeps exchanging a real folder with a link, while
 * the test's process writes there. The constructor opens handles on the folders before anything
 * moves; start_swapping then maps shared memory, forks and waits for a first swap. The child
 * reports through that memory alone, and stop_swapping reads it once the child is killed. The
 * reading helpers take descriptors, since a path through a swapped name may lead to either place.
 */
#include "platform/core/tests/folder_swap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <grp.h>
#include <new>
#include <sched.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zov::test {

// Written by the swapping child, read by the test.
struct shared_state {
  std::atomic<std::uint64_t> swaps{0};
  std::atomic<int> failure{0}; // the errno of the step the child failed at
};

namespace {

constexpr uid_t another_user = 65534;

// In memory where the system has a memory file system open to all: the saves tried here sync
// the disk two or three times each, which is the slow part of a thousand of them and not what
// is tried.
std::string parent_folder() {
  struct statfs info {};
  if (::statfs("/dev/shm", &info) == 0 && info.f_type == TMPFS_MAGIC && ::access("/dev/shm", W_OK | X_OK) == 0)
    return "/dev/shm/";
  return ::testing::TempDir();
}

bool become(uid_t user) {
  // Groups go first and the user last: once root is given up, the process may no longer change its
  // groups.
  return ::setgroups(0, nullptr) == 0 && ::setresgid(user, user, user) == 0 && ::setresuid(user, user, user) == 0;
}

[[noreturn]] void swap_forever(int att, shared_state& shared, uid_t swapper) {
  if (swapper != ::geteuid() && !become(swapper)) {
    // A failure of 0 means none, so an unset errno is replaced to keep the report visible.
    shared.failure = errno != 0 ? errno : EPERM;
    ::_exit(1);
  }
  while (true) {
    // The exchange is atomic: both names exist at every moment, and after an odd number of swaps
    // "dir" is the link.
    if (::renameat2(att, "dir", att, "other", RENAME_EXCHANGE) != 0) {
      shared.failure = errno;
      ::_exit(1);
    }
    ++shared.swaps;

  }
}

} // namespace

FolderSwapScene::FolderSwapScene() : m_swapper(::geteuid() == 0 ? another_user : ::geteuid()) {
  std::string pattern = parent_folder() + "zov_swap_XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    ADD_FAILURE() << "cannot make a temporary folder";
    return;
  }
  // mkdtemp has filled in the pattern in place; on failure m_base stays empty and the destructor
  // removes nothing.
  m_base = pattern;
  const std::string att = m_base + "/att";
  // The umask trims the modes given to mkdir, hence the chmod calls after it.
  bool made = ::chmod(m_base.c_str(), 01777) == 0 && ::mkdir(victim().c_str(), 0755) == 0 &&
              ::mkdir(att.c_str(), 0777) == 0 && ::mkdir(named().c_str(), 0777) == 0 &&
              ::symlink(victim().c_str(), (att + "/other").c_str()) == 0 && ::chmod(att.c_str(), 0777) == 0 &&
              ::chmod(named().c_str(), 0777) == 0;
  // lchown changes the link itself; chown would follow it and give the victim folder to the
  // swapper.
  for (const std::string& owned : {att, named(), att + "/other"})
    made = made && ::lchown(owned.c_str(), m_swapper, m_swapper) == 0;
  m_att = FileDescriptor(::open(att.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  m_dir = FileDescriptor(::open(named().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
  if (!made || m_att.get() < 0 || m_dir.get() < 0)
    ADD_FAILURE() << "cannot set up the folders below " << m_base << ": " << std::strerror(errno);
}

FolderSwapScene::~FolderSwapScene() {
  // The child must be gone before the tree is removed, or names would still be changing during the
  // removal.
  stop_swapping();
  if (m_shared)
    ::munmap(m_shared, sizeof *m_shared);
  std::error_code ignored;
  if (!m_base.empty())
    std::filesystem::remove_all(m_base, ignored);
}

bool FolderSwapScene::start_swapping() {
  // MAP_SHARED lets the parent see the child's counts; private memory would be copied at the fork.
  void* memory = ::mmap(nullptr, sizeof(shared_state), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) {
    ADD_FAILURE() << "no shared memory for the swapper";
    return false;
  }
  m_shared = new (memory) shared_state;
  // Empties the output buffers so that the child inherits no pending text.
  std::fflush(nullptr);
  m_child = ::fork();
  if (m_child == 0)
    swap_forever(m_att.get(), *m_shared, m_swapper);
  if (m_child < 0) {
    ADD_FAILURE() << "cannot start the swapper";
    return false;
  }
  // Until its first swap, or its end.
  while (m_shared->swaps == 0 && m_shared->failure == 0 && ::waitpid(m_child, nullptr, WNOHANG) == 0)
    ::sched_yield();
  if (m_shared->swaps == 0)
    ADD_FAILURE() << "the swapper failed: " << std::strerror(m_shared->failure);
  return m_shared->swaps > 0;
}

std::uint64_t FolderSwapScene::stop_swapping() {
  if (m_child > 0) {
    ::kill(m_child, SIGKILL);
    ::waitpid(m_child, nullptr, 0);
    m_child = -1;
  }
  // The count outlives the child because the mapping stays until the destructor.
  return m_shared && m_shared->failure == 0 ? m_shared->swaps.load() : 0;
}

std::vector<std::string> entries_of(int folder) {
  std::vector<std::string> names;
  std::error_code error;
  // The /proc path reaches the open folder itself, whatever its name is now; one that cannot be
  // opened gives an empty list.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd/" + std::to_string(folder), error))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string read_in(int folder, const std::string& name) {
  // O_NOFOLLOW refuses a link as the last component; a file that cannot be opened reads as empty.
  const FileDescriptor file(::openat(folder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
  std::string bytes;
  char buffer[4096];
  ssize_t length = 0;
  while (file.get() >= 0 && (length = ::read(file.get(), buffer, sizeof buffer)) > 0)
    bytes.append(buffer, std::size_t(length));
  return bytes;
}

} // namespace zov::test
