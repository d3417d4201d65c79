/*
 * Counts the chart's pages before the job starts, then lays them out again on the real canvas and
 * draws them one by one. Whether a dialog parent was given decides if the first count happens in
 * prepare_printing or in printer_chosen.
 */
#include "viewer/app/chart_printout.h"

#include "platform/gui/modal_script.h"
#include "platform/gui/painter_canvas.h"
#include "viewer/app/viewer_dialogs.h"
#include "viewer/chart/chart_painter.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>

namespace viewer {

bool chart_printout::paginate(zov::gui::PrintInfo& info) {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  const QRect a4 = printer.pageLayout().paintRectPixels(printer.resolution());
  const zov::gui::Size page = info.draw_rect.is_empty() ? zov::gui::Size{a4.width(), a4.height()}
                                                        : zov::gui::Size{info.draw_rect.width(), info.draw_rect.height()};
  // Text is measured as on the printer: an image of the printer's resolution.
  QImage probe(1, 1, QImage::Format_RGB32);
  // An inch is 0.0254 m, so 1200 dots per inch become 47244 dots per metre.
  const int dots_per_metre = static_cast<int>(printer.resolution() / 0.0254);
  probe.setDotsPerMeterX(dots_per_metre);
  probe.setDotsPerMeterY(dots_per_metre);
  QPainter painter(&probe);
  zov::gui::PainterCanvas canvas(painter);
  const int pages = m_chart.BeginPrinting(canvas, page);
  info.max_page = pages;
  return pages > 0;
}

bool chart_printout::prepare_printing(zov::gui::PrintInfo& info) {
  // With a dialog the count waits for printer_chosen, when the printer is known.
  return m_pages_parent ? true : paginate(info);
}

bool chart_printout::printer_chosen(zov::gui::PrintInfo& info) {
  if (!m_pages_parent)
    return true;
  if (!paginate(info))
    return false;
  CPrintPagesDlg choice(m_pages_parent);
  choice.chart = &m_chart;
  // Capturing info by reference works because the modal run ends within this call. New page breaks
  // can change max_page, so it is tested again after the dialog.
  choice.repaginate = [&] { paginate(info); };
  return zov::gui::run_modal(choice, print_pages_dialog_id) == QDialog::Accepted && info.max_page > 0;
}

void chart_printout::begin_printing(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) {
  // The earlier count came from a probe image; this one uses the job's own canvas and page size.
  const int pages = m_chart.BeginPrinting(canvas, {info.draw_rect.width(), info.draw_rect.height()});
  info.max_page = pages;
  info.continue_printing = pages > 0;
}

void chart_printout::print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) {
  m_chart.PrintPage(canvas, info.current_page);
}

} // namespace viewer
