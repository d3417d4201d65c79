#pragma once
// c_dlg_restart: the wait while the relay restarts. It shows "KUV wird neu gestartet" in red
// bold letters on black and has no buttons; every second its timer ticks the restart watch,
// which ends it with OK once the restart was seen (or as Cancel at the watch's time limit).
// The watch is the one of the restart asked for last, which has watched the relay since the
// request (c_restart_watch::for_window): a restart already over closes the wait at its first
// tick. Escape ends it as Cancel; Return does nothing.

#include "platform/gui/dialog.h"
#include "platform/gui/window_timers.h"
#include "plugin/core/c_restart_watch.h"

class CTextLabel;

class c_dlg_restart : public zov::gui::Dialog, private c_restart_watch_window {
  Q_OBJECT

public:
  static constexpr unsigned WatchTimer = 11;
  static constexpr int IdcMessage = 686;

  explicit c_dlg_restart(QWidget* parent = nullptr);
  ~c_dlg_restart() override;

  const c_restart_watch& watch() const { return m_watch; }
  zov::gui::WindowTimers& timers() { return m_timers; }

protected:
  void on_init_dialog() override;
  void on_ok() override {}
  void on_cancel() override;

private:
  void end_restart_watch(bool restart_seen) override;

  CTextLabel* m_message;
  c_restart_watch& m_watch;
  zov::gui::WindowTimers m_timers;
};

// Ticks the watch of a requested restart while no restart window shows it: between the request
// and the wait stand the messages of the road that asked for the restart.
class c_restart_background_ticker final : public c_restart_ticker {
public:
  static constexpr unsigned TickTimer = 1;

  c_restart_background_ticker();
  void start(unsigned interval_ms) override;
  zov::gui::WindowTimers& timers() { return m_timers; }

private:
  void tick();

  zov::gui::WindowTimers m_timers;
};
