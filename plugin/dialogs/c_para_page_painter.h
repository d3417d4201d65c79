#pragma once
// c_para_page_painter: draws one page of the parameter-list printout (a c_print_sheet) on a
// printer's canvas: the header band (the printer header text, the sheet's title, "Seite p von
// m"), the grey column titles, the framed rows (a "---" cell shaded) and the footer (title,
// subtitle, the software's line, date and time). Header text and fonts come from the printer
// preferences, read afresh for every page. The columns keep the proportions of the sheet's
// widths and fill the page between the margins; the rows never reach into the footer.

#include "platform/gui/gdi_types.h"
#include "plugin/core/c_print_settings.h"
#include "plugin/dialogs/print_drawing.h"

#include <string>

struct c_print_sheet;

namespace zov::gui {
class Canvas;
}

class c_para_page_painter final : private c_print_page_layout {
public:
  /// Reads the printer preferences and the page-number text and makes the page's fonts for
  /// canvas.
  void setup_page(zov::gui::Canvas& canvas);
  /// Draws sheet as page p of m into draw_rect (the printable page). A sheet whose columns all
  /// have width 0 gets its header and footer but no table.
  void draw_page(zov::gui::Canvas& canvas, const zov::gui::Rect& draw_rect, const c_print_sheet& sheet, int p, int m);
  /// How many rows of sheet fit on a page of draw_rect below its header and column titles and
  /// above its footer (at least 1). setup_page first.
  int rows_that_fit(zov::gui::Canvas& canvas, const zov::gui::Rect& draw_rect, const c_print_sheet& sheet);

private:
  struct font_choice {
    std::string name;
    int size = 0;
  };
  // The print settings, as print_footer_text_old hands them over.
  void set_header_text(const std::string& text) override { m_header_text = text; }
  void set_header_font(const std::string& name, int size) override { m_header_font = {name, size}; }
  void set_text_font(const std::string& name, int size) override { m_text_font = {name, size}; }
  void set_footer_font(const std::string& name, int size) override { m_footer_font = {name, size}; }
  void set_footer_text(const std::string& text, int) override { m_footer_text = text; }

  // The table's area: the page less the header band and the footer band; its top is where the
  // column titles begin.
  zov::gui::Rect table_area(zov::gui::Canvas& canvas, const zov::gui::Rect& draw_rect, const c_print_sheet& sheet,
                            int p, int m, bool draw);
  int footer_height(zov::gui::Canvas& canvas, const zov::gui::Rect& page);
  void draw_rows(zov::gui::Canvas& canvas, const zov::gui::Rect& area, const std::vector<int>& edges,
                 const c_print_sheet& sheet);
  void draw_footer(zov::gui::Canvas& canvas, const zov::gui::Rect& draw_rect, const c_print_sheet& sheet, int height);

  print_drawing::margins m_margins;
  std::string m_page_number_format;
  std::string m_header_text;
  std::string m_footer_text;
  font_choice m_header_font;
  font_choice m_text_font;
  font_choice m_footer_font;
  zov::gui::LogFont m_header_log_font;
  zov::gui::LogFont m_text_log_font;
  zov::gui::LogFont m_footer_log_font;
  int m_line_height = 0;
};
