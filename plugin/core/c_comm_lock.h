#pragma once
// c_comm_lock: holds the host's communication mutex around a device exchange. It tries once
// (time-out 0) and the exchange goes ahead whatever the answer; without a host or a mutex it
// holds nothing. Every user runs on the host's user-interface thread, which may take the
// mutex again while it holds it, so locks nest.

class dt_comm_mutex;

class c_comm_lock {
public:
  c_comm_lock();
  ~c_comm_lock();
  c_comm_lock(const c_comm_lock&) = delete;
  c_comm_lock& operator=(const c_comm_lock&) = delete;

  /// Forgets the mutex asked of the host, so the next lock asks again (log-in, log-out).
  static void forget_mutex();

private:
  dt_comm_mutex* m_mutex = nullptr;
  bool m_held = false;
};
