/*
 * Shows the chart and its ruler in widgets and passes mouse, key and drag events to the chart
 * interaction in chart coordinates, that is, viewport position plus scroll position. The
 * interaction calls back through methods such as ScrollTo, SetCapture and Repaint. Layout happens
 * lazily: a paint with a layout pending draws first and then updates the scroll ranges and the
 * interaction. Two timers, restarted when the mouse moves, set the time marker and show the value
 * tip once it rests.
 */
#include "viewer/app/chart_view.h"
#include "viewer/app/channel_tree.h"
#include "viewer/app/kelvara_pictures.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/painter_canvas.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"
#include "viewer/app/value_tip.h"
#include "viewer/chart/chart_painter.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/viewer_ids.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QGuiApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace viewer {
namespace {

using zov::gui::to_qrect;

} // namespace

RulerView::RulerView(chart_painter& chart, QWidget* parent) : QWidget(parent), m_chart(chart) {
  setFixedHeight(ruler_height);
  setObjectName(QStringLiteral("ruler"));
  setAccessibleName(zov::gui::text(ids::PaneRuler));
}

void RulerView::set_scroll_x(int x) {
  m_scroll_x = x;
  update();
}

void RulerView::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
  zov::gui::PainterCanvas canvas(painter);
  m_chart.DrawRuler(canvas, {0, 0, width(), height()}, m_scroll_x);
}

ChartView::ChartView(chart_painter& chart, CRecorder& recorder, chart_interaction& interaction, QWidget* parent)
    : QAbstractScrollArea(parent), AccessibleParts(QAccessible::Chart), m_chart(chart), m_recorder(recorder),
      m_interaction(interaction) {
  setAcceptDrops(true);
  viewport()->setAcceptDrops(true);
  setFocusPolicy(Qt::StrongFocus);
  setObjectName(QStringLiteral("chart"));
  setAccessibleName(zov::gui::text(ids::PaneChart));
  // Without tracking, Qt reports moves only while a button is down, and the marker and the tip
  // would not follow a free mouse.
  viewport()->setMouseTracking(true);
  viewport()->setAutoFillBackground(true);
  viewport()->setBackgroundRole(QPalette::Base);
  m_mouse_rest.setSingleShot(true);
  m_mouse_rest.setInterval(mouse_rest_ms);
  // m_last_point is a viewport position; the scroll position is added when the timer fires, so
  // scrolling in the meantime is taken into account.
  connect(&m_mouse_rest, &QTimer::timeout, this, [this] { show_mouse_position(m_last_point.x() + scroll_position().x()); });
  m_tip = new ValueTip(viewport(), tip_display_ms);
  m_tip_rest.setSingleShot(true);
  m_tip_rest.setInterval(tip_rest_ms);
  connect(&m_tip_rest, &QTimer::timeout, this, [this] {
    if (m_tips_on)
      show_value_tip(m_last_point + scroll_position());
  });
}

void ChartView::show_value_tip(QPoint chart_point) {
  std::vector<std::string> texts;
  std::vector<uint32_t> colours;
  const QColor info = palette().color(QPalette::ToolTipText);
  // Colours are packed with red in the lowest byte: red 255, green 128, blue 0 gives 0x0080FF. The
  // loop below unpacks the tip's colours in the same order.
  m_interaction.tip_text_colour = static_cast<uint32_t>(info.red() | info.green() << 8 | info.blue() << 16);
  if (!m_interaction.BuildValueTip(chart_point.x(), chart_point.y(), texts, colours) || texts.empty())
    return;
  QStringList lines;
  std::vector<QColor> shown;
  for (size_t i = 0; i < texts.size(); ++i) {
    lines << QString::fromStdString(texts[i]);
    const uint32_t c = colours[i];
    shown.emplace_back(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
  }
  m_tip->SetOffset(scroll_position());
  m_tip->ShowTip(chart_point + QPoint(15, 15), lines, shown);
}

QPoint ChartView::scroll_position() const { return {horizontalScrollBar()->value(), verticalScrollBar()->value()}; }

void ChartView::update_scroll_sizes() {
  const zov::gui::Size size = m_chart.GetScrollSize();
  // The range is what does not fit: a chart 1500 wide in a viewport of 1000 scrolls from 0 to 500,
  // and a narrower chart gives 0, so no scrolling.
  horizontalScrollBar()->setRange(0, std::max(0, size.cx - viewport()->width()));
  horizontalScrollBar()->setPageStep(viewport()->width());
  verticalScrollBar()->setRange(0, std::max(0, size.cy - viewport()->height()));
  verticalScrollBar()->setPageStep(viewport()->height());
  viewport()->update();
}

void ChartView::paintEvent(QPaintEvent*) {
  if (m_drawing_held && m_drawing_held())
    return; // the viewport's background only; the layout stays pending
  QPainter painter(viewport());
  painter.translate(-scroll_position());
  zov::gui::PainterCanvas canvas(painter);
  // Read before Draw, which carries out a pending layout; afterwards the flag could no longer tell
  // that the sizes are new.
  const bool was_pending = m_chart.GetLayoutPending();
  m_chart.Draw(canvas);
  if (was_pending) {
    // The chart's size is known once it is laid out. This call also asks for another paint, so
    // that the picture matches the new scroll ranges.
    update_scroll_sizes();
    m_interaction.AfterLayout();
    // A new scale (a zoom step, unzoom, another width) puts another sample under the mouse.
    if (m_pointer_inside)
      show_mouse_position(m_last_point.x() + scroll_position().x());
  }
  emit scrolled(scroll_position().x());
}

bool ChartView::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::Leave)
    m_pointer_inside = false;
  return QAbstractScrollArea::viewportEvent(event);
}

