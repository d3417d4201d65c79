#pragma once
// One language table: the texts first .. first + count - 1, each starting at its offset in
// the text block and ending at the next zero byte. A table is only made from offsets and a
// block that hold together, so reading a text never leaves the block.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class c_language_table {
public:
  // The table, or nothing (problem telling why) when an offset lies outside the block or a
  // text has no terminator before the block ends.
  static std::optional<c_language_table> make(uint16_t first, std::vector<uint16_t> offsets,
                                              std::vector<char> block, std::string& problem);

  bool holds(int32_t number) const;

  // The text of a number the table holds (Windows-1252 bytes).
  std::string_view text(int32_t number) const;

private:
  c_language_table(uint16_t first, std::vector<uint16_t> offsets, std::vector<char> block);

  uint16_t m_first;
  std::vector<uint16_t> m_offsets;
  std::vector<char> m_block;
};
