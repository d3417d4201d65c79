/*
 * Shows a short-lived pop-up with coloured lines over the chart. ShowTip checks and stores the
 * lines, places the window and starts the single-shot timer; paintEvent later draws from that
 * stored copy. The tip goes away through Hide, which the timer, the application-wide event filter
 * and relay call. The mouse handlers share relay, which hides the tip first and then hands the
 * event to the owner in the owner's coordinates.
 */
#include "viewer/app/value_tip.h"

#include "platform/gui/texts.h"
#include "viewer/core/viewer_ids.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

#include <algorithm>

namespace viewer {

QPoint tip_position(QPoint chart_point, QPoint offset, QPoint owner_origin, QSize default_size, QSize screen) {
  int x = std::max(0, chart_point.x() - offset.x());
  int y = std::max(0, chart_point.y() - offset.y());
  // Example: y = 765 with a height of 10 on a screen 768 high would end at 775, so y becomes 758.
  if (y + default_size.height() > screen.height())
    y = screen.height() - default_size.height();
  if (x + default_size.width() > screen.width())
    x = screen.width() - default_size.width();
  return owner_origin + QPoint(x, y);
}

ValueTip::ValueTip(QWidget* owner, int display_ms)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint), m_owner(owner) {
  setObjectName(QStringLiteral("value_tip"));
  setAccessibleName(zov::gui::text(ids::PaneValueTip));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setMouseTracking(true);
  QFont small = font();
  small.setPixelSize(9);
  setFont(small);
  resize(default_size);
  m_hide.setSingleShot(true);
  m_hide.setInterval(display_ms);
  connect(&m_hide, &QTimer::timeout, this, &ValueTip::Hide);
  // The filter sits on the application and not on the owner, so that it notices a dialog opened
  // anywhere in the program.
  qApp->installEventFilter(this);
}

bool ValueTip::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Show && watched != this && watched->isWidgetType()) {
    const auto* shown = static_cast<QWidget*>(watched);
    if (shown->isWindow() && (shown->windowType() == Qt::Dialog || shown->isModal()))
      Hide();
  }
  // False lets the event go on to its receiver; the filter only watches.
  return false;
}

void ValueTip::ShowTip(QPoint chart_point, const QStringList& lines, const std::vector<QColor>& colours) {
  Hide();
  // The old content goes before the checks, so a refused call leaves lines() empty. The two sizes
  // must match because paintEvent takes the colour of line i from m_colours[i].
  m_lines.clear();
  m_colours.clear();
  if (lines.isEmpty() || static_cast<size_t>(lines.size()) != colours.size() || QApplication::activeModalWidget())
    return;
  m_lines = lines;
  m_colours = colours;
  const QFontMetrics metrics(font());
  int width = 0;
  for (const QString& line : lines)
    width = std::max(width, metrics.horizontalAdvance(line));
  QScreen* screen = QGuiApplication::primaryScreen();
  const QSize screen_size = screen ? screen->size() : QSize(1024, 768);
  const QPoint origin = m_owner ? m_owner->mapToGlobal(QPoint(0, 0)) : QPoint();
  setGeometry(QRect(tip_position(chart_point, m_offset, origin, default_size, screen_size),
                    QSize(width + 4, metrics.height() * static_cast<int>(lines.size()) + 4)));
  setAccessibleDescription(lines.join(QLatin1Char('\n')));
  show();
  raise();
  m_hide.start();
  // A window that appears under a resting mouse can get a move event at once; without this flag
  // that event would hide the tip again.
  m_ignore_move = true;
}

void ValueTip::Hide() {
  m_hide.stop();
  if (isVisible())
    hide();
}

void ValueTip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& palette = QApplication::palette();
  painter.fillRect(rect(), palette.color(QPalette::Base));
  painter.setPen(palette.color(QPalette::ToolTipText));
  painter.drawRect(rect().adjusted(0, 0, -1, -1));
  const QFontMetrics metrics(font());
  int y = 2;
  for (qsizetype i = 0; i < m_lines.size(); ++i) {
    painter.setPen(m_colours[static_cast<size_t>(i)]);
    painter.drawText(2, y + metrics.ascent(), m_lines[i]);
    y += metrics.height();
  }
}

void ValueTip::relay(QMouseEvent* event) {
  Hide();
  if (!m_owner)
    return;
  const QPointF at = m_owner->mapFromGlobal(event->globalPosition());
  QMouseEvent copy(event->type(), at, event->globalPosition(), event->button(), event->buttons(), event->modifiers());
  // sendEvent returns only after the owner has handled the event, so a copy on the stack is
  // enough.
  QApplication::sendEvent(m_owner, &copy);
}

void ValueTip::mouseMoveEvent(QMouseEvent* event) {
  if (std::exchange(m_ignore_move, false))
    return;
  relay(event);
}

void ValueTip::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    relay(event);
}

void ValueTip::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton)
    relay(event);
}

} // namespace viewer
