/*
 * Maps logic functions and their terms onto relay parameters and moves the values through one
 * accessor for each kind of parameter. Reads go through read_value, which points the accessor and
 * then asks the relay. Writes go through write_if_changed or choose_if_changed, which compare with
 * set 0 first. The accessors keep their number and element between calls, so they are pointed anew
 * before a read or write. set_term ends by reading the term back through get_term_text, so the
 * line it returns comes from the relay and not from its arguments.
 */
#include "plugin/core/c_logik_funktion.h"

#include "common/prefs/c_locale_language.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_fct_file.h"

#include <array>
#include <cstdio>
#include <optional>

namespace {

constexpr uint32_t negation_parameter = 520;
constexpr uint32_t assignment_parameter = 521;
constexpr uint32_t mode_parameter = 522;
constexpr uint32_t t1_parameter = 523;
constexpr uint32_t t2_parameter = 524;
constexpr uint32_t active_parameter = 525;

// Term 1's operator code, and the padding code of its negation text.
constexpr int first_term_operator = 2;
// This is an index into the table of pad_operator_text, not a value the relay holds; operator
// codes end at 4, which leaves 5 free.
constexpr int negation_pad_code = 5;

// Between the operator or negation and the input of a term's line; also the negation text
// of a term 1 that is not negated.
constexpr char gap[] = "      ";
constexpr char cleared_term_text[] = "--";

// A developer's check of the relay's data, shown only with the developer preference on.
constexpr char first_operator_warning[] = "Log Funk Nr:%d\r\nOperator != 2 ";

// Operator and input numbers alternate: function 1 has 456 and 457, function 32 has 518 and 519,
// just below the negation's 520.
uint32_t operator_parameter(int n) { return static_cast<uint32_t>(454 + 2 * n); }
uint32_t input_parameter(int n) { return static_cast<uint32_t>(455 + 2 * n); }

bool is_function(int n) { return n >= 1 && n <= c_logik_funktion::function_count; }
bool is_term(int t) { return t >= 1 && t <= c_logik_funktion::term_count; }

// An empty result marks a kind other than 1 or 2; get_time and set_time turn it into -1 before
// they touch the accessor.
std::optional<uint32_t> time_parameter(int kind) {
  if (kind == 1)
    return t1_parameter;
  if (kind == 2)
    return t2_parameter;
  return std::nullopt;
}

// Both flags 0 give 1, both flags 1 give 1 + 1 + 2 = 4. A flag value other than 1 counts as 0. The
// result is at least 1, because 0 is the code set_term writes for a cleared term.
int operator_code(int operator_flag, int negation_flag) {
  return 1 + (operator_flag == 1 ? 1 : 0) + (negation_flag == 1 ? 2 : 0);
}

// The number is set only when it differs, but the element is selected every time, since one
// accessor serves many functions and terms in turn.
void point(c_parameter& accessor, uint32_t number, uint16_t element) {
  if (accessor.number() != number)
    accessor.set_number(number);
  accessor.select_index(element);
}

int result_of(bool success) { return success ? 1 : -1; }

// Points accessor at the element in set 0 (the edit session); true when it holds value there.
bool holds_already(c_parameter& accessor, uint32_t number, uint16_t element, double value) {
  accessor.select_set(0);
  point(accessor, number, element);
  // A failed read gives false, so the caller goes on to try the write. The comparison is exact:
  // the smallest difference counts as a change.
  return accessor.read_info() && accessor.get_value() == value;
}

} // namespace

c_logik_funktion::~c_logik_funktion() = default;

// The parameter's value now, read from the relay; 0 when it does not answer.
int c_logik_funktion::read_value(c_parameter& accessor, uint32_t number, uint16_t element) {
  point(accessor, number, element);
  accessor.read_info();
  return static_cast<int>(accessor.get_value());
}

// The parameter's value now and the relay's text of it (asked with the value as element);
// the text stays as it was when the relay does not answer.
int c_logik_funktion::read_with_text(c_parameter& accessor, uint32_t number, uint16_t element, std::string& text) {
  const int value = read_value(accessor, number, element);
  accessor.get_current_choice_text(static_cast<uint16_t>(value), text);
  return value;
}

// The order of the two operands matters: holds_already leaves the accessor on set 0 and the right
// element, and write_value, which receives just the value, relies on that. A value already held
// counts as success.
bool c_logik_funktion::write_if_changed(c_parameter& accessor, uint32_t number, uint16_t element, double value) {
  return holds_already(accessor, number, element, value) || accessor.write_value(value) == 1;
}

bool c_logik_funktion::choose_if_changed(c_parameter& accessor, uint32_t number, uint16_t element, int value) {
  // Any outcome of write_choice other than stored counts as a failure.
  return holds_already(accessor, number, element, value) || accessor.write_choice(value) == choice_write::stored;
}

