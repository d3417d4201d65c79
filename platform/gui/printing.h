#pragma once
// Printing through the canvas: a Printable draws its pages on a Canvas in device units of the
// printer; the layer runs it on a printer chosen in the print dialog, or into a PDF file
// ("print to file").

#include "platform/gui/gdi_types.h"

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

/// Prints job into the PDF file path (A4). false when the file cannot be written. A PDF, here
/// or chosen in the dialog, is written beside and replaces the file whole once complete.
bool print_to_pdf(Printable& job, const std::string& path);

/// Shows the print dialog (dialog_ids::Print, modal to parent) and prints job where the user
/// chose: a printer, or a PDF file. false when cancelled or nothing could be printed. printer
/// keeps the settings of an earlier set-up; without it the run starts from the defaults.
bool print_with_dialog(Printable& job, QWidget* parent, QPrinter* printer = nullptr);

/// Shows job's pages on printer's page in the print preview (dialog_ids::PrintPreview, modal to
/// parent), from which the user may print them.
void print_preview(Printable& job, QWidget* parent, QPrinter& printer);

} // namespace zov::gui
