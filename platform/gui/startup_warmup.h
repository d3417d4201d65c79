#pragma once
// Set-up every program of the suite needs before its first window and that needs neither the
// main thread nor anything the program made: done on a second thread while the main thread
// connects to the display and builds its window. What the second thread does is the libraries'
// own set-up, which they make safe for threads; the main thread later finds it done and goes on.
//
// - the font configuration (its files and caches), which the first text measured before the
//   window is shown (menu bar, tool bars, status bar) would otherwise read on the main thread;
// - the connection to the session bus, which Qt opens on the main thread and waits for when the
//   first menu bar asks for a global menu and when the accessibility bridge starts.

#include <thread>

namespace zov::gui {

class StartupWarmup {
public:
  StartupWarmup() = default;
  StartupWarmup(const StartupWarmup&) = delete;
  StartupWarmup& operator=(const StartupWarmup&) = delete;
  /// Waits for whatever was begun.
  ~StartupWarmup();

  /// Begins reading the font configuration; before the application object is made.
  void begin_fonts();
  /// Waits until the font configuration is read; before Qt's first use of fonts.
  void finish_fonts();

  /// Begins connecting to the session bus, when the program runs on an X display and has a
  /// session bus; once the application object stands.
  void begin_session_bus();

private:
  std::thread m_fonts;
  std::thread m_session_bus;
};

} // namespace zov::gui
