#pragma once
// c_splash_wnd: the splash screen shown while the main window comes up: bitmap 11 at its own
// size, centred on the screen, owned by the main window, so that it stays above it (raised
// again when the main window is shown or activated). It closes after 2500 ms (timer 1), or at
// the first key press or mouse click anywhere in the program, which it takes. At most one
// exists at a time.

#include "platform/gui/window_timers.h"

#include <QImage>
#include <QWidget>

class c_splash_wnd : public QWidget {
  Q_OBJECT

public:
  // Shows the splash screen unless one is shown; false (nothing shown) when the picture is
  // missing.
  static bool show_splash_screen(QWidget* owner);
  // The splash screen being shown, or null.
  static c_splash_wnd* current();

  ~c_splash_wnd() override;

  // Paints the splash screen if the window system has put it on the screen by now; never
  // waits for that. The start calls it once more right before the main window shows.
  static void paint_if_shown();
  // Closes the splash screen and repaints the main window at once.
  void hide_splash_screen();
  zov::gui::WindowTimers& timers() { return m_timers; }

protected:
  void paintEvent(QPaintEvent* event) override;
  // Every key press and mouse click of the program while it shows closes it and is taken;
  // the owner's showing and activation raise it.
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  c_splash_wnd(QWidget* owner, QImage picture);
  void on_timer(unsigned id);

  QImage m_picture; // drawn as it is: a pixmap of it would be a copy made at start-up
  zov::gui::WindowTimers m_timers;
};
