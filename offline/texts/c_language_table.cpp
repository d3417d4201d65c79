/*
 * Checks each offset against its text block once, when a table is made, so that later lookups can
 * index the block directly. Callers obtain a table through make, then ask holds before text.
 */
#include "offline/texts/c_language_table.h"

#include <algorithm>

c_language_table::c_language_table(uint16_t first, std::vector<uint16_t> offsets, std::vector<char> block)
    : m_first(first), m_offsets(std::move(offsets)), m_block(std::move(block)) {}

std::optional<c_language_table> c_language_table::make(uint16_t first, std::vector<uint16_t> offsets,
                                                       std::vector<char> block, std::string& problem) {
  // A text is terminated when its offset lies at or before the last zero byte of the block.
  const auto last_zero = std::find(block.rbegin(), block.rend(), '\0');
  // The count of bytes up to and including the last zero: for a block of five bytes with its last
  // zero at index 2 this is 3, so offsets 0 to 2 pass and 3 or 4 fail.
  const size_t terminated_up_to = last_zero == block.rend() ? 0 : block.rend() - last_zero;
  for (size_t i = 0; i < offsets.size(); ++i) {
    const size_t number = first + i;
    if (offsets[i] >= block.size()) {
      problem = "text " + std::to_string(number) + " starts outside its text block";
      return std::nullopt;
    }
    if (offsets[i] >= terminated_up_to) {
      problem = "text " + std::to_string(number) + " is not terminated";
      return std::nullopt;
    }
  }
  return c_language_table(first, std::move(offsets), std::move(block));
}

bool c_language_table::holds(int32_t number) const {
  return number >= m_first && static_cast<size_t>(number - m_first) < m_offsets.size();
}

// Needs a number for which holds is true, as the index is not checked here.
std::string_view c_language_table::text(int32_t number) const {
  return std::string_view(m_block.data() + m_offsets[number - m_first]);
}
