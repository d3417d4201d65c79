#pragma once
// The viewer's writer of the block container: plain blocks, the header's flags written as
// given, never an index, the trailer always 0. Used with flags 0, which is exactly what the
// shared format asks of a block without a checksum. Results: 0 for success, -1 for failure.

#include <cstdint>

class dt_file_object;

namespace viewer {

class dt_block_writer {
public:
  /// Borrows stream and opens it for writing.
  int32_t attach(dt_file_object* stream);
  int32_t begin_block(uint16_t type, uint16_t subtype, uint32_t length, uint16_t flags);
  /// Writes at most the part of the block's data still to write; written (when given)
  /// receives the count.
  int32_t write(uint32_t length, const void* data, int32_t* written);
  /// Fails while data of the block is still to write.
  int32_t end_block();
  int32_t write_block(uint16_t type, uint16_t subtype, uint32_t length, uint16_t flags, const void* data);
  /// Closes the stream and forgets it.
  int32_t detach();

private:
  bool put(const void* data, int count);

  dt_file_object* m_stream = nullptr; // borrowed
  uint32_t m_trailer = 0;
  uint32_t m_to_write = 0;
  uint16_t m_flags = 0;
};

} // namespace viewer
