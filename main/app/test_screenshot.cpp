/*
 * Takes one delayed picture of the main frame, with the splash screen if it is visible, then
 * closes the frame. schedule sets a single-shot timer and picture_of composes the image when it
 * fires.
 */
#include "main/app/test_screenshot.h"

#include "main/app/c_splash_wnd.h"
#include "main/app/halvane_main_frame.h"

#include <QPainter>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <cstdio>

namespace test_screenshot {

namespace {

// The screen area that holds the frame and the splash screen, each where it stands.
QPixmap picture_of(CMainFrame& frame) {
  c_splash_wnd* splash = c_splash_wnd::current();
  const bool with_splash = splash && splash->isVisible();
  // With the frame at (100, 50) and the splash at (80, 40), the area starts at (80, 40) and the
  // frame is drawn at (20, 10).
  const QRect area = with_splash ? frame.geometry().united(splash->geometry()) : frame.geometry();
  QPixmap shot(area.size());
  shot.fill(Qt::black);
  QPainter p(&shot);
  p.drawPixmap(frame.geometry().topLeft() - area.topLeft(), frame.grab());
  if (with_splash)
    p.drawPixmap(splash->geometry().topLeft() - area.topLeft(), splash->grab());
  return shot;
}

} // namespace

void schedule(CMainFrame& frame, const char* path) {
  // Converted now, so the timer's function holds its own copy and path need not outlive this call.
  const QString file = QString::fromLocal8Bit(path);
  QPointer<CMainFrame> guarded(&frame);
  QTimer::singleShot(DelayMs, &frame, [guarded, file] {
    if (!guarded)
      return;
    if (!picture_of(*guarded).save(file))
      std::fprintf(stderr, "Halvane: cannot write the screenshot %s\n", file.toLocal8Bit().constData());
    // Runs after a failed save too, so the program still ends.
    guarded->close();
  });
}

} // namespace test_screenshot
