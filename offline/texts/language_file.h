#pragma once
// The language text file: a block container whose blocks all have type 11.
//
//   (11, 0)            u16 number of tables N
//   (11, 1) index i    u16 first text number, u16 number of texts, u16 size of the text block
//   (11, 2) index i    u16 offset of each text in the text block, in text-number order
//   (11, 3) index i    the text block: the texts, each ended by a zero byte
//
// for i = 0 .. N - 1. Text 0 names the language ("deutsch", "englisch", ...), text 1 is the
// text version ("2.23"). Integers are little-endian; texts are Windows-1252.

#include "offline/texts/c_language_table.h"

#include <cstdint>
#include <string>
#include <vector>

class dt_file_object;

namespace offline_texts {

inline constexpr uint16_t block_type = 11;
inline constexpr uint16_t count_block = 0;
inline constexpr uint16_t table_block = 1;
inline constexpr uint16_t offsets_block = 2;
inline constexpr uint16_t texts_block = 3;
inline constexpr uint32_t count_block_length = 2;
inline constexpr uint32_t table_block_length = 6;

struct language_file_content {
  bool complete = false;                // every table was read
  std::vector<c_language_table> tables; // the tables read before any failure
  std::string problem;                  // why the file is not complete
};

// Reads the tables of the file at path. A table is taken only when all three of its blocks
// were read with their exact lengths and checksums and its offsets and texts hold together;
// reading stops at the first that fails.
language_file_content read_language_file(const std::string& path);
// The same from a stream that is not open yet; it is closed again when read.
language_file_content read_language_file(dt_file_object& file);

} // namespace offline_texts
