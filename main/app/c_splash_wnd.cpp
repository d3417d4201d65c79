#include "main/app/c_splash_wnd.h"

#include "main/app/halvane_ids.h"
#include "main/app/halvane_pictures.h"
#include "platform/gui/main_window.h"

#include <QApplication>
#include <QEvent>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QScreen>

namespace {

QPointer<c_splash_wnd> g_splash;

bool is_input(QEvent::Type type) {
  switch (type) {
  case QEvent::KeyPress:
  case QEvent::MouseButtonPress:
  case QEvent::MouseButtonDblClick:
  case QEvent::NonClientAreaMouseButtonPress:
  case QEvent::NonClientAreaMouseButtonDblClick:
    return true;
  default:
    return false;
  }
}

} // namespace

c_splash_wnd* c_splash_wnd::current() { return g_splash.data(); }

bool c_splash_wnd::show_splash_screen(QWidget* owner) {
  if (g_splash)
    return true;
  const QImage picture = halvane_pictures::load(halvane::res::Splash);
  if (picture.isNull())
    return false;
  g_splash = new c_splash_wnd(owner, picture);
  g_splash->show();
  paint_if_shown();
  return true;
}

// The start goes on after the splash screen is handed to the window system, without an event
// loop until it ends and without waiting for the window system: the splash screen's exposure
// arrives while the main window is built, and is painted here (waiting for it held the main
// window back by a round trip to the window system and more on a busy machine).
void c_splash_wnd::paint_if_shown() {
  if (g_splash)
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

c_splash_wnd::c_splash_wnd(QWidget* owner, QImage picture)
    : QWidget(owner, Qt::SplashScreen | Qt::FramelessWindowHint), m_picture(std::move(picture)),
      m_timers([this](unsigned id) { on_timer(id); }) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QStringLiteral("splash"));
  setFixedSize(m_picture.size());
  const QScreen* screen = owner && owner->screen() ? owner->screen() : QGuiApplication::primaryScreen();
  if (screen) {
    QRect frame(QPoint(), size());
    frame.moveCenter(screen->availableGeometry().center());
    move(frame.topLeft());
  }
  m_timers.set(halvane::timer::Splash, halvane::timer::SplashMs);
  qApp->installEventFilter(this);
}

c_splash_wnd::~c_splash_wnd() { qApp->removeEventFilter(this); }

void c_splash_wnd::hide_splash_screen() {
  qApp->removeEventFilter(this);
  m_timers.kill_all();
  close();
  if (QWidget* main = zov::gui::main_window())
    main->update();
}

void c_splash_wnd::on_timer(unsigned id) {
  if (id == halvane::timer::Splash)
    hide_splash_screen();
}

void c_splash_wnd::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.drawImage(0, 0, m_picture);
}

bool c_splash_wnd::eventFilter(QObject* watched, QEvent* event) {
  if (!isVisible())
    return QWidget::eventFilter(watched, event);
  // The splash screen is owned by the main window (its window is transient for the main
  // window's), but a window manager stacks a transient above its owner only when the owner
  // was mapped first, and the main window shows after the splash screen. So the splash
  // screen comes forward again whenever its owner is shown or activated.
  if (watched == parentWidget() && (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate))
    raise();
  if (event->type() == QEvent::ShortcutOverride) {
    event->accept(); // the key press that follows closes the splash screen; no shortcut runs
    return true;
  }
  if (is_input(event->type())) {
    hide_splash_screen();
    return true;
  }
  return QWidget::eventFilter(watched, event);
}
