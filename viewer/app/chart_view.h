#pragma once
// The chart view (rows, cursors) and the time ruler above it. Both paint through the chart
// painter on the platform's canvas; the ruler follows the chart's horizontal scrolling. The
// chart shows the sample under the resting mouse in the status bar and moves the ruler's
// marker there. Mouse buttons, Escape and channels dropped from the channel tree go to the
// chart interaction, for which the view is the port.

#include "platform/gui/accessible_parts.h"
#include "viewer/chart/chart_interaction.h"

#include <QAbstractScrollArea>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace viewer {

class CRecorder;
class ValueTip;
class chart_painter;

class RulerView final : public QWidget {
  Q_OBJECT

public:
  static constexpr int ruler_height = 35;
  RulerView(chart_painter& chart, QWidget* parent = nullptr);
  void set_scroll_x(int x);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  chart_painter& m_chart;
  int m_scroll_x = 0;
};

class ChartView final : public QAbstractScrollArea, public zov::gui::AccessibleParts, public chart_view_port {
  Q_OBJECT

public:
  static constexpr int mouse_rest_ms = 200;
  static constexpr int tip_rest_ms = 1000;
  static constexpr int tip_display_ms = 20000;

  ChartView(chart_painter& chart, CRecorder& recorder, chart_interaction& interaction, QWidget* parent = nullptr);

  // --- chart_view_port ---
  zov::gui::Size ClientSize() const override;
  zov::gui::Point ScrollPosition() const override;
  void ScrollTo(int x, int y) override;
  void SetCapture(bool on) override;
  void SetCursorShape(int shape) override;
  void Invalidate(const zov::gui::Rect& client_rect) override;
  void Repaint() override;
  void CursorsMoved() override { emit cursors_moved(); }
  void ValuesCursorMoved(int sample) override { emit values_cursor_moved(sample); }
  void RowsChanged() override { emit rows_changed(); }
  void MarkerMoved() override { emit marker_moved(); }
  void FitWidthSwitchedOff() override { emit fit_width_off(); }
  int cursor_shape() const { return m_shape; }

  /// Scroll ranges from the chart's size; call after the layout may have changed.
  void update_scroll_sizes();
  QPoint scroll_position() const;
  std::vector<zov::gui::AccessiblePart> accessible_parts() const override;
  /// The sample under the chart point (x in chart coordinates) to the status and the marker.
  void show_mouse_position(int x);
  /// Value tips after the mouse rested (command "Data").
  void set_tips(bool on) { m_tips_on = on; }
  /// The tip for the chart point: the time there and the value of every row's channel.
  void show_value_tip(QPoint chart_point);
  ValueTip& tip() const { return *m_tip; }
  /// Puts a picture of display row `row` on the clipboard; false for no such row.
  bool CopyRow(int row);
  /// While held answers true the chart draws nothing of the record: a record being loaded
  /// has half its samples and no summaries yet, and laying it out would read every sample.
  void hold_drawing_while(std::function<bool()> held) { m_drawing_held = std::move(held); }

signals:
  /// A mouse button or a key ended an action (the commands' enabling may follow).
  void action_ended();
  void cursors_moved();
  void values_cursor_moved(int sample);
  void rows_changed();
  void fit_width_off();
  void scrolled(int x);
  void status_text(const QString& text);
  void marker_moved();

protected:
  void paintEvent(QPaintEvent* event) override;
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void scrollContentsBy(int dx, int dy) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void dragEnterEvent(QDragEnterEvent* event) override;
  void dragMoveEvent(QDragMoveEvent* event) override;
  void dragLeaveEvent(QDragLeaveEvent* event) override;
  void dropEvent(QDropEvent* event) override;

private:
  chart_painter& m_chart;
  QPoint chart_point(const QPointF& client) const;

  CRecorder& m_recorder;
  chart_interaction& m_interaction;
  int m_shape = 0;
  QTimer m_mouse_rest;
  QTimer m_tip_rest;
  QPoint m_last_point;
  bool m_pointer_inside = false; // the mouse moved over the chart and has not left it
  bool m_tips_on = false;
  ValueTip* m_tip = nullptr;
  std::function<bool()> m_drawing_held;
};

} // namespace viewer
