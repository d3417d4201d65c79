#pragma once
// What the host-services object needs of the main program's user interface and state: the
// status bar of the main frame, the framework's wait cursor and the parameter-mode flag.
// The application object answers these; without it the services do nothing.

#include <cstdint>

class c_host_ui {
public:
  /// Pane 0 of the main frame's status bar shows text (UTF-8, not null); nothing without a
  /// main frame or before its status bar is ready.
  virtual void show_status_text(const char* text) = 0;
  /// The progress pane shows value (0..99; 100 empties it); nothing without a main frame.
  virtual void show_progress(int16_t value) = 0;
  /// The framework's wait cursor: 1 on, -1 off.
  virtual void do_wait_cursor(int code) = 0;
  /// 1 while the application is in parameter mode.
  virtual int parameter_mode() const = 0;

protected:
  ~c_host_ui() = default;
};
