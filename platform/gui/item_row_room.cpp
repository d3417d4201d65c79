#include "platform/gui/item_row_room.h"

#include "platform/gui/text_line_room.h"

#include <QApplication>
#include <QFontMetrics>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

#include <algorithm>

namespace zov::gui {

namespace {

class item_row_room final : public QProxyStyle {
public:
  using QProxyStyle::QProxyStyle;

  QSize sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& contents,
                         const QWidget* widget) const override {
    QSize size = QProxyStyle::sizeFromContents(type, option, contents, widget);
    if (type == CT_ItemViewItem || type == CT_HeaderSection)
      size.setHeight(std::max(size.height(), centred_line_height_with_marks(option->fontMetrics)));
    return size;
  }

  // A table's rows take the vertical header's default section size: a line with its marks, and
  // the grid line the table draws on each row's last pixel.
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    if (metric != PM_HeaderDefaultSectionSizeVertical)
      return base;
    const QFontMetrics metrics = widget ? widget->fontMetrics() : QFontMetrics(QApplication::font());
    return std::max(base, centred_line_height_with_marks(metrics) + 1);
  }
};

} // namespace

QStyle* make_item_row_room_style(QStyle* base) { return new item_row_room(base); }

void give_item_rows_room() { QApplication::setStyle(make_item_row_room_style(QApplication::style())); }

} // namespace zov::gui
