#pragma once

// A home of its own for a test program: every test program (CTest's run or a developer's by
// hand) starts in an empty folder that stands for the user's home, XDG data, config, cache,
// state and runtime folders and TMPDIR, so no test reads or writes the invoking user's files
// and what one program leaves behind no other sees. The registry store goes there too unless
// ZOV_REGISTRY is set (CTest gives every test a store of its own).
//
// A program a test program starts (itself again under a private bus, a program of the suite)
// keeps the home it was given: ZOV_TEST_HOME names it. The tmp folder is shared as /tmp is (sticky,
// writable by every user), so tests that play another user find the folder they expect.
//
// Make one as a static at the start of main(), so that std::exit removes the folder too; it is
// removed by the process that made it only (a forked child that exits leaves it to its parent).

#include <string>
#include <sys/types.h>

namespace zov::test {

class OwnHome {
public:
  OwnHome();
  ~OwnHome();
  OwnHome(const OwnHome&) = delete;
  OwnHome& operator=(const OwnHome&) = delete;

  // The folder that holds home, runtime and tmp; empty when none could be made (the program
  // then keeps the invoking environment, and says so on stderr).
  const std::string& folder() const { return m_folder; }

private:
  std::string m_folder;
  pid_t m_owner = 0;
};

} // namespace zov::test
