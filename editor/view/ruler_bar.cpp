/*
 * Draws a scale along one edge of the drawing view. Nothing about the view's position is stored:
 * each paint reads the page rectangle from the model and maps every tick through the view's
 * current transform. A change of either scroll bar schedules a repaint.
 */
#include "editor/view/ruler_bar.h"

#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "platform/gui/texts.h"

#include <QPainter>
#include <QScrollBar>

namespace pentrix {

RulerBar::RulerBar(CZOV_PlonderView& view, Qt::Orientation orientation, QWidget* parent)
    : QWidget(parent), m_view(view), m_orientation(orientation) {
  const bool horizontal = orientation == Qt::Horizontal;
  setObjectName(horizontal ? QStringLiteral("ruler_horizontal") : QStringLiteral("ruler_vertical"));
  setAccessibleName(zov::gui::text(horizontal ? text::ruler_horizontal : text::ruler_vertical));
  if (horizontal)
    setFixedHeight(thickness);
  else
    setFixedWidth(thickness);
  for (QScrollBar* bar : {view.horizontalScrollBar(), view.verticalScrollBar()})
    connect(bar, &QScrollBar::valueChanged, this, qOverload<>(&QWidget::update));
}

QSize RulerBar::sizeHint() const { return {thickness, thickness}; }

void RulerBar::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().window());
  painter.setPen(palette().windowText().color());
  QFont small = font();
  small.setPixelSize(8);
  painter.setFont(small);
  const bool horizontal = m_orientation == Qt::Horizontal;
  const draw::Rect& page = m_view.model().settings().page;
  // Offset from viewport to ruler coordinates, found through the parent, which must therefore be
  // an ancestor of both widgets.
  const QPoint origin = m_view.viewport()->mapTo(parentWidget(), QPoint(0, 0)) - mapTo(parentWidget(), QPoint(0, 0));
  const int from = horizontal ? page.left : page.top;
  const int to = horizontal ? page.right : page.bottom;
  // Starts on a multiple of 5, rounded towards zero: a page edge of 12 starts at 10, one of -12 at
  // -10.
  for (int unit = from - from % 5; unit <= to; unit += 5) {
    const QPoint at = m_view.mapFromScene(QPointF(horizontal ? unit : 0, horizontal ? 0 : unit)) + origin;
    const int pos = horizontal ? at.x() : at.y();
    // With a thickness of 18, multiples of 10 get 9 pixels and the ticks between them 4.
    const int length = unit % 10 == 0 ? thickness / 2 : thickness / 4;
    if (horizontal)
      painter.drawLine(pos, thickness - length, pos, thickness);
    else
      painter.drawLine(thickness - length, pos, thickness, pos);
    if (unit % 20 == 0) {
      const QString number = QString::number(unit);
      if (horizontal)
        painter.drawText(pos + 2, 9, number);
      else
        painter.drawText(1, pos + 9, number);
    }
  }
}

} // namespace pentrix
