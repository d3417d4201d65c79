#pragma once
// What the logic parameter tree shows and edits, without a user interface: the rule that
// keeps a function's inputs contiguous, the input dialog's choice as read from the relay and
// its write, and the rows of the whole logic's print. The relay is reached through
// c_logik_funktion; every exchange holds the communication lock. Texts given back are UTF-8.

#include "plugin/core/c_logik_funktion.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace logic_tree {

// Item data of the tree's items: functions carry their number 1..32.
inline constexpr uint32_t root_data = 33;
inline constexpr uint32_t input_data = 34;
// The text of an input that holds no message.
inline constexpr const char* unassigned_text = "--";

/// The contiguity rule: an input may be edited when it is the first (position 1), when it is
/// assigned, or when the input before it is assigned.
bool input_editable(int position, bool assigned, bool previous_assigned);

// An input as the input dialog shows and gives it back.
struct input_choice {
  int assigned = 0;  // 0 "nicht belegt", 1 "Meldung"
  int position = -1; // the message's position in the relay-function list; -1 none
  int and_or = 0;    // 0 AND, 1 OR; -1 for input 1, which has none
  int negation = 0;  // 1 negated
  friend bool operator==(const input_choice&, const input_choice&) = default;
};

// What the dialog starts from: the choice and the raw connector (-1 for input 1).
struct input_preset {
  input_choice choice;
  int connector = -1;
};

/// Input t of function n read from the relay (nothing for numbers out of range).
std::optional<input_preset> read_input(c_logik_funktion& logic, int n, int t);

// An input's line as the relay holds it.
struct input_line {
  bool assigned = false;
  std::string text = unassigned_text;
};

/// Input t of function n with its line (the tree's item).
input_line read_input_line(c_logik_funktion& logic, int n, int t);
/// Writes chosen into input t of function n when it differs from before; then the input as
/// the relay holds it.
input_line write_input(c_logik_funktion& logic, int n, int t, const input_choice& before, const input_choice& chosen);

/// The columns of the whole logic's print.
std::vector<std::string> print_columns();
/// The rows of the whole logic's print: for each of the 32 functions its heading, its time
/// stage, its driven input function, its assigned inputs and a separator row. progress gets
/// the percentage after each function.
std::vector<std::vector<std::string>> print_rows(c_logik_funktion& logic, void (*progress)(int percent));

} // namespace logic_tree
