#include "platform/gui/busy_pump.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QTimer>

#include <memory>

namespace zov::gui {
namespace {

// Counts the calls delivered from other threads (queued calls, the bus's questions).
class thread_call_counter final : public QObject {
public:
  int calls = 0;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::MetaCall)
      ++calls;
    return false;
  }
};

} // namespace

pump_clock steady_pump_clock() {
  auto clock = std::make_shared<QElapsedTimer>();
  clock->start();
  return [clock] { return clock->elapsed(); };
}

int pump_events(QEventLoop::ProcessEventsFlags flags, const pump_clock& now_ms, pump_limits limits) {
  QCoreApplication* application = QCoreApplication::instance();
  if (!application)
    return 0;
  thread_call_counter counter;
  application->installEventFilter(&counter);
  QCoreApplication::processEvents(flags);
  int answered = counter.calls;
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  QTimer quiet; // wakes the wait below once nothing came for quiet_ms
  quiet.setSingleShot(true);
  const int64_t begun = now_ms();
  while (counter.calls > 0 && dispatcher && now_ms() - begun < limits.answer_for_ms) {
    counter.calls = 0;
    quiet.start(limits.quiet_ms);
    // Calls posted while the last were handled are waiting: they come without a wait.
    QCoreApplication::sendPostedEvents();
    if (counter.calls == 0)
      dispatcher->processEvents(flags | QEventLoop::WaitForMoreEvents);
    answered += counter.calls;
  }
  application->removeEventFilter(&counter);
  return answered;
}

} // namespace zov::gui