void ChartView::resizeEvent(QResizeEvent* event) {
  QAbstractScrollArea::resizeEvent(event);
  // The chart learns the new width before its scroll size is read.
  m_chart.OnViewSize(viewport()->width());
  update_scroll_sizes();
}

void ChartView::scrollContentsBy(int, int) {
  // Repaints the whole viewport instead of shifting pixels, since paintEvent applies the scroll
  // position itself.
  viewport()->update();
  emit scrolled(scroll_position().x());
}

// A click at x 100 in a view scrolled by 250 is x 350 in the chart.
QPoint ChartView::chart_point(const QPointF& client) const { return client.toPoint() + scroll_position(); }

zov::gui::Size ChartView::ClientSize() const { return {viewport()->width(), viewport()->height()}; }

zov::gui::Point ChartView::ScrollPosition() const {
  const QPoint p = scroll_position();
  return {p.x(), p.y()};
}

void ChartView::ScrollTo(int x, int y) {
  horizontalScrollBar()->setValue(x);
  verticalScrollBar()->setValue(y);
}

void ChartView::SetCapture(bool on) {
  // The grab keeps moves and the release coming while the mouse is outside the view; it lasts
  // until a call with false.
  if (on)
    viewport()->grabMouse();
  else
    viewport()->releaseMouse();
}

namespace {

// The pointer the interaction asks for: the system's arrow, the others drawn.
QCursor chart_pointer(int shape) {
  switch (shape) {
  case ShapeJoinGroup: return pictures::pointer(pictures::PointerJoinGroup);
  case ShapeNewRow: return pictures::pointer(pictures::PointerNewRow);
  case ShapeRefused: return pictures::pointer(pictures::PointerRefused);
  case ShapeZoom: return pictures::pointer(pictures::PointerZoom);
  case ShapePan: return pictures::pointer(pictures::PointerPan);
  case ShapeCursorLine: return pictures::pointer(pictures::PointerCursorLine);
  default: return QCursor(Qt::ArrowCursor);
  }
}

} // namespace

void ChartView::SetCursorShape(int shape) {
  // A shape outside the known range falls back to the arrow, so m_shape holds a value from
  // ShapeArrow to ShapeCursorLine.
  m_shape = shape >= ShapeArrow && shape <= ShapeCursorLine ? shape : ShapeArrow;
  viewport()->setCursor(chart_pointer(m_shape));
}

// r is taken in viewport coordinates: no scroll position is subtracted here.
void ChartView::Invalidate(const zov::gui::Rect& r) { viewport()->update(to_qrect(r)); }

// The chart is drawn anew (a zoom, a zoom back, another layout): a tip's numbers were those
// of the picture before.
void ChartView::Repaint() {
  m_tip->Hide();
  update_scroll_sizes();
  viewport()->update();
}

void ChartView::mousePressEvent(QMouseEvent* event) {
  const QPoint point = chart_point(event->position());
  // Takes the keyboard focus so that Escape can cancel the action this press may begin.
  setFocus();
  if (event->button() == Qt::LeftButton)
    m_interaction.OnLButtonDown(point.x(), point.y());
  else if (event->button() == Qt::RightButton)
    m_interaction.OnRButtonDown(point.x(), point.y());
}

void ChartView::mouseReleaseEvent(QMouseEvent* event) {
  const QPoint point = chart_point(event->position());
  if (event->button() == Qt::LeftButton)
    m_interaction.OnLButtonUp(point.x(), point.y());
  else if (event->button() == Qt::RightButton)
    m_interaction.OnRButtonUp(point.x(), point.y());
  emit action_ended();
}

void ChartView::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Escape) {
    m_interaction.CancelAction();
    emit action_ended();
    return;
  }
  QAbstractScrollArea::keyPressEvent(event);
}

