#pragma once
// c_device_reset_steps: asks the relay to restart (after a system set, all sets or a panel
// picture were loaded) and ends the window that shows the request: with OK when the relay
// stopped answering because it restarts, else with Cancel after telling the user to restart
// it by hand. The window ticks it every TickPeriod; without a device client nothing happens.

#include <cstdint>

class c_device_reset_view {
public:
  virtual ~c_device_reset_view() = default;
  /// Ends the window: taken tells whether the relay took the request.
  virtual void end_reset(bool taken) = 0;
};

class c_device_reset_steps {
public:
  static constexpr unsigned TickPeriod = 100; // ms
  static constexpr unsigned NoFurtherTick = 0;
  static constexpr int32_t DefaultArgument = 4;

  enum class state { request, refused, taken, ended };

  explicit c_device_reset_steps(c_device_reset_view& view) : m_view(view) {}

  void set_reset_argument(int32_t argument) { m_argument = argument; }
  int32_t reset_argument() const { return m_argument; }

  /// One step; answers the delay to the next, or NoFurtherTick once the window was ended.
  unsigned tick();
  state current_state() const { return m_state; }

private:
  c_device_reset_view& m_view;
  int32_t m_argument = DefaultArgument;
  state m_state = state::request;
};
