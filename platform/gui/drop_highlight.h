#pragma once
// The drop-highlight mark of a tree: one item drawn as the selection is drawn, in the active
// highlight colour, whether it is selected or not and whether the tree has the focus or not.
// While an item carries the mark, no other item is drawn selected, so exactly one item stands
// out; the selection itself stays as it was and shows again once the mark is taken away. The
// tree's owner sets the mark (a click on an item, a drag passing over it) and takes it away.
//
// The mark draws through the view's item delegate, which it becomes; the highlight covers the
// item, never a tree's branch area left of it.

#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

class QAbstractItemView;

namespace zov::gui {

class DropHighlight : public QStyledItemDelegate {
  Q_OBJECT

public:
  /// Becomes view's item delegate; view owns it.
  explicit DropHighlight(QAbstractItemView& view);

  /// Puts the mark on item (an invalid index takes it away).
  void mark(const QModelIndex& item);
  void clear() { mark({}); }
  /// The item with the mark; invalid when none has it.
  QModelIndex marked() const { return m_marked; }

protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override;

private:
  QAbstractItemView& m_view;
  QPersistentModelIndex m_marked;
};

} // namespace zov::gui
