// Drawing of TVisualListCtrl: owner-drawn rows, separators and grid lines.

#include "common/list/visual_list_ctrl.h"

#include "common/list/visual_list_model.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/shortened_text.h"
#include "platform/gui/text_line_room.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QStyleOptionViewItem>

#include <algorithm>
#include <optional>

namespace {

const QColor grid_grey(192, 192, 192);
const QColor etch_black(0, 0, 0);

// A text too long for its cell is shortened by the suite's rule, which keeps what tells the rows
// of a column apart ("IL1 W2 Mittelwert", "IL2 W2 Mittelwert", "IL1 W2 Maximalwert"). Its line stands below the room the row
// height gives the marks of capitals and above the row's last pixel, which the row height adds
// for the line between rows (draw_grid), so neither the row's edge nor a grid line cuts a mark.
void draw_cell_text(QPainter* painter, const QRect& rect, const QString& text, Qt::Alignment horizontal) {
  const QFontMetrics metrics = painter->fontMetrics();
  const QString shown = zov::gui::shortened_to_fit(text, metrics, rect.width());
  const int marks = 1 + zov::gui::marks_above_ascent(metrics);
  // Centred, the line may stand a fraction of a pixel higher than the room measured for its
  // marks: the row's bounds clip the text, never the line's own rectangle.
  painter->drawText(rect.adjusted(0, marks, 0, -2), horizontal | Qt::AlignVCenter | Qt::TextSingleLine | Qt::TextDontClip,
                    shown);
}

void draw_horizontal_line(QPainter* painter, int y, int right, const QColor& color) {
  painter->setPen(QPen(color, 1, Qt::SolidLine));
  painter->drawLine(0, y, right, y);
}

} // namespace

struct TVisualListCtrl::RowColors {
  std::optional<QColor> fill;
  QColor text;
};

void TVisualListCtrl::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  if (!(m_style & LVS_OWNERDRAWFIXED)) {
    QTreeView::drawRow(painter, option, index);
    return;
  }
  const int row = index.row();
  painter->save();
  painter->setRenderHint(QPainter::Antialiasing, false);
  const RowGeometry geometry = row_geometry(row);
  const bool highlighted = is_highlighted(row);
  const int offset = text_offset();
  const QRect highlight = highlight_rect(geometry, row, offset);
  const RowColors colors = row_colors(row, highlighted);
  if (colors.fill)
    painter->fillRect(highlight, *colors.fill);

  if (IsSeparator(row)) {
    draw_separator(painter, row, geometry.bounds);
    painter->restore();
    return;
  }
  painter->setClipRect(QRect(geometry.bounds.topLeft(), QSize(GetColumnWidth(0), geometry.bounds.height())));
  draw_row_images(painter, row, geometry, highlighted);
  painter->setPen(colors.text);
  draw_cell_text(painter, cell_text_rect(row, 0), GetItemText(row, 0), horizontal_alignment(0));
  draw_sub_items(painter, row, geometry.bounds, highlight);

  if (current_row() == row && hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.initFrom(this);
    focus.rect = highlight;
    focus.backgroundColor = colors.fill.value_or(palette().color(QPalette::Base));
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
  }
  painter->restore();
}

// The first column too keeps the alignment its column was given (the system's own lists
// aligned it left whatever they were told).
Qt::Alignment TVisualListCtrl::horizontal_alignment(int column) const {
  const auto alignment = m_model->headerData(column, Qt::Horizontal, Qt::TextAlignmentRole).value<Qt::Alignment>();
  return alignment & Qt::AlignHorizontal_Mask;
}

bool TVisualListCtrl::is_highlighted(int row) const {
  return selectionModel()->isRowSelected(row, QModelIndex()) && (hasFocus() || (m_style & LVS_SHOWSELALWAYS));
}

QRect TVisualListCtrl::highlight_rect(const RowGeometry& geometry, int row, int offset) const {
  QRect rect = geometry.label;
  switch (m_highlight_type) {
  case HIGHLIGHT_NORMAL: {
    const int width = std::min(rect.width(), fontMetrics().horizontalAdvance(GetItemText(row, 0)) + offset);
    // Under the text, wherever the column's alignment puts it.
    const Qt::Alignment alignment = horizontal_alignment(0);
    if (alignment & Qt::AlignRight)
      rect.setLeft(rect.right() + 1 - width);
    else if (alignment & Qt::AlignHCenter)
      rect = QRect(rect.center().x() - width / 2, rect.top(), width, rect.height());
    else
      rect.setWidth(width);
    break;
  }
  case HIGHLIGHT_ALLCOLUMNS:
    rect = geometry.bounds;
    rect.setLeft(geometry.label.left());
    break;
  case HIGHLIGHT_ROW:
    rect = geometry.bounds;
    rect.setLeft(geometry.label.left());
    rect.setRight(viewport()->rect().right());
    break;
  }
  return rect;
}

