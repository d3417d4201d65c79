#pragma once
// The one application object of a GUI test program, made on first use. Tests run on the
// offscreen platform (set by the build for GUI tests).

#include "platform/gui/application.h"
#include "platform/gui/tests/event_pump.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace zov::gui::testing {

inline Application& test_app() {
  static int argc = 1;
  static char name[] = "zov_gui_test";
  static char* argv[] = {name, nullptr};
  static Application* app = new Application(argc, argv, "zov_gui_test");
  return *app;
}

/// Runs a real event loop until done() (checked every 10 ms): for what another process does,
/// which no pump in this one can hurry. timeout_ms only ends a wait that would never end.
inline bool run_until(const std::function<bool()>& done, int timeout_ms = 30000) {
  if (done())
    return true;
  QEventLoop loop;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
    if (done())
      loop.quit();
  });
  poll.start(10);
  QTimer::singleShot(timeout_ms, &loop, &QEventLoop::quit);
  loop.exec();
  return done();
}

} // namespace zov::gui::testing
