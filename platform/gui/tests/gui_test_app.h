#pragma once
// The one application object of a GUI test program, made on first use. Tests run on the
// offscreen platform (set by the build for GUI tests). Each test stands for a run of a program,
// and CTest's run of one test has the process to itself: after every test of a program run
// whole, what the test left in the application goes (between_tests.h), so the next test finds
// it as a program finds it at its start.

#include "platform/core/tests/between_tests.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_language.h"
#include "platform/gui/tests/event_pump.h"

#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace zov::gui::testing {

// The commands, menus and tool bars of the program the test ran; the dialog scripts it queued
// and left unused; the windows it left open, hidden so that none takes the next test's mouse or
// keys (a move goes to the top window under the cursor) or its focus; and the events and calls
// it left waiting in the queue, handled now rather than in the next test; and the language it
// chose for Qt's own texts and the settings store's boxes, English again as at a program's start.
inline void forget_the_tests_program() {
  ModalScripts::reset();
  use_qt_language("en");
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible())
      window->hide();
  process_pending();
  Application::instance()->commands().clear();
}

inline Application& test_app() {
  static int argc = 1;
  static char name[] = "zov_gui_test";
  static char* argv[] = {name, nullptr};
  static Application* app = [] {
    auto* made = new Application(argc, argv, "zov_gui_test");
    zov::test::after_each_test(forget_the_tests_program);
    return made;
  }();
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