TVisualListCtrl::RowColors TVisualListCtrl::row_colors(int row, bool highlighted) const {
  const QPalette& colors = palette();
  RowColors result{std::nullopt, colors.color(QPalette::Text)};
  if (highlighted) {
    if (!IsSeparator(row)) {
      result.fill = colors.color(QPalette::Highlight);
      result.text = colors.color(QPalette::HighlightedText);
    }
    return result;
  }
  const auto at = [row](const std::vector<COLORREF>& list) -> std::optional<QColor> {
    if (row < static_cast<int>(list.size()))
      return zov::gui::to_qcolor(list[row]);
    return std::nullopt;
  };
  const QColor window = colors.color(QPalette::Base);
  switch (m_text_coloring) {
  case COLORING_TEXT:
    result.fill = window;
    result.text = at(m_text_colors).value_or(result.text);
    break;
  case COLORING_BACKGROUND:
    result.fill = at(m_bg_colors);
    break;
  case COLORING_BOTH:
    result.fill = at(m_bg_colors);
    result.text = at(m_text_colors).value_or(result.text);
    break;
  default:
    result.fill = window;
    if (m_foreground_color != 0)
      result.text = zov::gui::to_qcolor(m_foreground_color);
    break;
  }
  return result;
}

// Etched lines across the whole width: one grey line over a black one, or two such pairs.
void TVisualListCtrl::draw_separator(QPainter* painter, int row, const QRect& bounds) const {
  painter->setClipping(false);
  const int y = bounds.top() + bounds.height() / 2;
  const int right = viewport()->rect().right();
  if (GetItemText(row, 0) == QLatin1String(TVisualListModel::single_separator_text)) {
    draw_horizontal_line(painter, y + 1, right, etch_black);
    draw_horizontal_line(painter, y, right, grid_grey);
    return;
  }
  draw_horizontal_line(painter, y + 2, right, etch_black);
  draw_horizontal_line(painter, y - 1, right, etch_black);
  draw_horizontal_line(painter, y + 1, right, grid_grey);
  draw_horizontal_line(painter, y - 2, right, grid_grey);
}

void TVisualListCtrl::draw_row_images(QPainter* painter, int row, const RowGeometry& geometry, bool highlighted) const {
  const unsigned state_image = m_model->state_image(row);
  if (m_has_state_images && (state_image == 1 || state_image == 2)) {
    QStyleOptionViewItem check;
    check.initFrom(this);
    check.rect = QRect(geometry.bounds.topLeft(), QSize(state_image_width(), geometry.bounds.height()));
    check.state |= state_image == 2 ? QStyle::State_On : QStyle::State_Off;
    style()->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &check, painter, this);
  }
  const int image = m_model->image(row);
  if (const QList<QIcon>& images = m_model->images(); image >= 0 && image < images.size()) {
    painter->setOpacity(highlighted ? 0.5 : 1.0);
    images[image].paint(painter, QRect(geometry.icon.topLeft(), QSize(small_icon_size, small_icon_size)));
    painter->setOpacity(1.0);
  }
}

void TVisualListCtrl::draw_sub_items(QPainter* painter, int row, QRect bounds, const QRect& highlight) const {
  const QColor window = palette().color(QPalette::Base);
  if (m_highlight_type == HIGHLIGHT_NORMAL)
    painter->setPen(palette().color(QPalette::Text));
  bounds.setRight(std::max(bounds.right(), highlight.right()));
  painter->setClipRect(bounds);

  int left = bounds.left() + GetColumnWidth(0);
  for (int column = 1; column < GetColumnCount(); ++column) {
    const QRect cell(left, bounds.top(), GetColumnWidth(column), bounds.height());
    left += cell.width();
    if (m_highlight_type == HIGHLIGHT_NORMAL)
      painter->fillRect(cell, window);
    const QString text = GetItemText(row, column);
    if (text.isEmpty())
      continue;
    draw_cell_text(painter, cell_text_rect(row, column), text, horizontal_alignment(column));
  }
}

void TVisualListCtrl::paintEvent(QPaintEvent* event) {
  QTreeView::paintEvent(event);
  if (!m_vertical_grid && !m_horizontal_grid)
    return;
  QPainter painter(viewport());
  draw_grid(&painter);
}

void TVisualListCtrl::draw_grid(QPainter* painter) const {
  const QRect client = viewport()->rect();
  painter->setPen(QPen(grid_grey, 1, Qt::SolidLine));
  if (m_vertical_grid) {
    int x = -horizontalOffset();
    for (int column = 0; column < GetColumnCount() && x <= client.right(); ++column) {
      x += GetColumnWidth(column);
      painter->drawLine(x - 1, 0, x - 1, client.bottom());
    }
  }
  if (m_horizontal_grid && GetItemCount() > 0) {
    // On each row's last pixel, which the row height keeps free of text: the marks of capitals
    // (the dots of a capital umlaut) stand below the row's first pixel.
    const int height = row_geometry(0).bounds.height();
    const int shown = std::min(GetItemCount() - GetTopIndex(), GetCountPerPage());
    for (int j = 1; j <= shown; ++j)
      painter->drawLine(0, j * height - 1, client.right(), j * height - 1);
  }
}
