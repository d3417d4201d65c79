#pragma once
// The progress of a long load: once a load has run for show_after_ms a window tells how many
// of the declared samples are in and offers to stop it. Between, every pump_every_ms, the
// program's windows handle their events (repaints, the window system, the accessibility bus),
// so they keep answering while the load runs on the user-interface thread; input reaches only
// the progress window. The window is not modal, so that the window system's request to close
// the main window reaches it (a modal window would swallow it): the main window stops the load
// then and closes once it has ended.

#include "viewer/core/load_progress.h"

#include <QElapsedTimer>
#include <QPointer>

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
    // Often enough for an assistive tool, which asks for one part of the windows at a time and
    // gets each answer at a pump: reading the windows' tree takes a few hundred questions.
    int pump_every_ms = 10;
  };

  explicit LoadProgressWindow(QWidget* parent, timing times);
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
  QElapsedTimer m_clock;
  qint64 m_last_pump = 0;
  std::string m_path;
  std::unique_ptr<QProgressDialog> m_dialog;
  std::unique_ptr<QObject> m_input_guard; // while the window shows
  std::function<void()> m_after_stop;
  bool m_busy = false;
  bool m_stop = false;
};

} // namespace viewer
