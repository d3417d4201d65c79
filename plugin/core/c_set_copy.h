#pragma once
// Copying one protection parameter set of the relay onto another, on either road the relay's
// software offers: the command road (software 2.8.0 and later: the relay copies the set itself
// when an edit session that names source and target is saved) and the flash-file road (older
// software: the set's file goes through a temporary PC file into the target's file). Also the
// checks before anything is written onto a set, which both roads and the PC copies share.

#include <cstdint>
#include <string>

// The relay's active protection set and whether set switching is on.
class c_active_set_query {
public:
  virtual ~c_active_set_query() = default;
  /// Reads parameter 297 (the active set) and 298 (set switching, 0 off) of the relay;
  /// 1 when both were read, else 0.
  int read(uint16_t& active_set, uint16_t& switching) const;
};

// What may happen to a target set.
enum class set_target_check {
  go,                  // not the active set: copy
  warn_active,         // the active set, switching on: warn, then copy and switch
  active_not_switchable, // the active set while switching is off: refused
  not_read,            // the active set could not be read: refused
};

/// How writing onto protection set target (1 to 4) stands; active_set receives the active set.
set_target_check check_set_target(uint16_t target, uint16_t& active_set);

/// The flash-file road: copies protection set source onto target through a temporary PC file
/// that is unique and lies in the system's temporary folder (removed afterwards). A failed
/// read of the source stops the road before anything is written. The raw copies tell their
/// failures; the answer is whether the target now holds the source's contents.
bool copy_set_through_files(uint16_t source, uint16_t target);

// The command road as a step machine: one device exchange a tick, the dialog ticks it every
// TickPeriod. It waits for the relay to be free (at most WaitPolls polls), opens an edit
// session, writes parameter 301 (source) and 302 (target), and ends the session: saving when
// both writes were taken, else discarding; then it gives the relay time to close it. The copy
// counts as done only when the relay acknowledged the saving end.
class c_copy_command_steps {
public:
  static constexpr unsigned TickPeriod = 1000; // ms
  static constexpr unsigned NoFurtherTick = 0;
  static constexpr int WaitPolls = 10;
  static constexpr int32_t CopySourceParameter = 301;
  static constexpr int32_t CopyTargetParameter = 302;

  enum class state { wait_free, begin, wait_loaded, write_source, write_target, finish, wait_finished, done };

  c_copy_command_steps(uint16_t source, uint16_t target) : m_source(source), m_target(target) {}

  /// Runs one step; answers the delay to the next, or NoFurtherTick once done.
  unsigned tick();
  state current_state() const { return m_state; }
  bool done() const { return m_state == state::done; }
  /// Ends a session the steps opened, discarding it (the user gave up the copy).
  void abandon();
  /// After done: whether the relay copied the set.
  bool copied() const { return m_copied; }

private:
  bool polled_for(int32_t wanted);
  void end(bool save);

  uint16_t m_source;
  uint16_t m_target;
  state m_state = state::wait_free;
  int m_polls = 0;
  bool m_writes_taken = false;
  bool m_copied = false;
};
