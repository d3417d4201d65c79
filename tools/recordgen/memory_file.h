#pragma once
// A dt_file_object over bytes in memory: what a record generator writes into and what the
// block readers read in tests and fuzz targets, without a file.

#include "binfile/dt_file_object.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace recordgen {

class memory_file final : public dt_file_object {
public:
  memory_file() = default;
  explicit memory_file(std::vector<uint8_t> bytes) : m_bytes(std::move(bytes)) {}

  const std::vector<uint8_t>& bytes() const { return m_bytes; }
  std::vector<uint8_t> take() { return std::move(m_bytes); }

  int open_read() override;
  int open_write() override;
  int read(int count, void* buffer, int* got) override;
  int write(int count, const void* data, int* put) override;
  int close() override;
  int seek(int offset) override;
  int tell(int* position) override;
  int reserved_operation(std::int32_t) override { return -1; }
  int get_max_size() override { return 1000000; }

private:
  enum class mode { closed, reading, writing };

  std::vector<uint8_t> m_bytes;
  size_t m_position = 0;
  mode m_mode = mode::closed;
};

} // namespace recordgen
