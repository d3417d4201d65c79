#pragma once
// Reading the blocks of a KUV record through the viewer's block reader: every length is checked
// for exact equality, computed in 64 bits so that no count from the file can wrap it, and
// against the bytes the file holds, before anything is sized from it.

#include "interfaces/c_recorder_callback.h"

#include <cstdint>

namespace kuv_converter {

enum class block_state { missing, found, wrong_length };

// Finds block (type, subtype) and checks that it has expected_length data bytes and that the
// file holds them (else wrong_length); the reader then stands at its data.
block_state find_exact(viewer::dt_block_reader& reader, uint16_t type, uint16_t subtype, int64_t expected_length);

// Reads exactly length bytes of the current block; false on a failed or short read.
bool read_fully(viewer::dt_block_reader& reader, void* buffer, int64_t length);

// find_exact, read_fully and end_block in one: found only when all of it came.
block_state read_exact(viewer::dt_block_reader& reader, uint16_t type, uint16_t subtype, int64_t length, void* buffer);

// A record whose sample block does not hold its channels' samples (it has none, or no analog
// channels whose rows would hold them) still shows its channels and tracks with the samples
// they name, but the viewer stores and summarises every one: a few hundred bytes naming 10^8
// samples would cost gigabytes and minutes. Its channels and binary tracks together may name
// at most this many.
inline constexpr int64_t max_samples_without_block = int64_t{1} << 20;

// Tells the user that the record names named samples without holding them (Kelvara's text,
// the viewer loads this library into its process); false.
bool refuse_samples_without_block(int64_t named);

// Little-endian fields of a block's bytes.
uint16_t field16(const unsigned char* data, int offset);
uint32_t field32(const unsigned char* data, int offset);

} // namespace kuv_converter
