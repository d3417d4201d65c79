#pragma once
// A folder swapped for a link while a writer runs, as another user would swap them: in a fresh
// folder open to all (1777), the swapper's folder "att" (0777) holds a folder "dir" and a link
// "other" to "victim", a folder of the saver's; a child process exchanges the two names in a
// loop (renameat2 with RENAME_EXCHANGE) until the swapper goes. Where the test runs as root the
// swapper is another user (uid 65534, who owns att, dir and the link); else the test's user.

#include "platform/core/file_descriptor.h"

#include <cstdint>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <vector>

namespace zov::test {

struct shared_state;

class FolderSwapScene {
public:
  FolderSwapScene();
  ~FolderSwapScene();
  FolderSwapScene(const FolderSwapScene&) = delete;
  FolderSwapScene& operator=(const FolderSwapScene&) = delete;

  // The swapper: another user, or the test's own.
  bool swapper_is_another_user() const { return m_swapper != ::geteuid(); }
  // The folder the writer is told to write into, "att/dir".
  std::string named() const { return m_base + "/att/dir"; }
  // The saver's folder the link leads to.
  std::string victim() const { return m_base + "/victim"; }
  // The real folder "dir" was when the scene was made, wherever its name is now.
  int dir() const { return m_dir.get(); }

  // Starts the child that swaps dir and other, and waits until it has swapped once; false,
  // with a failure reported, when it could not.
  bool start_swapping();
  // Stops the child; the number of swaps it made (0 when it failed).
  std::uint64_t stop_swapping();

private:
  uid_t m_swapper;
  std::string m_base;
  FileDescriptor m_att;
  FileDescriptor m_dir;
  pid_t m_child = -1;
  shared_state* m_shared = nullptr;
};

// The names in a folder held open, hidden ones included, sorted.
std::vector<std::string> entries_of(int folder);

// The bytes of the file name in the folder held open.
std::string read_in(int folder, const std::string& name);

} // namespace zov::test
