#pragma once
// Mouse events straight to a widget, and a main window with a bar docked at one side.

#include "main/dockbar/c_sizing_bar.h"
#include "platform/gui/main_frame.h"
#include "platform/gui/tests/event_pump.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QTextEdit>

namespace dock_test {

inline void send_mouse(QWidget* widget, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
  QMouseEvent event(type, pos, widget->mapToGlobal(pos), button, type == QEvent::MouseMove ? held : Qt::MouseButtons(button),
                    Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

// Presses at from, moves to to and releases there, all in the bar's window coordinates.
inline void drag(QWidget* window, QPoint from, QPoint to) {
  send_mouse(window, QEvent::MouseButtonPress, from);
  send_mouse(window, QEvent::MouseMove, (from + to) / 2);
  send_mouse(window, QEvent::MouseMove, to);
  send_mouse(window, QEvent::MouseButtonRelease, to);
}

// Creates bar in frame as the main program does and docks it at dock_bar_id.
inline void dock(QMainWindow& frame, c_sizing_bar& bar, unsigned dock_bar_id) {
  bar.create(&frame, {230, 100}, 1, 0x50002800);
  bar.set_bar_style(0x0104);
  bar.enable_docking(cbrs::AlignAny);
  frame.addDockWidget(zov::gui::dock_area(dock_bar_id), &bar);
}

inline bool show_frame(QMainWindow& frame) {
  if (!frame.centralWidget())
    frame.setCentralWidget(new QTextEdit);
  frame.resize(1000, 700);
  return zov::gui::testing::show_active(frame);
}

} // namespace dock_test
