#pragma once
// The block reader as other modules see it: seven operations in a fixed order, no virtual
// destructor. Results: 0 for success, -1 for failure.

#include "binfile/dt_block_info.h"
#include "binfile/dt_crc.h"

#include <cstdint>

class dt_file_object;

class dt_block_reader_base {
public:
  /// Borrows file and opens it for reading.
  virtual int attach(dt_file_object* file) = 0;
  /// Reads the header of the first block of the file into out.
  virtual int first_block(dt_block_info* out) = 0;
  /// Skips the rest of the current block and reads the next header into out.
  virtual int next_block(dt_block_info* out) = 0;
  /// Finds the next block without index of that address, searching on from the current
  /// position and then from the start; length receives its data length.
  virtual int find_block(std::uint16_t type, std::uint16_t subtype, std::uint32_t* length) = 0;
  /// Reads at most count bytes of the current block's data; got receives the count read.
  virtual int read(std::uint32_t count, void* buffer, std::uint32_t* got) = 0;
  /// Skips unread data, consumes the trailer and checks it.
  virtual int end_block() = 0;
  /// Closes the file and forgets it.
  virtual int detach() = 0;

protected:
  dt_block_reader_base() = default;
  dt_block_reader_base(const dt_block_reader_base&) = default;
  dt_block_reader_base& operator=(const dt_block_reader_base&) = default;
  ~dt_block_reader_base() = default;

  dt_file_object* m_file = nullptr; // borrowed, never deleted
  dt_crc16 m_crc;
};
