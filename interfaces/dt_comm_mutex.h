#pragma once
// The communication mutex that the main program lends the device plug-in (the system's mutex
// handle). A thread may take it again while it holds it; each wait that succeeds needs one
// release. The host creates and owns it; the plug-in only borrows it.

#include <cstdint>

class dt_comm_mutex {
public:
  /// Waits at most timeout_ms (0: tries once) for the mutex.
  /// @return true when the calling thread now holds it (once more).
  virtual bool wait(uint32_t timeout_ms) = 0;
  /// Gives up one hold of the calling thread.
  /// @return false, changing nothing, when the calling thread does not hold it.
  virtual bool release() = 0;

protected:
  ~dt_comm_mutex() = default;
};
