#pragma once
// c_dlg_sizing_base: the base of the plug-in's dialogs that edit a device parameter inside the
// parameter mode (value and routing dialogs). Resizable (c_sizing_dialog), and watching: every
// 100 ms, and at every other tick of the dialog's timers, it asks the plug-in's interface for
// the device's parameter state; once the device no longer reports its parameter set as loaded
// for editing (or cannot be asked), the dialog cancels itself through on_cancel, once, so that
// no edit dialog outlives the parameter mode. A dialog that only shows and must stay open sets
// the keep-open flag.
//
// Derived dialogs call on_init_dialog and on_timer of this class first in their own.

#include "platform/gui/window_timers.h"
#include "plugin/dialogs/c_sizing_dialog.h"

class c_dlg_sizing_base : public c_sizing_dialog {
  Q_OBJECT

public:
  static constexpr unsigned WatchTimer = 1004;
  static constexpr unsigned WatchInterval = 100; // ms

  explicit c_dlg_sizing_base(int dialog_id, QWidget* parent = nullptr);

  /// The window's timers stop with it.
  void done(int result) override;

protected:
  /// Starts the watch.
  void on_init_dialog() override;
  /// Every tick of the dialog's timers, whatever its id: the watch check.
  virtual void on_timer(unsigned id);

  /// Gives back the position kept under this dialog's key (when it has one) and keeps it again
  /// at OK and Cancel. Called after the flex constraints are set.
  void keep_own_position();

  void set_keep_open(bool keep_open) { m_keep_open = keep_open; }
  zov::gui::WindowTimers& timers() { return m_timers; }

private:
  void check_parameter_state();

  bool m_keep_open = false;
  unsigned m_watch_timer = 0; // 0 while the watch does not run
  zov::gui::WindowTimers m_timers;
};
