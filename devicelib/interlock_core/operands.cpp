/*
 * Looks operands up in the fixed table in both directions and lists those a cell may offer. A
 * matrix word is used directly as a row index, while a text is searched for among the storable
 * rows. Failure rows can therefore be displayed but are neither stored nor offered.
 */
#include "devicelib/interlock_core/operands.h"

#include <algorithm>

namespace devicelib {

namespace {

bool is_failure(std::string_view name) { return name.ends_with("fail"); }

// The switchgear an operand row names (row 3(n-1)+1 .. 3n), 0 for "----".
int switchgear_of_row(std::size_t row) { return row == 0 ? 0 : static_cast<int>((row - 1) / 3) + 1; }

bool wants_interlocking(const RowPairs& pairs, int number) {
  return std::any_of(pairs.begin(), pairs.end(),
                     [number](const RowPair& pair) { return pair.number == number && pair.wanted != 0; });
}

} // namespace

std::string_view operand_name(std::uint16_t word) {
  return word < operand_table.size() ? operand_table[word].name : operand_table[0].name;
}

std::optional<std::uint16_t> operand_code(std::string_view text) {
  // The search stops before "S5 fail" and "ILOCK_NO_CONDITION"; the other failure rows lie in
  // between and need the name test.
  for (std::size_t row = 0; row < storable_rows; ++row)
    if (operand_table[row].name == text && !is_failure(text))
      return operand_table[row].code;
  return std::nullopt;
}

std::vector<std::string> operand_choices(const RowPairs& pairs) {
  std::vector<std::string> choices;
  for (std::size_t row = 0; row < storable_rows; ++row) {
    const std::string_view name = operand_table[row].name;
    const int number = switchgear_of_row(row);
    // Row 0 belongs to no switchgear, so "----" is offered even when no pair wants interlocking.
    if (is_failure(name) || (number != 0 && !wants_interlocking(pairs, number)))
      continue;
    choices.emplace_back(name);
  }
  return choices;
}

} // namespace devicelib
