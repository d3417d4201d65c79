/*
 * Translates between the relay's logic terms and what the tree, the input dialog and the print
 * show. The dialog path runs from read_input, whose choice can serve as the state before the edit,
 * to write_input, which writes only a difference and then rereads the line. print_rows walks the
 * functions in order and lets append_function add the block of rows for each. Functions and inputs
 * count from 1 in this interface, whereas get_term and get_term_text are called with both counted
 * from 0.
 */
#include "plugin/core/logic_tree.h"

#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "platform/text/plain_numbers.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/plugin_ids.h"

namespace logic_tree {

namespace {


constexpr const char* blank = " ";
constexpr int print_columns_count = 7;

// Connector codes 3 and 4 negate the input, 2 and 4 join it by OR.
int and_or_of(int connector) { return connector == 2 || connector == 4 ? 1 : 0; }
int negation_of(int connector) { return connector == 3 || connector == 4 ? 1 : 0; }

std::string time_text(double seconds) {
  return "  " + zov::fixed(seconds, 3) + " " + zov::load_string(plugin_ids::text::Seconds);
}

std::string driven_function_name(c_logik_funktion& logic, int n) {
  std::string ignored;
  const int code = logic.get_assignment(n, ignored);
  std::string name;
  // Assignment codes start at 1 and list positions at 0: code 5 asks for the name at 4, and code 0
  // gives the unassigned text.
  if (code < 1 || logic.get_input_function_name(code - 1, name) != 1)
    return unassigned_text;
  return zov::cp1252_to_utf8(name);
}

void append_function(c_logik_funktion& logic, int n, std::vector<std::vector<std::string>>& rows) {
  std::vector<std::string> heading(print_columns_count, blank);
  heading[0] = zov::load_string(plugin_ids::text::LogicFunction) + "   " + std::to_string(n);
  rows.push_back(heading);

  std::string mode;
  logic.get_mode(n, mode);
  double t1 = 0, t2 = 0, maximum = 0, minimum = 0;
  logic.get_time(1, n, t1, maximum, minimum);
  logic.get_time(2, n, t2, maximum, minimum);
  rows.push_back({blank, blank, blank, zov::cp1252_to_utf8(mode), time_text(t1), time_text(t2), blank});

  std::vector<std::string> driven(print_columns_count, blank);
  driven.back() = driven_function_name(logic, n);
  rows.push_back(driven);

  for (int term = 0; term < c_logik_funktion::term_count; ++term) {
    c_logik_term read;
    // Printing relies on the inputs being contiguous: the first term that is not delivered ends
    // the list, so one behind a gap would not appear.
    if (logic.get_term(n - 1, term, read) != 1)
      break;
    const std::string& link = term == 0 ? read.first_text : read.operator_text;
    rows.push_back({blank, zov::cp1252_to_utf8(link), zov::cp1252_to_utf8(read.input_text), blank, blank, blank,
                    blank});
  }
  rows.push_back({});
}

} // namespace

bool input_editable(int position, bool assigned, bool previous_assigned) {
  return position == 1 || assigned || previous_assigned;
}

std::optional<input_preset> read_input(c_logik_funktion& logic, int n, int t) {
  const c_comm_lock lock;
  int negation = -1;
  int connector = -1;
  int signal = 0;
  if (logic.get_term_values(n, t, negation, connector, signal) != 1)
    return std::nullopt;
  input_preset preset;
  preset.connector = connector;
  preset.choice.assigned = signal != 0 ? 1 : 0;
  // Signal 5 becomes position 4, and signal 0 becomes -1, the mark for no message.
  preset.choice.position = signal - 1;
  if (t == 1) {
    // The first input has nothing before it to be linked to, so its negation comes from the
    // separate negation value, not from the connector code.
    preset.choice.and_or = -1;
    preset.choice.negation = negation != 0 ? 1 : 0;
  } else {
    preset.choice.and_or = and_or_of(connector);
    preset.choice.negation = negation_of(connector);
  }
  return preset;
}

input_line read_input_line(c_logik_funktion& logic, int n, int t) {
  const c_comm_lock lock;
  input_line line;
  std::string text;
  if (logic.get_term_text(n - 1, t - 1, text) == 1) {
    line.assigned = true;
    line.text = zov::cp1252_to_utf8(text);
  }
  return line;
}

input_line write_input(c_logik_funktion& logic, int n, int t, const input_choice& before, const input_choice& chosen) {
  if (chosen != before) {
    const c_comm_lock lock;
    std::string ignored;
    // The added 1 undoes the subtraction in read_input, so position -1 goes out as signal 0.
    // Whether the write took effect shows in the line reread below.
    logic.set_term(n, t, chosen.assigned, chosen.position + 1, chosen.and_or, chosen.negation, ignored);
  }
  return read_input_line(logic, n, t);
}

std::vector<std::string> print_columns() {
  return {zov::load_string(plugin_ids::text::FunctionColumn),
          zov::load_string(plugin_ids::text::LinkColumn),
          zov::load_string(plugin_ids::text::Message),
          zov::load_string(plugin_ids::text::TimeStage) + "/" + zov::load_string(plugin_ids::text::Mode),
          zov::load_string(plugin_ids::text::TimeT1),
          zov::load_string(plugin_ids::text::TimeT2),
          zov::load_string(plugin_ids::text::InputFunction)};
}

std::vector<std::vector<std::string>> print_rows(c_logik_funktion& logic, void (*progress)(int percent)) {
  const c_comm_lock lock;
  std::vector<std::vector<std::string>> rows;
  for (int n = 1; n <= c_logik_funktion::function_count; ++n) {
    append_function(logic, n, rows);
    // Integer division rounds down: with 32 functions the first reports 3 and the last exactly
    // 100.
    if (progress)
      progress(n * 100 / c_logik_funktion::function_count);
  }
  return rows;
}

} // namespace logic_tree
