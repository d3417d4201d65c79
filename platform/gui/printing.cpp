#include "platform/gui/printing.h"

#include "platform/core/atomic_file.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/painter_canvas.h"
#include "platform/gui/qt_convert.h"

#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cstdio>
#include <unistd.h>

namespace zov::gui {

namespace {

// The printable part of printer's page in device units, from (0, 0).
Rect printable_page(const QPrinter& printer) {
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  return to_rect(page.translated(-page.topLeft()));
}

// Runs the pages of job on printer; the page range is already in info.
bool run_pages(Printable& job, QPrinter& printer, PrintInfo& info) {
  QPainter painter;
  if (!painter.begin(&printer))
    return false;
  PainterCanvas canvas(painter);
  info.draw_rect = printable_page(printer);
  job.begin_printing(canvas, info);
  const int last = std::min(info.to_page, info.max_page);
  for (int page = info.from_page; page <= last && info.continue_printing; ++page) {
    if (page > info.from_page)
      printer.newPage();
    info.current_page = page;
    job.print_page(canvas, info);
  }
  job.end_printing(canvas, info);
  return painter.end();
}

// A PDF is printed into a hidden file beside the one named, which then replaces it whole: a
// run that fails or is killed leaves the old file (or none), never a torn one.
bool run_pages_to_printer(Printable& job, QPrinter& printer, PrintInfo& info) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
    return run_pages(job, printer, info);
  const QString named = printer.outputFileName();
  const std::string target = to_utf8(named);
  std::string temporary;
  std::FILE* file = create_beside(target, temporary);
  if (!file)
    return false;
  printer.setOutputFileName(to_qstring(temporary));
  const bool printed = run_pages(job, printer, info);
  printer.setOutputFileName(named);
  if (!printed) {
    ::unlink(temporary.c_str());
    std::fclose(file);
    return false;
  }
  return put_in_place(file, temporary, target) == 0;
}

} // namespace

bool print_to_pdf(Printable& job, const std::string& path) {
  PrintInfo info;
  if (!job.prepare_printing(info))
    return false;
  info.from_page = info.min_page;
  info.to_page = info.max_page;
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setOutputFileName(to_qstring(path));
  return run_pages_to_printer(job, printer, info);
}

bool print_with_dialog(Printable& job, QWidget* parent, QPrinter* chosen) {
  PrintInfo info;
  if (!job.prepare_printing(info))
    return false;
  QPrinter fresh(QPrinter::HighResolution);
  QPrinter& printer = chosen ? *chosen : fresh;
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("print_dialog"));
  dialog.setMinMax(info.min_page, std::max(info.min_page, info.max_page));
  if (run_modal(dialog, dialog_ids::Print) != QDialog::Accepted)
    return false;
  info.draw_rect = printable_page(printer);
  if (!job.printer_chosen(info))
    return false;
  info.from_page = printer.fromPage() > 0 ? printer.fromPage() : info.min_page;
  info.to_page = printer.toPage() > 0 ? printer.toPage() : info.max_page;
  return run_pages_to_printer(job, printer, info);
}

void print_preview(Printable& job, QWidget* parent, QPrinter& printer) {
  QPrintPreviewDialog preview(&printer, parent);
  preview.setObjectName(QStringLiteral("print_preview"));
  QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&job](QPrinter* shown) {
    PrintInfo info;
    if (!job.prepare_printing(info))
      return;
    info.from_page = info.min_page;
    info.to_page = info.max_page;
    run_pages(job, *shown, info);
  });
  run_modal(preview, dialog_ids::PrintPreview);
}

} // namespace zov::gui
