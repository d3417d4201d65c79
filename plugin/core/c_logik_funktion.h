#pragma once
// c_logik_funktion: the relay's 32 logic functions as the logic views, dialogs and the
// parameter printout see them. The relay keeps them in ordinary parameters; this object
// turns a function number n and a term number t (both 1 to 32) into parameter numbers and
// elements and reads and writes them through its parameter accessors:
//
//   454 + 2n, element t   operator code of term t (term 1 always holds 2)
//   455 + 2n, element t   input function of term t; 0: none, which ends the term list
//   520, element n        negation of term 1 (1: negated)
//   521, element n        output assignment: the input function the function's output drives
//   522, element n        mode of the time stage
//   523 / 524, element n  times t1 and t2
//   525, element 1        logic active (global on/off)
//
// The operator code of terms 2 to 32 joins an operator flag and a negation flag: 1 flag 0,
// 2 flag 1, 3 flag 0 negated, 4 flag 1 negated (the relay's texts: AND, OR, AND NOT, OR NOT).
//
// Every call reads the relay, except get_active, which reads once. Every write goes to set
// 0 in the relay's open edit session and is made only when the relay holds another value,
// so a dialog may write back all it shows and changes only what the user changed. Results
// are 1 for success and -1 for failure (a function or term number out of range, a refused
// write) unless stated otherwise. The object takes no lock; callers hold the communication
// lock where they need it. Texts are the relay's (Windows-1252).

#include "plugin/core/c_parameter.h"
#include "plugin/core/held_choices.h"

#include <string>
#include <vector>

// One term of a logic function, as get_term reads it.
struct c_logik_term {
  std::string first_text;    // term 1: the negation's text; six blanks when not negated
  int first_value = 0;       // term 1: the negation flag
  std::string operator_text; // terms 2 to 32: the operator's text
  int operator_value = 0;    // terms 2 to 32: the operator code
  std::string input_text;    // the input function's text
  int input_value = 0;       // the input function; 0 when the term holds none
};

class c_logik_funktion {
public:
  static constexpr int function_count = 32;
  static constexpr int term_count = 32;
  // Choice lists end here, whatever the relay answers.
  static constexpr int max_list_entries = 256;

  virtual ~c_logik_funktion();

  // Time stage.
  /// Time t1 (kind 1) or t2 (kind 2) of function n with its limits, and (when asked) the
  /// decimals it holds; 0.0 each when the relay does not answer (the result is still 1).
  int get_time(int kind, int n, double& value, double& maximum, double& minimum, unsigned* decimals = nullptr);
  int set_time(int kind, int n, double value);
  /// The time stage's mode of function n (its raw value, -1 for n out of range) and its text.
  int get_mode(int n, std::string& text);
  /// Writes a mode the relay offers (one of fill_mode_list's); -1, unwritten, for any other
  /// mode or n out of range.
  int set_mode(int n, int mode);
  /// Appends the texts of the modes 0, 1, 2, ... to list: the choice list of 522
  /// (c_parameter::offered_choices), at most max_list_entries; 0.
  int fill_mode_list(std::vector<std::string>& list);

  // Output.
  /// The input function that the output of function n drives (0: none; -1 for n out of
  /// range) and its name.
  int get_assignment(int n, std::string& text);
  int set_assignment(int n, int code);
  /// The elements the input function of term t of function n and the output assignment of
  /// function n are written to (their function lists offer what these hold, held_values).
  static choice_target input_target(int n, int t);
  static choice_target assignment_target(int n);
  /// The name of input function index (0-based) from the function-text cache; 0 when the
  /// relay cannot be identified or has no such function.
  int get_input_function_name(int index, std::string& name);

  // Terms.
  /// The raw values of term t of function n: for term 1 the negation flag goes to
  /// negation_or_minus_1 and operator_or_minus_1 gets -1, for the others the reverse.
  int get_term_values(int n, int t, int& negation_or_minus_1, int& operator_or_minus_1, int& input);
  /// Term term_index (0-based) of function function_index (0-based), with the relay's texts.
  /// 1 when the term holds an input, -1 when not (which ends the term list) or out of range;
  /// only the fields of the term's kind (first or operator) are set.
  int get_term(int function_index, int term_index, c_logik_term& term);
  /// The line a view shows for the term: the negation (term 1) or the operator, padded so
  /// the texts line up, six blanks and the input's text. Results as get_term; text is set
  /// only for 1.
  int get_term_text(int function_index, int term_index, std::string& text);
  /// Writes term t of function n: with used 0 the term is cleared (for term 1 its negation
  /// too), else it takes input with the operator and negation flags (term 1 only the
  /// negation). text receives the term's line as the relay now holds it ("--" when the term
  /// holds no input). -1 when any write was refused.
  int set_term(int n, int t, int used, int input, int operator_flag, int negation_flag, std::string& text);
  /// Puts blanks in front of an operator text by its code (1: 4, 2: 6, 3: none, 4: 1, and
  /// 5: 5 for the negation of term 1) so that the texts line up.
  static void pad_operator_text(std::string& text, int code);

  // Global switch.
  /// Whether logic is active; read from the relay once, afterwards remembered. 1.
  int get_active(int& value);
  /// Remembers value (also when the relay refuses it) and writes it.
  int set_active(int value);

private:
  int read_value(c_parameter& accessor, uint32_t number, uint16_t element);
  int read_with_text(c_parameter& accessor, uint32_t number, uint16_t element, std::string& text);
  bool write_if_changed(c_parameter& accessor, uint32_t number, uint16_t element, double value);
  /// The same for a chosen value: c_parameter::write_choice refuses what the relay would store
  /// as another.
  bool choose_if_changed(c_parameter& accessor, uint32_t number, uint16_t element, int value);
  void check_first_operator(int function_index);

  c_parameter m_operator;   // 454 + 2n
  c_parameter m_negation;   // 520
  c_parameter m_input;      // 455 + 2n
  c_parameter m_time;       // 523, 524
  c_parameter m_assignment; // 521
  c_parameter m_mode;       // 522
  c_parameter m_active;     // 525
  bool m_active_cached = false;
  int m_active_value = 0;
};
