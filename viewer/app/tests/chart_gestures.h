#pragma once
// What a person does on Kelvara's chart, for the tests of the program.

#include "viewer/app/c_kelvara_app.h"
#include "viewer/app/chart_view.h"
#include "viewer/app/main_window.h"

#include <QCoreApplication>
#include <QMouseEvent>

#include <gtest/gtest.h>

namespace viewer::gestures {

// The rows the chart shows, as a person drags every analog channel into a row of its own.
inline void show_analog_rows(CKelvaraApp& app) {
  for (const auto& channel : app.recorder().AnalogChannels())
    app.recorder().Rows().push_back({{channel.get()}, nullptr, nullptr});
  app.chart().SetLayoutPending();
}

// Drags the left button from from to to over the chart (viewport coordinates), as the mouse
// does: press, a move with the button held, release.
inline void drag_band(CKelvaraApp& app, QPoint from, QPoint to) {
  QWidget* port_widget = app.window()->chart_view().viewport();
  const auto send = [&](QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent event(type, QPointF(at), port_widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(port_widget, &event);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
  send(QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
}

// Drags a rubber band over the first row of the laid-out chart and lays it out again, so
// that the zoom takes effect; to receives where the band ended (viewport coordinates).
inline void zoom_by_rubber_band(CKelvaraApp& app, QPoint& to) {
  QWidget* port_widget = app.window()->chart_view().viewport();
  port_widget->grab(); // paints, which lays the rows out
  ASSERT_FALSE(app.chart().RowRects().empty());
  const zov::gui::Rect first_row = app.chart().RowRects().front();
  const QPoint from(first_row.left + 200, first_row.top + 10);
  to = QPoint(from.x() + 150, from.y() + 60);
  drag_band(app, from, to);
  ASSERT_TRUE(app.interaction().CanZoomBack());
  port_widget->grab(); // the zoom takes effect with the next layout
}

} // namespace viewer::gestures
