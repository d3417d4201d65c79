#pragma once
// Printing through the canvas: a Printable draws its pages on a Canvas in device units of the
// printer; the layer runs it on a printer chosen in the print dialog, or into a PDF file
// ("print to file").

#include "platform/core/atomic_file.h"
#include "platform/gui/gdi_types.h"

#include <cstdio>
#include <string>

class QPrinter;
class QWidget;

namespace zov::gui {

class Canvas;

// The state of one print run, as the printing code sees it.
struct PrintInfo {
  int min_page = 1;
  int max_page = 0xFFFF; // the document's last page; the dialog offers min..max
  int from_page = 1;
  int to_page = 0xFFFF;
  int current_page = 1;
  bool continue_printing = true; // a page can end the run early
  Rect draw_rect;                // the printable page in device units
};

class Printable {
public:
  virtual ~Printable() = default;

  /// Before the print dialog: set info.max_page. false cancels the run.
  virtual bool prepare_printing(PrintInfo&) { return true; }
  /// After the print dialog, before the job starts (info.draw_rect is the chosen printer's
  /// page): false cancels the run.
  virtual bool printer_chosen(PrintInfo&) { return true; }
  /// Once before the first page.
  virtual void begin_printing(Canvas&, PrintInfo&) {}
  /// Draws page info.current_page within info.draw_rect.
  virtual void print_page(Canvas& canvas, PrintInfo& info) = 0;
  /// Once after the last page.
  virtual void end_printing(Canvas&, PrintInfo&) {}
};

/// The one way a PDF file is written: while it lives, a printer that prints into a named PDF
/// file prints into a hidden file beside it instead (platform/core/atomic_file.h), which
/// replaces the named file whole once the pages are complete; a run that fails, is cancelled
/// or is killed leaves the old file (or none), never a torn one. A printer that prints to no
/// named PDF file is left as it is.
class PdfReplacement {
public:
  explicit PdfReplacement(QPrinter& printer);
  /// Drops pages not yet put in place and names the target in the printer again.
  ~PdfReplacement();
  PdfReplacement(const PdfReplacement&) = delete;
  PdfReplacement& operator=(const PdfReplacement&) = delete;

  /// false when the hidden file cannot be made: nothing can be printed then.
  bool ready() const { return !m_target.empty() ? bool(m_pages) : true; }
  /// After the painter has ended: complete pages replace the target, others are dropped.
  /// false when complete pages could not be put in place.
  bool finish(bool complete);
  /// The system's reason (an errno value) when ready() or finish() answered false, else 0.
  int error() const { return m_error; }

private:
  QPrinter& m_printer;
  std::string m_target;    // empty: the printer prints to no named PDF file
  file_replacement m_pages; // the hidden file the pages go to
  int m_error = 0;
};

/// Prints job into the PDF file path (A4). false when the file cannot be written. A PDF, here
/// or chosen in the dialog, is written beside and replaces the file whole once complete.
bool print_to_pdf(Printable& job, const std::string& path);

/// After the print dialog: a printout to a file whose name holds a pattern ("*.pdf"), which
/// names no file, asks for the file in the save dialog with the pattern as its list's filter
/// and prints there. false when cancelled there.
bool settle_output_file(QPrinter& printer);

/// Shows the print dialog (dialog_ids::Print, modal to parent) and prints job where the user
/// chose: a printer, or a PDF file. false when cancelled or nothing could be printed. printer
/// keeps the settings of an earlier set-up; without it the run starts from the defaults.
bool print_with_dialog(Printable& job, QWidget* parent, QPrinter* printer = nullptr);

/// The printer set-up (dialog_ids::PrintSetup, modal to parent): the printer chosen, with its
/// paper and orientation among its properties, and answered by OK; nothing is printed, printer
/// keeps what was chosen for the next printout. false when cancelled.
bool printer_setup(QPrinter& printer, QWidget* parent);

/// Shows job's pages on printer's page in the print preview (dialog_ids::PrintPreview, modal to
/// parent), from which the user may print them.
void print_preview(Printable& job, QWidget* parent, QPrinter& printer);

} // namespace zov::gui
