#pragma once
// c_set_switch_steps: makes the device switch its active protection parameter set twice, first
// to one set and then to another, so that it loads the contents of its active set anew. One
// request a tick; a refused or failed switch repeats at the next tick. The dialog that shows
// the wait ticks it every TickPeriod until tick() answers NoFurtherTick, having closed the
// dialog: both switches done, or the time limit reached (with a message). Every tick asks the
// host for the device client afresh and does nothing more without one.

#include <cstdint>

// What the steps reach of their dialog.
class c_set_switch_view {
public:
  virtual ~c_set_switch_view() = default;
  /// Ends the dialog (as Cancel: the wait has no other result).
  virtual void close() = 0;
};

class c_set_switch_steps {
public:
  static constexpr unsigned NoFurtherTick = 0;
  static constexpr unsigned TickPeriod = 500;     // ms
  static constexpr unsigned TimeLimitSeconds = 10; // the wait ends on the tick past it

  enum class state { first_set, second_set, done };

  explicit c_set_switch_steps(c_set_switch_view& view) : m_view(view) {}

  /// Stores both sets when first > 0 and second < 5; otherwise keeps the sets as they are.
  void set_sets(uint16_t first, uint16_t second);

  /// Runs one tick; answers the delay until the next, or NoFurtherTick once the dialog closed.
  unsigned tick();

  state current_state() const { return m_state; }

private:
  bool past_time_limit() const;

  c_set_switch_view& m_view;
  uint16_t m_first = 0;
  uint16_t m_second = 0;
  state m_state = state::first_set;
  unsigned m_ticks = 0;
};
