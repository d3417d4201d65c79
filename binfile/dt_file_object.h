#pragma once
// The byte stream under the block-file layer. Readers and writers of block files go
// through it and never touch a file themselves. Results: 0 for success, -1 for failure.

#include <cstdint>

class dt_file_object {
public:
  virtual ~dt_file_object() = default;

  /// Opens the stream for reading.
  virtual int open_read() = 0;
  /// Opens the stream for writing, creating or truncating it.
  virtual int open_write() = 0;
  /// Reads up to count bytes into buffer. With got given, a short read is a success and
  /// got receives the count read; without it, only a complete read succeeds.
  virtual int read(int count, void* buffer, int* got) = 0;
  /// Writes count bytes; put (when given) receives the count written. A short write fails.
  virtual int write(int count, const void* data, int* put) = 0;
  /// Closes the stream.
  virtual int close() = 0;
  /// Positions a stream open for reading at offset bytes from its start.
  virtual int seek(int offset) = 0;
  /// position receives the current offset from the start of the stream.
  virtual int tell(int* position) = 0;
  /// Reserved slot of the interface; no user of the block layer calls it.
  virtual int reserved_operation(std::int32_t value) = 0;
  /// The largest stream size the implementation claims to handle, in bytes.
  virtual int get_max_size() = 0;
};
