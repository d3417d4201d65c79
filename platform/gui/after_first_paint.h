#pragma once
// Work a window does not need for its first look: run once, on the event loop's turn after the
// window's first paint, so the window is whole on the screen before the work holds the loop.

#include <functional>

class QWidget;

namespace zov::gui {

/// Runs work once after window's first paint; never when the window goes first.
void after_first_paint(QWidget& window, std::function<void()> work);

} // namespace zov::gui
