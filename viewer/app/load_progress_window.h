#pragma once
// The progress of a long load: once a load has run for show_after_ms a window tells how many
// of the declared samples are in and offers to stop it. Between, every pump_every_ms, the
// program's windows handle their events (repaints, the window system, the accessibility bus),
// so they keep answering while the load runs on the user-interface thread (an assistive tool's
// questions too, answered in bursts: platform/gui/busy_pump.h); input reaches only the
// progress window. The window is not modal, so that the window system's request to close
// the main window reaches it (a modal window would swallow it): the main window stops the load
// then and closes once it has ended.

#include "platform/gui/busy_pump.h"
#include "viewer/core/load_progress.h"

#include <functional>
#include <memory>

class QObject;
class QProgressDialog;
class QWidget;

namespace viewer {

class LoadProgressWindow final : public CLoadProgress {
public:
  struct timing {
    int show_after_ms = 300;
    int pump_every_ms = 10;
  };

  /// now_ms: the clock of the load's times (tests hand a manual one).
  LoadProgressWindow(QWidget* parent, timing times, zov::gui::pump_clock now_ms);
  LoadProgressWindow(QWidget* parent, timing times) : LoadProgressWindow(parent, times, zov::gui::steady_pump_clock()) {}
  explicit LoadProgressWindow(QWidget* parent) : LoadProgressWindow(parent, timing{}) {}
  ~LoadProgressWindow() override;

  void Started(const std::string& path) override;
  bool Continue(int64_t stored, int64_t declared) override;
  void Ended() override;

  /// True from Started to Ended.
  bool busy() const { return m_busy; }
  /// How soon the window shows and how often the events are handled, from the next load on.
  void set_timing(timing times) { m_times = times; }
  /// The load is to stop at its next poll; then runs once the load has ended (at once
  /// without a load).
  void request_stop(std::function<void()> then = {});
  /// The progress window while it is shown, else null.
  QProgressDialog* dialog() const;

private:
  void show_dialog();

  QWidget* m_parent;
  timing m_times;
  zov::gui::pump_clock m_now_ms;
  int64_t m_started = 0;
  int64_t m_last_pump = 0;
  std::string m_path;
  std::unique_ptr<QProgressDialog> m_dialog;
  std::unique_ptr<QObject> m_input_guard; // while the window shows
  std::function<void()> m_after_stop;
  bool m_busy = false;
  bool m_stop = false;
};

} // namespace viewer
