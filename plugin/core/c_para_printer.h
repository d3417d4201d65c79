#pragma once
// c_para_printer: the parameter lists of every group below a program-tree item, read from the
// device into sheets of text (c_print_sheet) and split into printed pages. prepare() does all
// the reading; the pages then stay in memory until free_pages() or the next prepare(), so the
// host's print loop can draw any page without a device call.
//
// Six groups have sheets of their own layout (control times, digital inputs, signal relays,
// measured values, LED routing, logic); every other code that names a parameter group prints
// that group as a list of names and values. Column widths come from the keys under which the
// group's views keep theirs, so a printed table keeps the proportions of the screen.

#include "plugin/core/c_logik_funktion.h"
#include "plugin/core/c_print_sheet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct c_para_tree_item;

// The width a column gets whose stored width is missing, 0 or beyond any screen.
inline constexpr int32_t default_print_column_width = 200;

/// The widths of count columns stored as "COL_000", "COL_001" ... under key (below
/// HKEY_LOCAL_MACHINE). A missing key is created with every width at the default; a value
/// that is missing, not above 0 or wider than any screen gives the default.
std::vector<int32_t> read_column_widths(const std::string& key, int count);

class c_para_printer : private c_logik_funktion {
public:
  c_para_printer() = default;
  ~c_para_printer() override;
  c_para_printer(const c_para_printer&) = delete;
  c_para_printer& operator=(const c_para_printer&) = delete;

  /// Reads the sheets of the groups of codes (in this order) and splits them into pages
  /// (paginate), after freeing the pages of an earlier printout. @return the page count; 0
  /// when no code gives a sheet.
  uint16_t prepare(const std::vector<int32_t>& codes, const page_rows_fit& rows_fit = {});
  void free_pages() { m_sheets.clear(); }

  /// Page p (from 1) of the last prepare(), or null for any other number.
  const c_print_sheet* page(int p) const;
  const std::vector<c_print_sheet>& sheets() const { return m_sheets; }

  // The builders; each appends one sheet, unpaginated. The special sheets answer 0 when they
  // appended it and 1 when the host offers no services.
  /// The parameter-group node of code with its column widths and group title, or null when
  /// the code names no group or the device module is missing.
  std::unique_ptr<c_para_tree_item> make_group_node(int32_t code);
  void add_group_sheet(const c_para_tree_item* node);
  int add_control_times_sheet();
  int add_digital_inputs_sheet();
  int add_signal_relays_sheet();
  int add_measured_values_sheet();
  int add_led_routing_sheet();
  int add_logic_sheet();

  /// The kind (1 input, 2 output, else not assigned) and the function text of slot f of
  /// LED n. @return 1.
  int read_led_function(int n, int f, int& kind, std::string& text);
  /// The acknowledgement mode of the LEDs (the relay holds one for all of them) as value and
  /// unit; empty when it cannot be read.
  std::string led_acknowledge_text();

private:
  struct special_sheet;
  static const special_sheet* find_special(int32_t code);

  void build_sheet(int32_t code);
  template <class Rows> int add_special(unsigned title, std::vector<c_print_column> columns, Rows rows);
  void add_logic_function(c_print_sheet& sheet, int n);

  std::string m_group_title;
  int32_t m_current_set = -1; // the protection set (0 to 3) of the group being read, or -1
  std::vector<int32_t> m_column_widths;
  std::vector<c_print_sheet> m_sheets;
};
