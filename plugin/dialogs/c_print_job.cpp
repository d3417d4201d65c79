#include "plugin/dialogs/c_print_job.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/busy_pump.h"
#include "platform/gui/main_window.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/painter_canvas.h"
#include "platform/gui/printing.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/qt_ui_port.h"
#include "platform/text/text_fill.h"
#include "plugin/dialogs/c_dlg_print_progress.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/print_texts.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace {

using zov::gui::PrintInfo;

// The page count of a document whose length is not known.
constexpr int UnknownPageCount = 0xFFFF;

// The main window takes no input while pages are sent, and takes it again however the
// printout ends.
class main_window_disabled {
public:
  main_window_disabled() : m_window(zov::gui::main_window()) {
    if (m_window)
      m_window->setEnabled(false);
  }
  ~main_window_disabled() {
    if (m_window)
      m_window->setEnabled(true);
  }
  main_window_disabled(const main_window_disabled&) = delete;
  main_window_disabled& operator=(const main_window_disabled&) = delete;

private:
  QPointer<QWidget> m_window;
};

// Where the pages go: the chosen printer, or a PDF file that replaces its target only when
// every page is done (a cancelled or failed printout leaves no part of a file).
class print_target {
public:
  print_target(QPrinter& printer, const std::optional<std::string>& file) : m_printer(printer), m_path(file) {
    if (!file)
      return;
    printer.setOutputFileName(zov::gui::to_qstring(*file));
    m_file.emplace(printer);
  }

  // The system's reason when the file could not be begun or kept, else 0.
  int error() const { return m_file ? m_file->error() : 0; }

  // Null when the file cannot be written.
  QPagedPaintDevice* device() {
    if (m_file && !m_file->ready())
      return nullptr;
    return &m_printer;
  }

  // After the painter has ended: keeps the pages when complete, else drops them. false when
  // complete pages could not be kept.
  bool finish(bool complete) {
    if (m_file)
      return m_file->finish(complete);
    if (!complete)
      m_printer.abort();
    return true;
  }

  const std::optional<std::string>& path() const { return m_path; }

private:
  QPrinter& m_printer;
  std::optional<std::string> m_path;
  std::optional<zov::gui::PdfReplacement> m_file;
};

// The pages to send: from `from`, moving by step, until end.
struct page_range {
  int from = 1;
  int step = 1;
  int end = 2;
  int count() const { return std::abs(end - from); }
};

// The chosen pages, each clamped into the document's pages; "to" at the unknown page count
// prints until the document ends.
page_range range_of(const PrintInfo& info) {
  const int last = std::max(info.min_page, info.max_page);
  const int to = std::clamp(info.to_page, info.min_page, last);
  page_range range;
  range.from = std::clamp(info.from_page, info.min_page, last);
  range.step = to < range.from ? -1 : 1;
  range.end = to == UnknownPageCount ? UnknownPageCount : to + range.step;
  return range;
}

zov::gui::Rect whole_page(const QPaintDevice& device) { return {0, 0, device.width(), device.height()}; }

// Lets the progress dialog take the user's input; false once the user cancelled or the
// application is quitting.
bool print_abort_proc() {
  if (!c_dlg_print_progress::user_abort()) {
    static const zov::gui::pump_clock clock = zov::gui::steady_pump_clock();
    zov::gui::pump_events(QEventLoop::AllEvents, clock);
    if (QCoreApplication::closingDown())
      return false;
  }
  return !c_dlg_print_progress::user_abort();
}

bool prints_to_file(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

// The file of a printout to a file: the one named in the print dialog, else the user's choice.
std::optional<std::string> choose_print_file(const QPrinter& printer) {
  if (!printer.outputFileName().isEmpty())
    return zov::gui::to_utf8(printer.outputFileName());
  zov::FileChoice choice;
  choice.default_ext = zov::load_string(plugin_ids::text::PrintFileExtension);
  choice.file_name = zov::load_string(plugin_ids::text::PrintFileName);
  choice.filter = zov::load_string(plugin_ids::text::PrintFileFilter);
  choice.title = zov::load_string(plugin_ids::text::PrintFileTitle);
  return zov::ui_port().choose_save_file(choice);
}

void show_progress(c_dlg_print_progress& progress, int done, int count) {
  progress.progress().setValue(done);
  const std::string text = zov::fill_placeholders(zov::load_string(plugin_ids::text::ProgressPage),
                                             {std::to_string(done + 1), std::to_string(count)});
  progress.set_text(text.c_str());
}

} // namespace

