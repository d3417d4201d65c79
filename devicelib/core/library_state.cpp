/*
 * Copies the matrix's codes block by block, and hands out the one state object, which is built on
 * the first call to library() and shared by later callers.
 */
#include "devicelib/core/library_state.h"

#include <algorithm>

namespace devicelib {

void LibraryState::copy_codes_to(pentrix::dt_binfile_logic& target) const {
  for (int b = 0; b < pentrix::switchgear_blocks; ++b) {
    std::copy(std::begin(matrix.blocks[b].on), std::end(matrix.blocks[b].on), target.blocks[b].on);
    std::copy(std::begin(matrix.blocks[b].off), std::end(matrix.blocks[b].off), target.blocks[b].off);
  }
}

LibraryState& library() {
  static LibraryState state;
  return state;
}

} // namespace devicelib
