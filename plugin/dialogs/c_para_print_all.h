#pragma once
// c_para_print_all: printing the parameter lists of every group below the program tree's
// selected item, for the host's print loop (the core's print-all port). begin() reads every
// group from the device into pages that fit the default printer page with the preferences'
// fonts; print_page() draws one of them without a device call; end() frees them. The pages
// are the shared context of the three calls and live from begin() to end() (or the next
// begin()).

#include "plugin/core/c_interface_ports.h"
#include "plugin/core/c_para_printer.h"
#include "plugin/dialogs/c_para_page_painter.h"

#include <cstdint>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

/// The item codes to print for tree: the selected item's code, or, for a folder (code 0),
/// the codes of every item below it in tree order, folders within folders included. An item
/// with a code is a group: its children are not visited. Nothing without a selection.
std::vector<int32_t> collect_codes(const QTreeWidget& tree);
/// The codes below item (not its own), as above.
std::vector<int32_t> collect_codes(const QTreeWidgetItem& item);

class c_para_print_all final : public c_print_all {
public:
  uint16_t begin(zov::TreeHandle tree) override;
  /// Draws page info->current_page; a page outside the prepared ones draws nothing.
  void print_page(zov::gui::Canvas* canvas, zov::gui::PrintInfo* info) override;
  void end() override { m_printer.free_pages(); }

  const c_para_printer& printer() const { return m_printer; }

private:
  c_para_printer m_printer;
  c_para_page_painter m_painter;
};
