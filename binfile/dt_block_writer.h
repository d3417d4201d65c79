#pragma once
// Writer of the block container (see dt_block_format.h): blocks one after the other, each
// begun with its declared length, written in chunks and ended with its trailer.
// Results: 0 for success, -1 for failure.

#include "binfile/dt_crc.h"

#include <cstdint>

class dt_file_object;

class dt_block_writer {
public:
  dt_block_writer() = default;

  // Borrows stream and opens it for writing.
  int attach(dt_file_object* stream);
  int begin_block(std::uint16_t type, std::uint16_t subtype, std::uint32_t length, std::uint16_t flags);
  // length counts the data only; the header declares length + 2 for the index word.
  int begin_indexed_block(std::uint16_t type, std::uint16_t subtype, std::uint16_t index, std::uint32_t length,
                          std::uint16_t flags);
  // Writes at most the part of the declared length still open; written (when given)
  // receives the count written.
  int write(std::uint32_t length, const void* data, int* written);
  int end_block();
  int write_block(std::uint16_t type, std::uint16_t subtype, std::uint32_t length, std::uint16_t flags,
                  const void* data);
  int write_indexed_block(std::uint16_t type, std::uint16_t subtype, std::uint16_t index, std::uint32_t length,
                          std::uint16_t flags, const void* data);
  // Closes the stream and forgets it.
  int detach();

private:
  int begin(std::uint16_t type, std::uint16_t subtype, std::uint32_t declared_length, std::uint16_t flags,
            std::uint16_t header_flags);
  int put(const void* data, int count);
  int write_whole(std::uint32_t length, const void* data);

  dt_file_object* m_stream = nullptr; // borrowed, never deleted
  dt_crc16 m_crc;
  std::uint32_t m_trailer = 0;
  std::uint32_t m_remaining = 0;
  std::uint16_t m_flags = 0;
};