c_print_job::c_print_job() = default;
c_print_job::~c_print_job() = default;

void c_print_job::print() {
  PrintInfo info;
  if (!prepare_printing(info, false) || !m_printer)
    return;
  std::optional<std::string> file;
  if (prints_to_file(*m_printer) && !(file = choose_print_file(*m_printer))) {
    m_printer.reset();
    return;
  }
  m_printer->setDocName(zov::gui::to_qstring(m_document_name));
  bool started = false;
  int file_error = 0;
  {
    const main_window_disabled disabled;
    c_dlg_print_progress progress;
    started = run_document(info, file, progress, file_error);
  }
  m_printer.reset();
  if (!started)
    zov::message_box(zov::with_reason(zov::load_string(plugin_ids::text::PrintStartFailed), file_error), "",
                     zov::mb::Ok);
}

bool c_print_job::run_document(PrintInfo& info, const std::optional<std::string>& file,
                               c_dlg_print_progress& progress, int& file_error) {
  print_target target(*m_printer, file);
  QPagedPaintDevice* device = target.device();
  QPainter painter;
  if (!device || !painter.begin(device)) {
    file_error = target.error();
    return false;
  }
  zov::gui::PainterCanvas canvas(painter);
  info.draw_rect = whole_page(*device);
  begin_printing(canvas, info);
  const bool complete = info.continue_printing && print_pages(canvas, painter, *device, info, progress);
  end_printing(canvas, info);
  painter.end();
  if (!target.finish(complete))
    zov::message_box(
        zov::with_reason(zov::fill_placeholders(zov::load_string(plugin_ids::text::ExportFailed), {*target.path()}),
                         target.error()),
        "", zov::mb::Ok | zov::mb::IconError);
  return true;
}

bool c_print_job::print_pages(zov::gui::Canvas& canvas, QPainter& painter, QPagedPaintDevice& device, PrintInfo& info,
                              c_dlg_print_progress& progress) {
  const page_range range = range_of(info);
  progress.progress().setRange(0, range.count());
  int done = 0;
  for (int page = range.from; page != range.end; page += range.step, ++done) {
    show_progress(progress, done, range.count());
    info.current_page = page;
    prepare_dc(canvas, info);
    if (!info.continue_printing)
      break;
    info.draw_rect = whole_page(device);
    if (done > 0 && !device.newPage())
      return false;
    prepare_dc(canvas, info);
    painter.save();
    print_page(canvas, info);
    painter.restore();
    if (!print_abort_proc())
      return false;
  }
  return true;
}

bool c_print_job::prepare_printing(PrintInfo& info, bool preview) { return preview || do_prepare_printing(info); }

void c_print_job::begin_printing(zov::gui::Canvas&, PrintInfo&) {}
void c_print_job::end_printing(zov::gui::Canvas&, PrintInfo&) {}
void c_print_job::print_page(zov::gui::Canvas&, PrintInfo&) {}

void c_print_job::prepare_dc(zov::gui::Canvas&, PrintInfo& info) {
  info.continue_printing = info.max_page != UnknownPageCount || info.current_page == 1;
}

bool c_print_job::do_prepare_printing(PrintInfo& info) {
  info.max_page = std::max(info.max_page, info.min_page);
  info.from_page = info.min_page;
  info.to_page = info.max_page;
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  QPrintDialog dialog(printer.get(), zov::gui::dialog_parent());
  dialog.setObjectName(QStringLiteral("print_dialog"));
  dialog.setMinMax(info.min_page, info.max_page);
  if (zov::gui::run_modal(dialog, zov::gui::dialog_ids::Print) != QDialog::Accepted || !printer->isValid() ||
      !zov::gui::settle_output_file(*printer))
    return false;
  if (printer->printRange() == QPrinter::PageRange && printer->fromPage() > 0) {
    info.from_page = printer->fromPage();
    info.to_page = printer->toPage();
  }
  m_printer = std::move(printer);
  return true;
}
