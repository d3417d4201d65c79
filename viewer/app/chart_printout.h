#pragma once
// The chart as a print job: pages from the chart painter's pagination, drawn on the printer's
// canvas. A job with a "Print pages" dialog paginates once the printer is chosen and lets the
// user set the page breaks before the job starts.

#include "platform/gui/printing.h"

class QWidget;

namespace viewer {

class chart_painter;

// The "Print pages" dialog's id for scripted modal runs (its template number).
inline constexpr int print_pages_dialog_id = 136;

class chart_printout final : public zov::gui::Printable {
public:
  /// pages_parent: the "Print pages" dialog is shown modal to it once the printer is chosen
  /// (printer_chosen; the print preview asks before it opens); null: no dialog, the pages are
  /// counted before the print dialog.
  explicit chart_printout(chart_painter& chart, QWidget* pages_parent = nullptr)
      : m_chart(chart), m_pages_parent(pages_parent) {}

  bool prepare_printing(zov::gui::PrintInfo& info) override;
  bool printer_chosen(zov::gui::PrintInfo& info) override;
  void begin_printing(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) override;
  void print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) override;

private:
  /// Paginates on the page of info.draw_rect (an A4 page when it is empty) at the printer's
  /// resolution: no pages, no print.
  bool paginate(zov::gui::PrintInfo& info);

  chart_painter& m_chart;
  QWidget* m_pages_parent;
};

} // namespace viewer
