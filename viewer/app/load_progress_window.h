#pragma once
// The progress of a long load: once a load has run for show_after_ms a modal window tells how
// many of the declared samples are in and offers to stop it. Between, every pump_every_ms,
// the program's windows handle their events (repaints, the window system), so they keep
// answering while the load runs on the user-interface thread; input reaches only the progress
// window. A stop is also asked for when the main window is to close during a load.

#include "viewer/core/load_progress.h"

#include <QElapsedTimer>
#include <QPointer>

#include <memory>

class QProgressDialog;
class QWidget;

namespace viewer {

class LoadProgressWindow final : public CLoadProgress {
public:
  struct timing {
    int show_after_ms = 300;
    int pump_every_ms = 40;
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
  /// The load is to stop at its next poll.
  void request_stop() { m_stop = true; }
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
  bool m_busy = false;
  bool m_stop = false;
};

} // namespace viewer