int c_logik_funktion::get_time(int kind, int n, double& value, double& maximum, double& minimum, unsigned* decimals) {
  const std::optional<uint32_t> number = time_parameter(kind);
  if (!number || !is_function(n))
    return -1;
  point(m_time, *number, static_cast<uint16_t>(n));
  m_time.read_info();
  value = m_time.get_value();
  maximum = m_time.get_max();
  minimum = m_time.get_min();
  if (decimals)
    *decimals = m_time.get_decimals();
  return 1;
}

int c_logik_funktion::set_time(int kind, int n, double value) {
  const std::optional<uint32_t> number = time_parameter(kind);
  if (!number || !is_function(n))
    return -1;
  return result_of(write_if_changed(m_time, *number, static_cast<uint16_t>(n), value));
}

int c_logik_funktion::get_mode(int n, std::string& text) {
  if (!is_function(n))
    return -1;
  return read_with_text(m_mode, mode_parameter, static_cast<uint16_t>(n), text);
}

int c_logik_funktion::set_mode(int n, int mode) {
  if (!is_function(n) || mode < 0)
    return -1;
  // The position in the list is the mode itself: with three texts offered, modes 0 to 2 pass and 3
  // is refused. An empty list refuses every mode.
  std::vector<std::string> offered;
  fill_mode_list(offered);
  if (mode >= static_cast<int>(offered.size()))
    return -1;
  // fill_mode_list has left m_mode on element 1; choose_if_changed points it to element n before
  // it compares and writes.
  return result_of(choose_if_changed(m_mode, mode_parameter, static_cast<uint16_t>(n), mode));
}

// A relay that answers on and on ends at max_list_entries.
int c_logik_funktion::fill_mode_list(std::vector<std::string>& list) {
  m_mode.select_set(0);
  // The choices are asked at element 1, whichever function the list is for.
  point(m_mode, mode_parameter, 1);
  for (offered_choice& choice : m_mode.offered_choices({0, max_list_entries}))
    list.push_back(std::move(choice.text));
  return 0;
}

int c_logik_funktion::get_assignment(int n, std::string& text) {
  if (!is_function(n))
    return -1;
  return read_with_text(m_assignment, assignment_parameter, static_cast<uint16_t>(n), text);
}

int c_logik_funktion::set_assignment(int n, int code) {
  if (!is_function(n))
    return -1;
  return result_of(choose_if_changed(m_assignment, assignment_parameter, static_cast<uint16_t>(n), code));
}

choice_target c_logik_funktion::input_target(int n, int t) {
  return {input_parameter(n), static_cast<uint16_t>(t)};
}

choice_target c_logik_funktion::assignment_target(int n) { return {assignment_parameter, static_cast<uint16_t>(n)}; }

int c_logik_funktion::get_input_function_name(int index, std::string& name) {
  const c_exe_wait_cursor wait;
  std::vector<std::string> names;
  // A negative index is refused before the texts are loaded, which also keeps the later cast to an
  // unsigned size valid; the upper bound is known only after the load.
  if (index < 0 || !c_fct_file().load_texts(fct_state::on, fct_kind::digital_inputs, names) ||
      static_cast<std::size_t>(index) >= names.size())
    return 0;
  name = names[static_cast<std::size_t>(index)];
  return 1;
}

int c_logik_funktion::get_term_values(int n, int t, int& negation_or_minus_1, int& operator_or_minus_1, int& input) {
  if (!is_function(n) || !is_term(t))
    return -1;
  // The negation is one parameter with the function as element, while operator and input have a
  // number per function and the term as element. Function 3, term 1 thus reads 520 at element 3
  // and 461 at element 1.
  if (t == 1) {
    negation_or_minus_1 = read_value(m_negation, negation_parameter, static_cast<uint16_t>(n));
    operator_or_minus_1 = -1;
  } else {
    negation_or_minus_1 = -1;
    operator_or_minus_1 = read_value(m_operator, operator_parameter(n), static_cast<uint16_t>(t));
  }
  input = read_value(m_input, input_parameter(n), static_cast<uint16_t>(t));
  return 1;
}

