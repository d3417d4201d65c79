/*
 * Translates between the word arrays of a matrix block and the 5 x 5 texts of a grid, and works
 * out from the row pairs which switchgears can be edited. Reading and storing share codes_of and
 * index_of, so a text goes back to the word it came from. The names and codes themselves come from
 * operand_name and operand_code. Configuration texts become row pairs first, and
 * choose_switchgears then takes those pairs and also clears blocks in the matrix it is given.
 */
#include "devicelib/interlock_core/interlock_grid.h"

#include "devicelib/core/text_ops.h"
#include "devicelib/interlock_core/operands.h"

#include <algorithm>
#include <iterator>

namespace devicelib {

namespace {

std::uint16_t* codes_of(pentrix::dt_binfile_logic_block& block, Command command) {
  return command == Command::on ? block.on : block.off;
}

const std::uint16_t* codes_of(const pentrix::dt_binfile_logic_block& block, Command command) {
  return command == Command::on ? block.on : block.off;
}

// Cells lie row after row: term 2, operand 3 is word 5 * 2 + 3 = 13.
constexpr int index_of(int term, int operand) { return grid_operands * term + operand; }

// The header word is left alone; only the two conditions are emptied.
void clear_block_codes(pentrix::dt_binfile_logic_block& block) {
  std::fill(std::begin(block.on), std::end(block.on), 0);
  std::fill(std::begin(block.off), std::end(block.off), 0);
}

int switchgear_number(std::string_view text) {
  const std::size_t hash = text.find('#');
  // The digit is the second character after the first '#', so a text ending in "#S" is too short
  // and gives 0.
  if (hash == std::string_view::npos || hash + 2 >= text.size())
    return 0;
  const char digit = text[hash + 2];
  return digit >= '1' && digit <= '5' ? digit - '0' : 0;
}

} // namespace

SwitchgearChoice choose_switchgears(const RowPairs& pairs, pentrix::dt_binfile_logic& matrix) {
  SwitchgearChoice choice;
  for (const RowPair& pair : pairs) {
    // This must come before the block is indexed with number - 1; unused pairs carry number 0 and
    // end here.
    if (pair.number < 1 || pair.number > pentrix::switchgear_blocks)
      continue;
    if (pair.wanted != 0)
      choice.numbers.push_back(pair.number);
    else
      clear_block_codes(matrix.blocks[pair.number - 1]);
  }
  // Pairs for 2 and 3 show 2 first; pairs for 4, 1 and 2 keep the default 1, although 4 comes
  // first in the list.
  const bool first_offered = std::find(choice.numbers.begin(), choice.numbers.end(), 1) != choice.numbers.end();
  if (!choice.numbers.empty() && !first_offered)
    choice.current = choice.numbers.front();
  return choice;
}

RowPairs pairs_of_configuration_texts(const std::vector<std::string>& texts) {
  RowPairs pairs{};
  const std::size_t count = std::min(texts.size(), pairs.size());
  for (std::size_t i = 0; i < count; ++i) {
    // Only status 3 switches interlocking off, so a text without a status still counts as wanted.
    pairs[i].wanted = config_status(texts[i]) != 3 ? 1 : 0;
    pairs[i].number = switchgear_number(texts[i]);
  }
  return pairs;
}

CellTexts cell_texts(const pentrix::dt_binfile_logic_block& block, Command command) {
  const std::uint16_t* codes = codes_of(block, command);
  CellTexts cells;
  for (int t = 0; t < grid_terms; ++t)
    for (int k = 0; k < grid_operands; ++k)
      cells[t][k] = operand_name(codes[index_of(t, k)]);
  return cells;
}

void store_cell_texts(pentrix::dt_binfile_logic_block& block, Command command, const CellTexts& cells) {
  std::uint16_t* codes = codes_of(block, command);
  for (int t = 0; t < grid_terms; ++t)
    for (int k = 0; k < grid_operands; ++k) {
      std::uint16_t& word = codes[index_of(t, k)];
      const std::string& text = cells[t][k];
      // Word 20 shows "----", whose code is 0; without this test, storing an untouched grid would
      // overwrite 20 with 0.
      if (text == operand_name(word))
        continue;
      if (const std::optional<std::uint16_t> code = operand_code(text))
        word = *code;
    }
}

int switchgear_of_choice(std::string_view text) {
  if (text.empty())
    return 0;
  const char last = text.back();
  return last >= '1' && last <= '5' ? last - '0' : 0;
}

} // namespace devicelib
