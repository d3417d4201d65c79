#include "platform/gui/drop_highlight.h"

#include <QAbstractItemView>

namespace zov::gui {

DropHighlight::DropHighlight(QAbstractItemView& view) : QStyledItemDelegate(&view), m_view(view) {
  view.setItemDelegate(this);
  // The highlight stays on the item: a style that drew the selection across a tree's branch
  // area as well would draw it left of the selected item while the mark stands elsewhere.
  view.setStyleSheet(view.styleSheet() + QStringLiteral("show-decoration-selected: 0;"));
}

void DropHighlight::mark(const QModelIndex& item) {
  if (item == QModelIndex(m_marked))
    return;
  m_marked = item;
  m_view.viewport()->update(); // the selected items give way to the mark, or show again
}

void DropHighlight::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
  QStyledItemDelegate::initStyleOption(option, index);
  if (!m_marked.isValid())
    return;
  if (index.row() == m_marked.row() && index.parent() == m_marked.parent())
    option->state |= QStyle::State_Selected | QStyle::State_Active;
  else
    option->state &= ~QStyle::State_Selected;
}

} // namespace zov::gui
