#pragma once
// dt_file_object over bytes in memory: a block file is built here and handed to the
// suite's one file writer (zov::replace_file) whole, or read from bytes already in hand.

#include "binfile/dt_file_object.h"

#include <cstdint>
#include <span>
#include <string>

class dt_file_object_memory : public dt_file_object {
public:
  static constexpr int max_size = 16 * 1024 * 1024;

  dt_file_object_memory() = default;
  // Bytes to read; open_write starts them again from nothing.
  explicit dt_file_object_memory(std::string bytes) : m_bytes(std::move(bytes)) {}
  explicit dt_file_object_memory(std::span<const std::uint8_t> bytes) : m_bytes(bytes.begin(), bytes.end()) {}

  const std::string& bytes() const { return m_bytes; }

  int open_read() override;
  int open_write() override;
  int read(int count, void* buffer, int* got) override;
  int write(int count, const void* data, int* put) override;
  int close() override;
  int seek(int offset) override;
  int tell(int* position) override;
  int reserved_operation(std::int32_t value) override;
  int get_max_size() override;

private:
  enum class mode { closed, reading, writing };

  mode m_mode = mode::closed;
  std::string m_bytes;
  std::size_t m_position = 0;
};
