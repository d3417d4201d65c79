#include "platform/gui/printing.h"

#include "platform/core/atomic_file.h"
#include "platform/core/ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/painter_canvas.h"
#include "platform/gui/qt_convert.h"
#include "platform/text/paths.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace zov::gui {

namespace {

// The printable part of printer's page in device units, from (0, 0).
Rect printable_page(const QPrinter& printer) {
  const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
  return to_rect(page.translated(-page.topLeft()));
}

// Qt's print dialog sets its own size before it shows and can come up at the screen's corner,
// its title bar off the screen under a window manager: it goes centred over its owner's window,
// whole on the owner's screen, its frame taken as wide as the owner's (a window not yet shown
// is placed by its inside, the frame the window manager adds around it).
void place_over_owner(QDialog& dialog) {
  QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  QScreen* screen = owner ? owner->screen() : dialog.screen();
  if (!screen)
    return;
  dialog.adjustSize();
  const QRect inside = owner ? owner->geometry() : QRect();
  const QRect outside = owner ? owner->frameGeometry() : QRect();
  const QMargins frame_margins(inside.left() - outside.left(), inside.top() - outside.top(),
                               outside.right() - inside.right(), outside.bottom() - inside.bottom());
  const QRect area = screen->availableGeometry();
  QRect frame(QPoint(), (dialog.size().grownBy(frame_margins)).boundedTo(area.size()));
  frame.moveCenter(owner ? owner->frameGeometry().center() : area.center());
  frame.moveLeft(std::clamp(frame.left(), area.left(), area.right() + 1 - frame.width()));
  frame.moveTop(std::clamp(frame.top(), area.top(), area.bottom() + 1 - frame.height()));
  dialog.move(frame.topLeft() + QPoint(frame_margins.left(), frame_margins.top()));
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

bool run_pages_to_printer(Printable& job, QPrinter& printer, PrintInfo& info) {
  PdfReplacement pdf(printer);
  if (!pdf.ready())
    return false;
  const bool printed = run_pages(job, printer, info);
  return pdf.finish(printed) && printed;
}

} // namespace

PdfReplacement::PdfReplacement(QPrinter& printer) : m_printer(printer) {
  if (printer.outputFormat() != QPrinter::PdfFormat || printer.outputFileName().isEmpty())
    return;
  m_target = to_utf8(printer.outputFileName());
  m_pages = create_beside(m_target);
  if (m_pages) // by a name that leads to the hidden file itself, wherever its folder is by then
    printer.setOutputFileName(to_qstring(m_pages.reopening_name()));
  else
    m_error = errno;
}

PdfReplacement::~PdfReplacement() {
  if (m_target.empty())
    return;
  finish(false);
  m_printer.setOutputFileName(to_qstring(m_target));
}

bool PdfReplacement::finish(bool complete) {
  if (!m_pages)
    return true;
  if (complete) {
    m_error = m_pages.put_in_place();
    return m_error == 0;
  }
  m_pages.discard();
  return true;
}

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

bool settle_output_file(QPrinter& printer) {
  const std::string named = to_utf8(printer.outputFileName());
  if (printer.outputFormat() != QPrinter::PdfFormat || !names_a_pattern(named))
    return true;
  const std::filesystem::path typed(named);
  FileChoice choice;
  choice.folder = typed.parent_path().string();
  choice.file_name = typed.filename().string();
  choice.default_ext = "pdf";
  const std::optional<std::string> chosen = ui_port().choose_save_file(choice);
  if (chosen)
    printer.setOutputFileName(to_qstring(*chosen));
  return chosen.has_value();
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
  place_over_owner(dialog);
  if (run_modal(dialog, dialog_ids::Print) != QDialog::Accepted || !settle_output_file(printer))
    return false;
  info.draw_rect = printable_page(printer);
  if (!job.printer_chosen(info))
    return false;
  info.from_page = printer.fromPage() > 0 ? printer.fromPage() : info.min_page;
  info.to_page = printer.toPage() > 0 ? printer.toPage() : info.max_page;
  return run_pages_to_printer(job, printer, info);
}

// The print dialog without the choices of one printout (pages, copies), its Print button
// named OK: what the user chooses is the printer and its properties.
bool printer_setup(QPrinter& printer, QWidget* parent) {
  QPrintDialog dialog(&printer, parent);
  dialog.setObjectName(QStringLiteral("print_setup"));
  dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize);
  if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
    if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
      ok->setText(QCoreApplication::translate("QPlatformTheme", "OK"));
  place_over_owner(dialog);
  return run_modal(dialog, dialog_ids::PrintSetup) == QDialog::Accepted;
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
