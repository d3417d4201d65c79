#pragma once
// How a view prints: its table in the list output dialog, headed by the printer header
// preference, closed by the document's title, the program's footer line and the date and
// time, and titled "Drucken : <title>". A view without a document passes no title; then
// nothing is shown.

#include <optional>
#include <string>
#include <vector>

class TVisualListCtrl;

/// The columns and rows of list (separator rows included).
void print_through_list_output(const TVisualListCtrl& list, const std::optional<std::string>& document_title);

/// The same, the sheet closed by sheet_title in place of the document's title.
void print_through_list_output(const TVisualListCtrl& list, const std::optional<std::string>& document_title,
                               const std::string& sheet_title);

/// The same as the first, each of header_lines put below the printer header text on its own
/// line (an empty one stays empty).
void print_through_list_output(const TVisualListCtrl& list, const std::optional<std::string>& document_title,
                               const std::vector<std::string>& header_lines);

/// The given columns and rows; a row without cells is a separator row.
void print_through_list_output(const std::vector<std::string>& columns,
                               const std::vector<std::vector<std::string>>& rows,
                               const std::optional<std::string>& document_title);
