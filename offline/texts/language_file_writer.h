#pragma once
// Writing language text files (format in language_file.h), for the text-file generator.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace offline_texts {

// The texts first, first + 1, ... of one table (Windows-1252, without terminators).
struct language_table_texts {
  uint16_t first = 0;
  std::vector<std::string> texts;
};

// The most bytes a table's text block may hold: its size is a 16-bit word.
inline constexpr size_t max_text_block = 0xFFFF;

// Groups numbered texts into tables: one per run of consecutive numbers, a run split where
// its text block would grow beyond max_text_block. Numbers must lie in 0..65535.
std::vector<language_table_texts> group_into_tables(const std::map<int32_t, std::string>& texts);

// Writes the tables with checksummed blocks. False, with problem telling why, when a table
// does not fit the format (text block too large, too many texts, a zero byte in a text)
// or the file cannot be written.
bool write_language_file(const std::string& path, const std::vector<language_table_texts>& tables,
                         std::string& problem);

} // namespace offline_texts
