#pragma once
// Start-up work a program's first window would otherwise wait for.
//
// startup_warmup runs, beside the main thread, two pieces of set-up that Qt does on the main
// thread at the first need: fontconfig's configuration and font caches (wanted as soon as a
// window measures text, which menus, tool bars and dialogs do before they are shown), and the
// session bus connection that Qt's accessibility bridge opens at the first accessible name
// (which every window of the suite sets before it is shown). Both are safe on another thread:
// fontconfig sets itself up once whichever thread asks first, and the bus connection is
// shared by every thread of the process.
//
//   zov::startup_warmup warmup;                 // before the application object
//   zov::gui::Application application(...);
//   warmup.application_ready();                 // before the first window
//
// defer_frame_icons() keeps the icons Qt gives the frame's own buttons (the extension buttons
// of menu and tool bars, a dock's title buttons) from being read before they are first drawn:
// reading the first of them loads every image-format plug-in, and those buttons are mostly
// hidden.

#include <thread>

class QStyle;

namespace zov {

class startup_warmup {
public:
  /// Starts fontconfig's set-up; the application object does not exist yet.
  startup_warmup();
  /// Waits for the fonts and starts the session bus connection; call once the application
  /// object stands and before any window is made.
  void application_ready();
  /// Waits for whatever still runs.
  ~startup_warmup();

  startup_warmup(const startup_warmup&) = delete;
  startup_warmup& operator=(const startup_warmup&) = delete;

private:
  std::thread m_fonts;
  std::thread m_bus;
};

/// A style over the application's own that hands out the frame buttons' icons unread: each is
/// read from the base style when it is first drawn or measured; every other icon and all
/// drawing are the base style's.
QStyle* make_deferred_frame_icons_style();
/// Makes that style the application's. Call before the first window is made.
void defer_frame_icons();

} // namespace zov
