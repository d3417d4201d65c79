#pragma once
// c_comm_mutex: the communication mutex of the main program. A thread that holds it may take
// it again; it is free again after as many releases as successful waits. A release by a
// thread that does not hold it changes nothing.

#include "interfaces/dt_comm_mutex.h"

#include <condition_variable>
#include <mutex>
#include <thread>

class c_comm_mutex final : public dt_comm_mutex {
public:
  c_comm_mutex() = default;
  ~c_comm_mutex() = default;
  c_comm_mutex(const c_comm_mutex&) = delete;
  c_comm_mutex& operator=(const c_comm_mutex&) = delete;

  bool wait(uint32_t timeout_ms) override;
  bool release() override;

  // How often the calling thread holds it (0: not at all).
  int holds() const;
  // How many threads wait for it now.
  int waiters() const;

private:
  mutable std::mutex m_state;
  std::condition_variable m_freed;
  std::thread::id m_owner;
  int m_count = 0;
  int m_waiters = 0;
};