// A channel dragged from the tree: the interaction decides where it may go; the drop
// happens only where it showed that it would. The drag shows the pointer of the place by the
// drop action the chart takes there (a drag's pointer is the drag's, not the view's).
void ChartView::dragEnterEvent(QDragEnterEvent* event) {
  // The format alone is not enough: the interaction must hold a tree drag too, because the drop
  // works on that channel and not on the mime data.
  if (event->mimeData()->hasFormat(QLatin1String(ChannelTree::drag_format)) && m_interaction.GetTreeDrag())
    event->acceptProposedAction();
}

void ChartView::dragMoveEvent(QDragMoveEvent* event) {
  const QPoint point = chart_point(event->position());
  // Qt sends drag events instead of mouse moves during a drag, so the position is passed on as a
  // move. It must come first, as the drop row and index read below are its result.
  m_interaction.OnMouseMove(point.x(), point.y());
  // A drop row of 0 or more joins that group and takes precedence over the index. Row -1 with
  // index 0 makes a new row, and with both negative the place is refused.
  const bool joins = m_interaction.GetDropRow() >= 0;
  if (!joins && m_interaction.GetDropIndex() < 0) {
    event->ignore();
    return;
  }
  event->setDropAction(joins ? ChannelTree::join_group_drop : ChannelTree::new_row_drop);
  event->accept();
}

void ChartView::dragLeaveEvent(QDragLeaveEvent*) { SetCursorShape(ShapeArrow); }

void ChartView::dropEvent(QDropEvent* event) {
  const QPoint point = chart_point(event->position());
  // The drop stands for the button release that the drag swallowed, so the interaction finishes it
  // like any other left-button action.
  m_interaction.OnLButtonUp(point.x(), point.y());
  event->acceptProposedAction();
  emit action_ended();
}

void ChartView::mouseMoveEvent(QMouseEvent* event) {
  const QPoint point = event->position().toPoint();
  const QPoint in_chart = chart_point(event->position());
  m_interaction.OnMouseMove(in_chart.x(), in_chart.y());
  m_pointer_inside = true;
  // A move event at an unchanged position must not restart the timers or hide the tip, or a
  // resting mouse might not get its tip or keep it.
  if (point != m_last_point) {
    m_last_point = point;
    m_tip->Hide();
    m_mouse_rest.start();
    m_tip_rest.start();
  }
  QAbstractScrollArea::mouseMoveEvent(event);
}

void ChartView::show_mouse_position(int x) {
  CChannel* reference = m_recorder.ReferenceChannel();
  int sample = 0;
  // x is a chart coordinate. Without a reference channel, or where x matches no sample, the marker
  // becomes -1 and the status text a blank. In both branches the marker is set before
  // marker_moved, so listeners read the new value.
  if (!reference || !reference->XToSample(x, sample)) {
    m_recorder.TimeScale().SetMarker(-1);
    emit status_text(QStringLiteral(" "));
    emit marker_moved();
    return;
  }
  m_recorder.TimeScale().SetMarker(sample);
  std::string time;
  reference->FormatTime(sample, time, 1, -1);
  emit status_text(
      QString::fromStdString(zov::fill_placeholders(zov::load_string(ids::SampleStatus), {std::to_string(sample), time})));
  emit marker_moved();
}

bool ChartView::CopyRow(int row) {
  // The row rectangles come from the last layout; a row outside them returns false and leaves the
  // clipboard as it was.
  const auto& rects = m_chart.RowRects();
  if (row < 0 || static_cast<size_t>(row) >= rects.size())
    return false;
  const zov::gui::Rect& placed = rects[static_cast<size_t>(row)];
  // At least one pixel each way, since a QImage of zero size is null and cannot be painted on.
  QImage picture(std::max(1, placed.width()), std::max(1, placed.height()), QImage::Format_RGB32);
  picture.fill(Qt::white);
  int width = 0, height = 0;
  {
    // The inner block ends the painter before the picture goes to the clipboard.
    QPainter painter(&picture);
    zov::gui::PainterCanvas canvas(painter);
    if (!m_chart.DrawRowForCopy(canvas, row, width, height))
      return false;
  }
  m_chart.SetLayoutPending(); // the row's channels were laid out at the picture's origin
  viewport()->update();
  QGuiApplication::clipboard()->setImage(picture);
  return true;
}

std::vector<zov::gui::AccessiblePart> ChartView::accessible_parts() const {
  std::vector<zov::gui::AccessiblePart> parts;
  const auto& rects = m_chart.RowRects();
  // Row rectangles are in chart coordinates and parts in viewport ones: a row at y 300 in a view
  // scrolled by 200 is reported at y 100. Rows scrolled out of view are listed too, so a part's
  // index is its row number.
  const QPoint offset = scroll_position();
  for (size_t i = 0; i < rects.size(); ++i)
    parts.push_back({to_qrect(rects[i]).translated(-offset), QAccessible::Graphic,
                     QString::fromStdString(m_chart.RowShownName(static_cast<int>(i))), {}, {}, nullptr});
  return parts;
}

} // namespace viewer
