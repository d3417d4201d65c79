#pragma once
// Driving Qt's event loop in tests without the clock: handle what is pending now, show a
// window and let it become active, delete what deleteLater queued. Nothing here waits for
// time to pass; window timers tick through WindowTimers::fire, idle rounds through
// IdleProcessor::run_round.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QWidget>
#include <QWindow>

namespace zov::gui::testing {

/// Deletes what deleteLater queued.
inline void flush_deletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

/// Handles every event pending now (posted events, layouts and paints, window-system events,
/// timers already due) and what those post in turn, never waiting for more; gives up after
/// max_rounds busy rounds (a timer of period 0 keeps every round busy). Answers whether
/// nothing was left.
inline bool process_pending(int max_rounds = 1000) {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  for (int round = 0; round < max_rounds; ++round) {
    const bool handled = dispatcher->processEvents(QEventLoop::AllEvents);
    flush_deletes();
    if (!handled)
      return true;
  }
  return false;
}

/// Shows window and makes it the active window (as a click on it would); answers whether
/// it became active.
inline bool show_active(QWidget& window) {
  window.show();
  window.activateWindow();
  process_pending();
  return window.isActiveWindow();
}

/// Shows window; answers whether the platform exposed it (it can be painted).
inline bool show_exposed(QWidget& window) {
  window.show();
  process_pending();
  return window.windowHandle() && window.windowHandle()->isExposed();
}

} // namespace zov::gui::testing
