#include "plugin/dialogs/list_box_rows.h"

#include "platform/gui/text_line_room.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

class full_height_rows final : public QStyledItemDelegate {
public:
  using QStyledItemDelegate::QStyledItemDelegate;

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const QFontMetrics metrics(option.font);
    // The text line is centred in the row: what the letters reach above the ascent is needed
    // above and below the line, and one pixel more each side.
    const int above_ascent = zov::gui::marks_above_ascent(metrics);
    size.setHeight(std::max(size.height(), metrics.height() + 2 * above_ascent + 2));
    return size;
  }
};

} // namespace

void use_full_height_rows(QAbstractItemView& list) { list.setItemDelegate(new full_height_rows(&list)); }
