#pragma once
// Reading the blocks of a KUV record through the viewer's block reader: every length is checked
// for exact equality, computed in 64 bits so that no count from the file can wrap it.

#include "interfaces/c_recorder_callback.h"

#include <cstdint>

namespace kuv_converter {

enum class block_state { missing, found, wrong_length };

// Finds block (type, subtype) and checks that it has expected_length data bytes; the reader
// then stands at its data.
block_state find_exact(viewer::dt_block_reader& reader, uint16_t type, uint16_t subtype, int64_t expected_length);

// Reads exactly length bytes of the current block; false on a failed or short read.
bool read_fully(viewer::dt_block_reader& reader, void* buffer, int64_t length);

// find_exact, read_fully and end_block in one: found only when all of it came.
block_state read_exact(viewer::dt_block_reader& reader, uint16_t type, uint16_t subtype, int64_t length, void* buffer);

// Little-endian fields of a block's bytes.
uint16_t field16(const unsigned char* data, int offset);
uint32_t field32(const unsigned char* data, int offset);

} // namespace kuv_converter
