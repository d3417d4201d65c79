#pragma once
// c_param_mode_steps: the steps that take the device into its parameter mode for one parameter
// set, or out of it (saving or discarding the edit session), one timer tick at a time. The
// dialog that shows them starts its timer with the delay start() answers and again with each
// delay tick() answers; a delay of NoFurtherTick stops it. Every tick asks the host for the
// device client afresh and does nothing without one.
//
// Entering: read the device's state (step 0, 1), open the edit session (step 2), then offer
// OK (step 3, repeated until the user presses it). Leaving: close the session, asking whether
// the changes are saved (step 0), wait until the device has taken a saved set (step 1), then
// offer OK (step 3) and stop (step 4).

#include <cstdint>
#include <optional>
#include <string>

class dt_rpc_kuv;

// What the steps reach of their dialog.
class c_param_mode_view {
public:
  virtual ~c_param_mode_view() = default;
  /// The first status line.
  virtual void set_status(const std::string& text) = 0;
  /// The second status line.
  virtual void set_second_status(const std::string& text) = 0;
  virtual void enable_ok(bool enabled) = 0;
  virtual void enable_cancel(bool enabled) = 0;
  /// Ends the dialog as the OK button does.
  virtual void close_as_ok() = 0;
};

/// The text id of a device edit state (0 to 4), or of "unknown" for any other.
unsigned edit_state_text_id(int32_t state);

class c_param_mode_steps {
public:
  static constexpr unsigned NoFurtherTick = 0;
  static constexpr unsigned FirstDelay = 200; // ms
  static constexpr unsigned NextDelay = 750;  // ms
  static constexpr uint16_t LastSet = 4;      // 0 system set, 1 to 4 protection sets
  /// Ticks that leaving waits for a saved set to be taken before it gives up.
  static constexpr int LeavePollLimit = 40;
  static constexpr int DoneStep = 4;

  c_param_mode_steps(c_param_mode_view& view, bool enter, uint16_t set);

  /// Called when the dialog opens: the delay until the first tick, or NoFurtherTick (with
  /// "Interner Fehler!" shown) for a set above LastSet.
  unsigned start();
  /// Runs the current step; answers the delay until the next tick, or NoFurtherTick.
  unsigned tick();

  int step() const { return m_step; }
  /// Leaving: the user chose to save the changes.
  bool save() const { return m_save; }
  /// Leaving: the device confirmed that the edit session is closed.
  bool session_closed() const { return m_session_closed; }
  /// Entering, ended by the user before OK: discards the session this run opened, so that no
  /// set stays open for editing behind a program that is not in parameter mode (the next
  /// entry would find it loaded and take it over for whichever set the user chooses then).
  void abandon();

private:
  bool valid_set() const { return m_set <= LastSet; }
  void run_step(dt_rpc_kuv& client);

  void read_first_state(dt_rpc_kuv& client);
  void read_state(dt_rpc_kuv& client);
  void open_session(dt_rpc_kuv& client);
  void show_mode_on();

  void close_session(dt_rpc_kuv& client);
  bool ask_save();
  void wait_until_taken(dt_rpc_kuv& client);
  void show_finished();

  // The device's state through the client, shown in the first status line; empty when the
  // request failed.
  std::optional<int32_t> show_state(dt_rpc_kuv& client);
  std::string save_question() const;

  c_param_mode_view& m_view;
  bool m_enter;
  uint16_t m_set;
  int m_step = 0;
  bool m_save = false;
  bool m_session_closed = false;
  bool m_session_opened = false; // entering: the device confirmed the session this run opened
  std::optional<bool> m_save_answer; // asked once per leaving
  int m_leave_polls = 0;
};
