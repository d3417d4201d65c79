/*
 * Wraps the rows of a QListView with a delegate that measures and draws through one shared layout
 * function. A row's size comes from laying its text out without a painter; painting then repeats
 * that layout with the same font and margins. If the two differed, lines would be cut off or leave
 * gaps.
 */
#include "dispatcher/ui/wrapped_rows.h"

#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTextLayout>

#include <cmath>

namespace dispatcher::ui {
namespace {

class wrapped_rows final : public QStyledItemDelegate {
public:
  explicit wrapped_rows(QListView& list) : QStyledItemDelegate(&list), m_list(list) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const int width = m_list.viewport()->width();
    const qreal height = lay_out(item.text, item.font, width - 2 * text_margin(), {}).height;
    // Rounding up keeps the last line whole: a height of 30.2 with margins of 1 gives 31 + 2 = 33.
    return {width, int(std::ceil(height)) + 2 * vertical_margin()};
  }

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const QString text = item.text;
    item.text.clear(); // the style draws the row's background, selection and focus; the text is drawn here
    m_list.style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, &m_list);
    const bool selected = item.state & QStyle::State_Selected;
    painter->save();
    painter->setPen(item.palette.color(item.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled,
                                       selected ? QPalette::HighlightedText : QPalette::Text));
    const QRect room = item.rect.adjusted(text_margin(), vertical_margin(), -text_margin(), -vertical_margin());
    lay_out(text, item.font, room.width(), painter, room.topLeft());
    painter->restore();
  }

private:
  struct laid_out {
    qreal height = 0;
  };

  // Lays text out in lines of width, drawing them at origin when a painter is given.
  static laid_out lay_out(QString text, const QFont& font, int width, QPainter* painter, QPointF origin = {}) {
    // QTextLayout does not start a new line at '\n', but it does at a line separator.
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    laid_out result;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // In a very narrow list the margins can eat up the whole width; the lower limit of 1 keeps
      // it positive.
      line.setLineWidth(std::max(1, width));
      line.setPosition({0, result.height});
      result.height += line.height();
    }
    layout.endLayout();
    if (painter)
      layout.draw(painter, origin);
    return result;
  }

  int text_margin() const { return m_list.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &m_list) + 1; }
  int vertical_margin() const { return m_list.style()->pixelMetric(QStyle::PM_FocusFrameVMargin, nullptr, &m_list); }

  QListView& m_list;
};

} // namespace

void use_wrapped_rows(QListView& list) {
  list.setWordWrap(true); // a list view that wraps lays its rows out again when its width changes
  list.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // setItemDelegate does not take ownership; the delegate is a child of the list and is deleted
  // with it.
  list.setItemDelegate(new wrapped_rows(list));
}

} // namespace dispatcher::ui
