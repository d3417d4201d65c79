/*
 * Runs work after a window's first paint by filtering the window's events. The watch is the
 * window's child, so it and any pending timer end with the window.
 */
#include "platform/gui/after_first_paint.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace zov::gui {

namespace {

class first_paint_watch final : public QObject {
public:
  first_paint_watch(QWidget& window, std::function<void()> work) : QObject(&window), m_work(std::move(work)) {
    window.installEventFilter(this);
  }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && m_work) {
      watched->removeEventFilter(this);
      // The filter sees the paint before the window does, so the work waits for a zero timer. The
      // exchange empties m_work, so no later paint can start it again.
      QTimer::singleShot(0, this, [work = std::exchange(m_work, {})] { work(); });
    }
    return false;
  }

private:
  std::function<void()> m_work;
};

} // namespace

void after_first_paint(QWidget& window, std::function<void()> work) { new first_paint_watch(window, std::move(work)); }

} // namespace zov::gui
