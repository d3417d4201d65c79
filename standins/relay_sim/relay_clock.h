#pragma once
// The time a simulated relay runs on. Everything a relay shows that changes over time
// (measured values, states, records, its clock) is a function of this time, so a test that
// sets the time gets the same answers every run.

#include <atomic>
#include <cstdint>

namespace relay_sim {

class relay_clock {
public:
  virtual ~relay_clock() = default;

  /// Local wall time: milliseconds since 1 January 1970 00:00 of the local calendar.
  virtual int64_t local_ms() const = 0;
};

// The computer's clock in its local time zone.
class system_relay_clock final : public relay_clock {
public:
  int64_t local_ms() const override;
};

// A clock that stands until it is set or advanced.
class manual_relay_clock final : public relay_clock {
public:
  explicit manual_relay_clock(int64_t local_ms) : m_now(local_ms) {}

  int64_t local_ms() const override { return m_now.load(); }
  void set(int64_t local_ms) { m_now.store(local_ms); }
  void advance(int64_t ms) { m_now.fetch_add(ms); }

private:
  std::atomic<int64_t> m_now;
};

// The computer's clock until a time is set; from then on it stands at the time last set.
class settable_relay_clock final : public relay_clock {
public:
  int64_t local_ms() const override { return m_set.load() ? m_manual.local_ms() : m_system.local_ms(); }
  void set(int64_t local_ms) {
    m_manual.set(local_ms);
    m_set.store(true);
  }

private:
  system_relay_clock m_system;
  manual_relay_clock m_manual{0};
  std::atomic<bool> m_set{false};
};

} // namespace relay_sim
