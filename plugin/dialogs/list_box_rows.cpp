#include "plugin/dialogs/list_box_rows.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

// The letters whose marks reach highest.
const QString marked_capitals = QStringLiteral("ÄÖÜÅÉÂ");

class full_height_rows final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    // The text line is centred in the row: what the letters reach above the ascent is needed
    // above and below the line, and one pixel more each side.
    const int above_ascent = std::max(0, -metrics.tightBoundingRect(marked_capitals).top() - metrics.ascent());
    size.setHeight(std::max(size.height(), metrics.height() + 2 * above_ascent + 2));
    return size;
  }
};

} // namespace

void use_full_height_rows(QAbstractItemView& list) { list.setItemDelegate(new full_height_rows(&list)); }
