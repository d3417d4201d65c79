#pragma once
// The firmware environment of a simulated relay. A relay shows nothing on the PC: error
// reports, messages and trace lines go to the relay's own trace (the last few lines are
// kept), and a value that fails the plausibility check is reported only through the
// write's result. The active protection set is the one the relay runs with.

#include "offline/firmware/fw_environment.h"

#include <deque>
#include <string>

namespace relay_sim {

class fw_env_relay final : public fw::fw_environment {
public:
  static constexpr size_t trace_lines = 64;

  void error_set(std::string_view module, int check) override;
  void error_abort(std::string_view module, int check) override;
  void plausibility_message() override;
  void message(std::string_view text) override;
  void trace(int level, std::string_view text) override;
  uint16_t active_protection_set() override { return m_active_set; }
  uint16_t active_set() const { return m_active_set; }

  void set_active_protection_set(uint16_t set) { m_active_set = set; }

  // The latest trace lines, oldest first.
  const std::deque<std::string>& trace_log() const { return m_trace; }

private:
  void keep(std::string line);

  uint16_t m_active_set = 1;
  std::deque<std::string> m_trace;
};

} // namespace relay_sim
