/*
 * Shows a table in a modal list output dialog, with header and footer texts built around it. The
 * overloads differ in where the cells come from and in the closing title and header lines; they
 * meet in show_list_output, which takes the cells through a fill callback. Without a document
 * title no dialog is created.
 */
#include "plugin/dialogs/print_through_list_output.h"

#include "plugin/core/c_print_settings.h"
#include "plugin/dialogs/c_dlg_list_output.h"

#include <functional>

namespace {

// Shows the dialog that fill filled, titled title, its sheet closed by sheet_title, the
// header lines below the printer header text.
void show_list_output(const std::string& title, const std::string& sheet_title,
                      const std::function<void(c_dlg_list_output&)>& fill,
                      const std::vector<std::string>& header_lines = {}) {
  c_dlg_list_output dialog(nullptr);
  fill(dialog);
  std::string header;
  std::string footer;
  print_footer_text(sheet_title.c_str(), header, footer);
  // Runs after print_footer_text has written header, since it appends: "A" with the lines "B" and
  // "" gives "A\r\nB\r\n".
  for (const std::string& line : header_lines)
    header += "\r\n" + line;
  dialog.set_print_footer(footer, true);
  dialog.set_print_header(header);
  dialog.set_title(title);
  dialog.do_modal();
}

} // namespace

void print_through_list_output(const TVisualListCtrl& list, const std::optional<std::string>& document_title) {
  if (document_title)
    print_through_list_output(list, document_title, *document_title);
}

void print_through_list_output(const TVisualListCtrl& list, const std::optional<std::string>& document_title,
                               const std::string& sheet_title) {
  if (document_title)
    show_list_output(*document_title, sheet_title, [&](c_dlg_list_output& dialog) { dialog.copy_list(&list); });
}

void print_through_list_output(const TVisualListCtrl& list, const std::optional<std::string>& document_title,
                               const std::vector<std::string>& header_lines) {
  if (document_title)
    show_list_output(
        *document_title, *document_title, [&](c_dlg_list_output& dialog) { dialog.copy_list(&list); }, header_lines);
}

void print_through_list_output(const std::vector<std::string>& columns,
                               const std::vector<std::vector<std::string>>& rows,
                               const std::optional<std::string>& document_title) {
  if (!document_title)
    return;
  // Capturing by reference holds because show_list_output calls fill before it returns. The column
  // names go in before the rows that use them.
  show_list_output(*document_title, *document_title, [&](c_dlg_list_output& dialog) {
    dialog.set_column_names(columns);
    for (const auto& row : rows)
      dialog.set_row(row);
  });
}
