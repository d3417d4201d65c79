#pragma once
// c_print_job: the base of the plug-in's printouts. print() runs the whole job: the print
// dialog, the file choice when the user prints to a file (PDF), the pages with a progress
// dialog whose Cancel is checked between pages, and the virtual steps around every page that
// a printout overrides. While pages are sent the main window is disabled. A printout that is
// cancelled or fails leaves nothing: a file is written beside its target and put in place
// only when every page is done.

#include "platform/gui/printing.h"

#include <memory>
#include <optional>
#include <string>

class QPagedPaintDevice;
class QPainter;
class QPrinter;
class c_dlg_print_progress;

namespace zov::gui {
class Canvas;
}

class c_print_job {
public:
  c_print_job();
  virtual ~c_print_job();
  c_print_job(const c_print_job&) = delete;
  c_print_job& operator=(const c_print_job&) = delete;

  /// Runs the printout; everything the user sees happens in here.
  void print();

  /// The name of the printer's document (empty unless set).
  void set_document_name(std::string name) { m_document_name = std::move(name); }

  /// Before the print dialog. Answers true for a preview, else shows the print dialog.
  virtual bool prepare_printing(zov::gui::PrintInfo& info, bool preview);
  /// Once the document has begun, before the first page; info.max_page is the page count
  /// from here on. Clearing info.continue_printing refuses the printout: nothing is printed.
  virtual void begin_printing(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info);
  /// Once after the last page, also after a cancelled or failed printout.
  virtual void end_printing(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info);
  /// Draws page info.current_page within info.draw_rect.
  virtual void print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info);
  /// Before each page: goes on while the page count is known or it is the first page.
  virtual void prepare_dc(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info);

protected:
  /// Shows the print dialog for info's pages and takes the user's choice of printer and
  /// pages; false when the user cancels or no printer can be used.
  bool do_prepare_printing(zov::gui::PrintInfo& info);

private:
  // Sends the pages into the begun document; false when a page failed or the user cancelled.
  bool print_pages(zov::gui::Canvas& canvas, QPainter& painter, QPagedPaintDevice& device,
                   zov::gui::PrintInfo& info, c_dlg_print_progress& progress);
  // Begins the document (into a file beside file when given), prints it and ends it;
  // false when the document could not begin, with the system's reason in file_error when
  // the file was the cause (else 0).
  bool run_document(zov::gui::PrintInfo& info, const std::optional<std::string>& file,
                    c_dlg_print_progress& progress, int& file_error);

  std::string m_document_name;
  std::unique_ptr<QPrinter> m_printer; // the user's choice, for one run of print()
};
