#pragma once
// Lets the windows handle their events in the middle of work that runs on the user-interface
// thread (a long load, a printout), so that they keep answering while it runs.
//
// An assistive tool reads the windows through the accessibility bus one question at a time,
// each asked once the last is answered, and reading them takes hundreds of questions. Handling
// only the events waiting would answer one question a pump, and the tool would not find a
// window before the work ends. So a pump that answered calls from other threads (the bus's
// questions come as such) goes on answering the calls that follow within quiet_ms, for at most
// answer_for_ms of the work's time.

#include <QEventLoop>

#include <cstdint>
#include <functional>

namespace zov::gui {

struct pump_limits {
  int quiet_ms = 5;
  int answer_for_ms = 250;
};

/// Milliseconds from a fixed moment: the clock that measures a pump's answer_for_ms.
using pump_clock = std::function<int64_t()>;

/// A clock of the time that passes (monotonic).
pump_clock steady_pump_clock();

/// Handles the events waiting (flags as for QCoreApplication::processEvents), then the calls
/// from other threads that keep coming, as the header says. Answers how many such calls it
/// handled.
int pump_events(QEventLoop::ProcessEventsFlags flags, const pump_clock& now_ms, pump_limits limits = {});

} // namespace zov::gui
