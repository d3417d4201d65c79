// halvane_screenshot: the main program in a test harness, for tests of the whole program and
// for looking at it. It runs Halvane as the program runs (the same start-up and process-wide
// objects); when it first waits for input with the main frame shown, it writes a picture of
// the program's windows (the main frame with the splash screen over it, each where it stands)
// to the file named first, and closes the main window as the user would.
//
//   halvane_screenshot SHOT.png [Halvane's arguments]
//
// The language libraries and plug-ins come from the build's program folder unless
// ZOV_PROGRAM_DIR names another.

#include "main/app/c_splash_wnd.h"
#include "main/app/halvane_main_frame.h"
#include "main/app/halvane_process.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

QString g_shot;

// The screen area that holds the frame and the splash screen, each where it stands.
QPixmap picture_of(CMainFrame& frame) {
  c_splash_wnd* splash = c_splash_wnd::current();
  const bool with_splash = splash && splash->isVisible();
  const QRect area = with_splash ? frame.geometry().united(splash->geometry()) : frame.geometry();
  QPixmap shot(area.size());
  shot.fill(Qt::black);
  QPainter p(&shot);
  p.drawPixmap(frame.geometry().topLeft() - area.topLeft(), frame.grab());
  if (with_splash)
    p.drawPixmap(splash->geometry().topLeft() - area.topLeft(), splash->grab());
  return shot;
}

void take_shot() {
  CMainFrame* frame = CMainFrame::instance();
  if (!frame)
    return;
  if (!picture_of(*frame).save(g_shot))
    std::fprintf(stderr, "halvane_screenshot: cannot write %s\n", g_shot.toLocal8Bit().constData());
  frame->close();
}

// The shot is taken when the program first waits for input with its frame shown: by then
// every pending layout and paint has been done.
void take_shot_when_settled() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, qApp, [dispatcher] {
    const CMainFrame* frame = CMainFrame::instance();
    if (!frame || !frame->isVisible())
      return; // start-up is still on its way
    QObject::disconnect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, qApp, nullptr);
    QMetaObject::invokeMethod(qApp, &take_shot, Qt::QueuedConnection);
  });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(take_shot_when_settled)

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: halvane_screenshot SHOT.png [Halvane's arguments]\n");
    return 2;
  }
  setenv("ZOV_PROGRAM_DIR", ZOV_PROGRAM_DIR, 0);
  g_shot = QString::fromLocal8Bit(argv[1]);
  std::vector<char*> halvane_args{argv[0]};
  halvane_args.insert(halvane_args.end(), argv + 2, argv + argc);
  int count = int(halvane_args.size());
  halvane_args.push_back(nullptr);
  return halvane_main(count, halvane_args.data());
}
