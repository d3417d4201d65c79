#include "platform/gui/window_on_screen.h"

#include "platform/gui/after_first_paint.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace zov::gui {

zov::StoredPlace place_of(const QRect& rect) {
  return {rect.left(), rect.top(), rect.left() + rect.width(), rect.top() + rect.height()};
}

namespace {

void keep_frame_on_screen(QWidget& window) {
  const QRect frame = window.frameGeometry();
  const QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen)
    screen = window.screen();
  if (!screen)
    return;
  const QRect area = screen->availableGeometry();
  const zov::StoredPlace kept = zov::kept_within(frame.left(), frame.top(), frame.width(), frame.height(),
                                                 place_of(area));
  // The window's own area moves and shrinks with the frame (whose edges are not always known
  // before the window is first shown, so the frame itself is never positioned).
  const QRect inner = window.geometry();
  const QRect kept_inner(inner.left() + kept.left - frame.left(), inner.top() + kept.top - frame.top(),
                         inner.width() - (frame.width() - kept.width()), inner.height() - (frame.height() - kept.height()));
  if (kept_inner != inner)
    window.setGeometry(kept_inner);
}

} // namespace

void keep_on_screen(QWidget& window) {
  keep_frame_on_screen(window);
  // A frame's edges are known once the window is shown: it is kept again then.
  if (!window.isVisible())
    after_first_paint(window, [&window] { keep_frame_on_screen(window); });
}

} // namespace zov::gui
