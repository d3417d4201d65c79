#pragma once
// dt_file_object on the standard library's buffered files, for files on the PC.

#include "binfile/dt_file_object.h"

#include <cstdint>
#include <cstdio>

class dt_file_object_pc : public dt_file_object {
public:
  static constexpr int max_path_length = 511;

  dt_file_object_pc();
  ~dt_file_object_pc() override;
  dt_file_object_pc(const dt_file_object_pc&) = delete;
  dt_file_object_pc& operator=(const dt_file_object_pc&) = delete;

  // Stores the path of the next open: -1 for a null, empty or too long path, or while a
  // file is open.
  int set_path(const char* path);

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
  enum mode : std::int32_t { mode_closed = 0, mode_write = 1, mode_read = 2 };

  int open(const char* stdio_mode, mode new_mode);

  std::int32_t m_mode = mode_closed;
  std::FILE* m_file = nullptr;
  char m_path[max_path_length + 1] = {};
};
