#pragma once
// c_print_page: the printout of a report list as a ruled table. Every page has a header band
// (free text at the left, "Seite p von m" at the right), a grey band of column titles, one
// framed line per list row (separator rows shaded) and a footer (its text, with the date and
// time of the print clock when asked for). The columns keep the proportions of the list's
// columns and fill the printable width. One object per printout: construct, configure,
// print().
//
// A list whose columns all have width 0, and a page on which no row fits below the header
// and the column titles, are refused with a message; nothing is printed then.

#include "platform/gui/gdi_types.h"
#include "plugin/core/c_print_settings.h"
#include "plugin/dialogs/c_print_job.h"
#include "plugin/dialogs/list_columns.h"

#include <string>
#include <vector>

class TVisualListCtrl;

class c_print_page : public c_print_job, public c_print_page_layout {
public:
  c_print_page();

  /// The list to print (borrowed; it must outlive print()).
  void set_list(const TVisualListCtrl* list) { m_list = list; }
  void set_header_text(const std::string& text) override { m_header_text = text; }
  /// with_time: a line with the date and time follows the text on every page.
  void set_footer_text(const std::string& text, int with_time) override;
  void set_header_font(const std::string& name, int size) override { m_header_font = {name, size}; }
  void set_text_font(const std::string& name, int size) override { m_text_font = {name, size}; }
  void set_footer_font(const std::string& name, int size) override { m_footer_font = {name, size}; }

  /// Takes the list's columns and rows; false (before any dialog) without rows or columns,
  /// or when every column has width 0.
  bool prepare_printing(zov::gui::PrintInfo& info, bool preview) override;
  /// Lays the table out on the page and sets the page count.
  void begin_printing(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) override;
  void print_page(zov::gui::Canvas& canvas, zov::gui::PrintInfo& info) override;

  /// Rows of the list on one page, once laid out.
  int rows_per_page() const { return m_rows_per_page; }

private:
  struct font_choice {
    std::string name;
    int size = 0; // points
  };

  zov::gui::LogFont device_font(const zov::gui::Canvas& canvas, const font_choice& choice) const;
  // The page within the margins.
  zov::gui::Rect apply_margins(const zov::gui::Canvas& canvas, const zov::gui::Rect& draw_rect) const;
  // The heights of the bands; draw false only measures.
  int draw_header(zov::gui::Canvas& canvas, const zov::gui::Rect& page, int page_number, int page_count, bool draw);
  void draw_column_heads(zov::gui::Canvas& canvas, const zov::gui::Rect& page);
  void draw_rows(zov::gui::Canvas& canvas, const zov::gui::Rect& page, int page_number);
  void draw_footer(zov::gui::Canvas& canvas, const zov::gui::Rect& draw_rect);
  int measure_footer(zov::gui::Canvas& canvas, const zov::gui::Rect& page);
  zov::gui::Rect cell_rect(const zov::gui::Rect& page, int column, int top) const;

  const TVisualListCtrl* m_list = nullptr;
  std::string m_header_text;
  std::string m_footer_text;
  bool m_footer_time = false;
  std::string m_composed_footer;
  std::string m_page_number_format;
  int m_margin_left = 10; // millimetres
  int m_margin_top = 10;
  int m_margin_right = 10;
  int m_margin_bottom = 10;
  font_choice m_text_font{"Arial", 8};
  font_choice m_header_font{"Arial", 12};
  font_choice m_footer_font{"Times New Roman", 6};
  zov::gui::LogFont m_text_log_font;
  zov::gui::LogFont m_header_log_font;
  zov::gui::LogFont m_footer_log_font;
  int m_row_height = 0;
  std::vector<list_column> m_columns;
  std::vector<int> m_edges; // column count + 1 edges, from 0
  int m_row_count = 0;
  int m_rows_per_page = 1;
  int m_footer_height = 0;
};
