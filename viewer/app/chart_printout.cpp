#include "viewer/app/chart_printout.h"

#include "platform/gui/painter_canvas.h"
#include "viewer/chart/chart_painter.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace viewer {

bool chart_printout::prepare_printing(zov::gui::PrintInfo& info) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  // Text is measured as on the printer: an image of the printer's resolution.
  QImage probe(1, 1, QImage::Format_RGB32);
  const int dots_per_metre = static_cast<int>(printer.resolution() / 0.0254);
  probe.setDotsPerMeterX(dots_per_metre);
  probe.setDotsPerMeterY(dots_per_metre);
  QPainter painter(&probe);
  zov::gui::PainterCanvas canvas(painter);
  const int pages = m_chart.BeginPrinting(canvas, {page.width(), page.height()});
  info.max_page = pages;
  return pages > 0;
}

void chart_printout::begin_printing(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) {
  const int pages = m_chart.BeginPrinting(canvas, {info.draw_rect.width(), info.draw_rect.height()});
  info.max_page = pages;
  info.continue_printing = pages > 0;
}

void chart_printout::print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) {
  m_chart.PrintPage(canvas, info.current_page);
}

} // namespace viewer
