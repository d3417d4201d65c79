/*
 * Zeroes the matrix in place, either the operand codes alone or each block whole, so that a new
 * gathering starts from zeros.
 */
#include "editor/model/dt_binfile_logic.h"

#include <algorithm>
#include <iterator>

namespace pentrix {

void dt_binfile_logic::clear_codes() {
  for (dt_binfile_logic_block& block : blocks) {
    std::fill(std::begin(block.on), std::end(block.on), 0);
    std::fill(std::begin(block.off), std::end(block.off), 0);
  }
}

void dt_binfile_logic::clear() {
  for (dt_binfile_logic_block& block : blocks)
    block = {};
}

} // namespace pentrix
