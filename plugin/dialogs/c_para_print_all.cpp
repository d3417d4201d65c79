/*
 * Prepares a printout of many groups and then serves it page by page. begin collects the codes
 * from the tree and passes them to m_printer with a callback that tells how many rows of a sheet
 * fit; print_page only looks up a finished sheet and draws it. One painter serves both steps, so
 * it is set up anew for whichever canvas is in use.
 */
#include "plugin/dialogs/c_para_print_all.h"

#include "interfaces/c_dll_interface.h"
#include "platform/gui/painter_canvas.h"
#include "platform/gui/printing.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/ui_handles.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QTreeWidget>

#include <cmath>

namespace {

// An item without data in this role yields an invalid QVariant, whose toInt() is 0, so it counts
// as a folder.
int code_of(const QTreeWidgetItem& item) { return item.data(0, c_tree_item_code_role).toInt(); }

void collect_below(const QTreeWidgetItem& item, std::vector<int32_t>& codes) {
  for (int i = 0; i < item.childCount(); ++i) {
    const QTreeWidgetItem& child = *item.child(i);
    if (const int code = code_of(child))
      codes.push_back(code);
    else
      collect_below(child, codes);
  }
}

// How many rows of a sheet fit on the page the print dialog proposes first, measured on an
// image of the printer's resolution.
class page_measure {
public:
  page_measure() : m_image(1, 1, QImage::Format_RGB32) {
    const QPrinter printer(QPrinter::HighResolution);
    // QImage takes dots per metre, and an inch is 0.0254 m: 1200 dpi becomes 47244.
    const int dots_per_metre = static_cast<int>(std::lround(printer.resolution() / 0.0254));
    m_image.setDotsPerMeterX(dots_per_metre);
    m_image.setDotsPerMeterY(dots_per_metre);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    m_draw_rect = {0, 0, page.width(), page.height()};
    // Begun last, when the image already has the printer's resolution, since font sizes are
    // measured by it.
    m_painter.begin(&m_image);
  }

  std::size_t rows(c_para_page_painter& painter, const c_print_sheet& sheet) {
    zov::gui::PainterCanvas canvas(m_painter);
    painter.setup_page(canvas);
    return static_cast<std::size_t>(painter.rows_that_fit(canvas, m_draw_rect, sheet));
  }

private:
  // Declared before the painter so that it is destroyed after it; a QPainter must not outlive its
  // active paint device.
  QImage m_image;
  QPainter m_painter;
  zov::gui::Rect m_draw_rect;
};

} // namespace

std::vector<int32_t> collect_codes(const QTreeWidgetItem& item) {
  std::vector<int32_t> codes;
  collect_below(item, codes);
  return codes;
}

std::vector<int32_t> collect_codes(const QTreeWidget& tree) {
  const QTreeWidgetItem* selected = tree.currentItem();
  if (!selected)
    return {};
  if (const int code = code_of(*selected))
    return {code};
  return collect_codes(*selected);
}

uint16_t c_para_print_all::begin(zov::TreeHandle tree) {
  if (!tree)
    return 0;
  page_measure measure;
  // The callback borrows the local measure, so it must not be called after begin has returned.
  return m_printer.prepare(collect_codes(*zov::gui::tree_of(tree)),
                           [&](const c_print_sheet& sheet) { return measure.rows(m_painter, sheet); });
}

void c_para_print_all::print_page(zov::gui::Canvas* canvas, zov::gui::PrintInfo* info) {
  if (!canvas || !info)
    return;
  const c_print_sheet* sheet = m_printer.page(info->current_page);
  if (!sheet)
    return;
  m_painter.setup_page(*canvas);
  m_painter.draw_page(*canvas, info->draw_rect, *sheet, info->current_page, static_cast<int>(m_printer.sheets().size()));
}
