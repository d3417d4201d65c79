#pragma once
// The chart as a print job: pages from the chart painter's pagination, drawn on the printer's
// canvas.

#include "platform/gui/printing.h"

namespace viewer {

class chart_painter;

class chart_printout final : public zov::gui::Printable {
public:
  explicit chart_printout(chart_painter& chart) : m_chart(chart) {}

  /// Paginates on an A4 page of the printer's resolution first: no pages, no print.
  bool prepare_printing(zov::gui::PrintInfo& info) override;
  void begin_printing(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) override;
  void print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) override;

private:
  chart_painter& m_chart;
};

} // namespace viewer
