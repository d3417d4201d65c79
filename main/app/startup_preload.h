#pragma once
// Work the main window needs before it first shows that can run beside the main thread's
// start, on a thread of its own begun as soon as the application object stands:
// - the font database (fontconfig's set-up and Qt's list of the fonts), which the first text
//   measured waits for (the status bar's height);
// - Qt's image-format plug-ins: the menu bar's style reads a standard icon from a PNG file,
//   and finding the reader for it loads every plug-in.
// Both are Qt's own process-wide state under Qt's own locks: the main thread takes what is
// ready and waits for what is not. The destructor waits for the thread; it must run before
// the application object ends.

#include <thread>

class startup_preload {
public:
  startup_preload();
  ~startup_preload();
  startup_preload(const startup_preload&) = delete;
  startup_preload& operator=(const startup_preload&) = delete;

private:
  std::thread m_thread;
};
