#include "viewer/core/sample_workers.h"

#include "platform/core/usable_cores.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>


namespace viewer {
namespace {

constexpr size_t max_workers = 8;

size_t cores_to_use() { return std::min(zov::usable_cores(), max_workers); }

// Set on a thread while it runs parts: a run asked for there runs inline.
thread_local bool running_parts = false;

// A run's parts are claimed from one counter that carries the run's number in its upper half,
// so that a helper that wakes after its run has ended (it was busy elsewhere, or the machine
// is loaded) claims nothing of a later run with the earlier run's work: the caller waits for
// its parts, never for a helper to wake.
class worker_pool {
public:
  worker_pool() {
    const size_t helpers = cores_to_use() - 1;
    try {
      for (size_t i = 0; i < helpers; ++i)
        m_helpers.emplace_back([this] { serve(); });
    } catch (const std::system_error&) { // fewer threads to be had: the runs work with those
    }
  }

  size_t threads() const { return m_helpers.size() + 1; }

  void run(size_t parts, const std::function<void(size_t)>& work) {
    if (parts <= 1 || m_helpers.empty() || running_parts || parts >= index_mask) {
      for (size_t part = 0; part < parts; ++part)
        work(part);
      return;
    }
    const std::lock_guard one_run(m_run_mutex);
    uint64_t run = 0;
    {
      const std::lock_guard lock(m_mutex);
      run = ++m_run;
      m_work = &work;
      m_parts = parts;
      m_finished.store(0, std::memory_order_relaxed);
      m_claims.store(run << 32, std::memory_order_release);
    }
    m_start.notify_all();
    take_parts(run, &work, parts);
    std::unique_lock lock(m_mutex);
    m_done.wait(lock, [&] { return m_finished.load(std::memory_order_acquire) == parts; });
    m_work = nullptr;
  }

private:
  static constexpr uint64_t index_mask = 0xFFFFFFFF;

  void serve() {
    uint64_t seen = 0;
    for (;;) {
      std::unique_lock lock(m_mutex);
      m_start.wait(lock, [&] { return m_run != seen; });
      seen = m_run;
      const std::function<void(size_t)>* work = m_work;
      const size_t parts = m_parts;
      lock.unlock();
      take_parts(seen, work, parts);
    }
  }

  // Runs parts of run while there are any; a run that has ended or been followed by another
  // has none to give (and its work is not touched: it may be gone).
  void take_parts(uint64_t run, const std::function<void(size_t)>* work, size_t parts) {
    running_parts = true;
    for (size_t part = 0; claim(run, parts, part);) {
      (*work)(part);
      if (m_finished.fetch_add(1, std::memory_order_acq_rel) + 1 == parts) {
        const std::lock_guard lock(m_mutex);
        m_done.notify_one();
      }
    }
    running_parts = false;
  }

  bool claim(uint64_t run, size_t parts, size_t& part) {
    uint64_t claims = m_claims.load(std::memory_order_acquire);
    while ((claims >> 32) == (run & index_mask) && (claims & index_mask) < parts) {
      if (m_claims.compare_exchange_weak(claims, claims + 1, std::memory_order_acq_rel)) {
        part = static_cast<size_t>(claims & index_mask);
        return true;
      }
    }
    return false;
  }

  std::vector<std::thread> m_helpers;
  std::mutex m_run_mutex;
  std::mutex m_mutex;
  std::condition_variable m_start;
  std::condition_variable m_done;
  const std::function<void(size_t)>* m_work = nullptr;
  size_t m_parts = 0;
  uint64_t m_run = 0;
  std::atomic<uint64_t> m_claims{0}; // the run's number, then the next part to claim
  std::atomic<size_t> m_finished{0};
};

// Started at the first run and never destroyed: its helpers wait for work until the program ends.
worker_pool& pool() {
  static worker_pool* const workers = new worker_pool;
  return *workers;
}

} // namespace

void run_on_cores(size_t parts, const std::function<void(size_t part)>& work) {
  std::mutex first_mutex;
  std::exception_ptr first;
  pool().run(parts, [&](size_t part) {
    try {
      work(part);
    } catch (...) { // a helper thread cannot throw: the caller gets it after the run
      const std::lock_guard lock(first_mutex);
      if (!first)
        first = std::current_exception();
    }
  });
  if (first)
    std::rethrow_exception(first);
}

size_t sample_worker_count() { return pool().threads(); }

} // namespace viewer
