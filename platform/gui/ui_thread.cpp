/*
 * Uses the application object as receiver of queued calls, so they run on its thread.
 */
#include "platform/gui/ui_thread.h"

#include <QCoreApplication>
#include <QThread>

namespace zov::gui {

void post_to_ui(std::function<void()> call) {
  QCoreApplication* app = QCoreApplication::instance();
  if (!app)
    return;
  QMetaObject::invokeMethod(app, [c = std::move(call)] { c(); }, Qt::QueuedConnection);
}

void run_posted_calls() {
  // Posted events may only be sent from their receiver's thread, so on another thread this does
  // nothing.
  if (QCoreApplication* app = QCoreApplication::instance(); app && is_ui_thread())
    QCoreApplication::sendPostedEvents(app, QEvent::MetaCall);
}

bool is_ui_thread() {
  QCoreApplication* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

} // namespace zov::gui