int c_logik_funktion::get_term(int function_index, int term_index, c_logik_term& term) {
  // Both indices count from 0 here and the relay's numbers from 1: indices 0 and 1 mean function
  // 1, term 2, which is operator 456 and input 457 at element 2.
  if (!is_function(function_index + 1) || !is_term(term_index + 1))
    return -1;
  const int n = function_index + 1;
  const auto element = static_cast<uint16_t>(term_index + 1);
  if (term_index == 0) {
    term.first_value = read_with_text(m_negation, negation_parameter, static_cast<uint16_t>(n), term.first_text);
    // Whatever text the relay gave for another flag value is replaced by blanks.
    if (term.first_value != 1)
      term.first_text = gap;
    check_first_operator(function_index);
  } else {
    term.operator_value = read_with_text(m_operator, operator_parameter(n), element, term.operator_text);
  }
  term.input_value = read_with_text(m_input, input_parameter(n), element, term.input_text);
  // For an empty input the fields are already filled when -1 is returned; an index out of range
  // leaves term untouched.
  return term.input_value != 0 ? 1 : -1;
}

// With the developer preference on, a term 1 whose operator is not 2 is reported.
void c_logik_funktion::check_first_operator(int function_index) {
  // The preference is tested first, so ordinary use costs no additional relay read.
  if (!c_locale_language().is_developer_mode())
    return;
  const int n = function_index + 1;
  if (read_value(m_operator, operator_parameter(n), 1) == first_term_operator)
    return;
  // The 16 extra bytes leave room for the function number, which has at most two digits.
  std::array<char, sizeof first_operator_warning + 16> message{};
  std::snprintf(message.data(), message.size(), first_operator_warning, n);
  zov::message_box(message.data(), "", zov::mb::Ok);
}

int c_logik_funktion::get_term_text(int function_index, int term_index, std::string& text) {
  c_logik_term term;
  if (get_term(function_index, term_index, term) != 1)
    return -1;
  std::string lead = term_index == 0 ? term.first_text : term.operator_text;
  // Term 1 pads by its own fixed code, because its flag 1 would pick the 4 blanks of operator code
  // 1 instead of 5.
  pad_operator_text(lead, term_index == 0 ? negation_pad_code : term.operator_value);
  text = lead + gap + term.input_text;
  return 1;
}

void c_logik_funktion::pad_operator_text(std::string& text, int code) {
  // The index is the code. "AND" (code 1) grows to 3 + 4 = 7 characters and "OR" (code 2) to 2 + 6
  // = 8; "AND NOT" (code 3) stays at 7 and "OR NOT" (code 4) becomes 7. A code outside 0 to 5
  // leaves the text as it is.
  static constexpr std::array<std::size_t, 6> blanks_by_code = {0, 4, 6, 0, 1, 5};
  if (code >= 0 && static_cast<std::size_t>(code) < blanks_by_code.size())
    text.insert(0, blanks_by_code[static_cast<std::size_t>(code)], ' ');
}

int c_logik_funktion::set_term(int n, int t, int used, int input, int operator_flag, int negation_flag,
                               std::string& text) {
  if (!is_function(n) || !is_term(t))
    return -1;
  const auto element = static_cast<uint16_t>(t);
  // The results are joined with &=, which does not short-circuit: after a refused write the
  // remaining ones are still tried, and one refusal makes the result -1.
  bool written = true;
  if (t == 1) {
    // Term 1 keeps operator 2; its negation goes with it.
    const int negation = used != 0 && negation_flag == 1 ? 1 : 0;
    written &= write_if_changed(m_negation, negation_parameter, static_cast<uint16_t>(n), negation);
    written &= choose_if_changed(m_input, input_parameter(n), element, used != 0 ? input : 0);
    // Written for a cleared term too, so an empty term 1 is recognised by its input 0 and not by
    // its operator.
    written &= write_if_changed(m_operator, operator_parameter(n), element, first_term_operator);
  } else {
    const int code = used != 0 ? operator_code(operator_flag, negation_flag) : 0;
    written &= write_if_changed(m_operator, operator_parameter(n), element, code);
    written &= choose_if_changed(m_input, input_parameter(n), element, used != 0 ? input : 0);
  }
  // The line shows what the relay holds now, also after a refused write.
  if (get_term_text(n - 1, t - 1, text) != 1)
    text = cleared_term_text;
  // Only the writes decide the result: a term cleared successfully returns "--" as text and still
  // 1.
  return result_of(written);
}

int c_logik_funktion::get_active(int& value) {
  if (!m_active_cached) {
    point(m_active, active_parameter, 1);
    // The flag is set only after a successful read. Until then the call returns the remembered
    // value, at first 0, and the next call asks the relay again.
    if (m_active.read_info()) {
      m_active_value = static_cast<int>(m_active.get_value());
      m_active_cached = true;
    }
  }
  value = m_active_value;
  return 1;
}

int c_logik_funktion::set_active(int value) {
  // m_active_cached is left alone: as long as get_active has not yet read the relay, its next
  // successful read replaces this value.
  m_active_value = value;
  return result_of(write_if_changed(m_active, active_parameter, 1, value));
}
