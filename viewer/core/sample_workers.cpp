#include "viewer/core/sample_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <sched.h>

namespace viewer {
namespace {

constexpr size_t max_workers = 8;

size_t cores_to_use() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (::sched_getaffinity(0, sizeof cores, &cores) != 0)
    return 1;
  return std::clamp<size_t>(static_cast<size_t>(CPU_COUNT(&cores)), 1, max_workers);
}

// Set on a thread while it runs parts: a run asked for there runs inline.
thread_local bool running_parts = false;

class worker_pool {
public:
  worker_pool() {
    const size_t helpers = cores_to_use() - 1;
    try {
      for (size_t i = 0; i < helpers; ++i)
        m_helpers.emplace_back([this] { serve(); });
    } catch (const std::system_error&) { // fewer threads to be had: the run works with those
    }
  }

  size_t threads() const { return m_helpers.size() + 1; }

  void run(size_t parts, const std::function<void(size_t)>& work) {
    if (parts <= 1 || m_helpers.empty() || running_parts) {
      for (size_t part = 0; part < parts; ++part)
        work(part);
      return;
    }
    const std::lock_guard one_run(m_run_mutex);
    {
      const std::lock_guard lock(m_mutex);
      m_work = &work;
      m_parts = parts;
      m_next.store(0, std::memory_order_relaxed);
      m_busy = m_helpers.size();
      ++m_generation;
    }
    m_start.notify_all();
    take_parts(work, parts);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_busy == 0; });
    m_work = nullptr;
  }

private:
  // Every helper takes part in every run (the run waits for all of them), so the work and
  // its count stay the run's until each has left it.
  void serve() {
    uint64_t seen = 0;
    for (;;) {
      std::unique_lock lock(m_mutex);
      m_start.wait(lock, [&] { return m_generation != seen; });
      seen = m_generation;
      const std::function<void(size_t)>* work = m_work;
      const size_t parts = m_parts;
      lock.unlock();
      take_parts(*work, parts);
      lock.lock();
      if (--m_busy == 0)
        m_done.notify_one();
    }
  }

  void take_parts(const std::function<void(size_t)>& work, size_t parts) {
    running_parts = true;
    for (size_t part = m_next.fetch_add(1, std::memory_order_relaxed); part < parts;
         part = m_next.fetch_add(1, std::memory_order_relaxed))
      work(part);
    running_parts = false;
  }

  std::vector<std::thread> m_helpers;
  std::mutex m_run_mutex;
  std::mutex m_mutex;
  std::condition_variable m_start;
  std::condition_variable m_done;
  const std::function<void(size_t)>* m_work = nullptr;
  size_t m_parts = 0;
  std::atomic<size_t> m_next{0};
  size_t m_busy = 0;
  uint64_t m_generation = 0;
};

// Started at the first run and never destroyed: its helpers wait for work until the program ends.
worker_pool& pool() {
  static worker_pool* const workers = new worker_pool;
  return *workers;
}

} // namespace

void run_on_cores(size_t parts, const std::function<void(size_t part)>& work) { pool().run(parts, work); }

size_t sample_worker_count() { return pool().threads(); }

} // namespace viewer
