#include "binfile/dt_file_object_pc.h"

#include "platform/core/regular_file.h"

#include <climits>
#include <cstring>

dt_file_object_pc::dt_file_object_pc() = default;

dt_file_object_pc::~dt_file_object_pc() { close(); }

int dt_file_object_pc::set_path(const char* path) {
  if (!path || m_file)
    return -1;
  const std::size_t length = strnlen(path, sizeof m_path);
  if (length == 0 || length >= sizeof m_path)
    return -1;
  std::memcpy(m_path, path, length + 1);
  return 0;
}

int dt_file_object_pc::open(const char* stdio_mode, mode new_mode) {
  if (m_file || m_path[0] == '\0')
    return -1;
  m_mode = mode_closed;
  // A reader never waits on what is not a regular file (a FIFO or a device).
  m_file = new_mode == mode_read ? zov::open_regular_stream(m_path) : std::fopen(m_path, stdio_mode);
  if (!m_file)
    return -1;
  m_mode = new_mode;
  return 0;
}

int dt_file_object_pc::open_read() { return open("rb", mode_read); }

int dt_file_object_pc::open_write() { return open("wb", mode_write); }

int dt_file_object_pc::read(int count, void* buffer, int* got) {
  if (!buffer || !m_file || m_mode != mode_read || count < 0)
    return -1;
  const std::size_t done = std::fread(buffer, 1, static_cast<std::size_t>(count), m_file);
  if (done < static_cast<std::size_t>(count) && std::ferror(m_file)) {
    // A device error is not the end of the file: report it rather than a short read.
    std::clearerr(m_file);
    return -1;
  }
  if (got) {
    *got = static_cast<int>(done);
    return 0;
  }
  return done == static_cast<std::size_t>(count) ? 0 : -1;
}

int dt_file_object_pc::write(int count, const void* data, int* put) {
  if (!m_file || m_mode != mode_write || count < 0 || (!data && count > 0))
    return -1;
  const std::size_t done = count ? std::fwrite(data, 1, static_cast<std::size_t>(count), m_file) : 0;
  if (put)
    *put = static_cast<int>(done);
  return done == static_cast<std::size_t>(count) ? 0 : -1;
}

int dt_file_object_pc::close() {
  if (!m_file)
    return 0;
  // The last buffered bytes reach the file only here; a failure means the file is incomplete.
  const int result = std::fclose(m_file) == 0 ? 0 : -1;
  m_file = nullptr;
  m_mode = mode_closed;
  return result;
}

int dt_file_object_pc::seek(int offset) {
  if (!m_file || m_mode != mode_read || offset < 0)
    return -1;
  return std::fseek(m_file, offset, SEEK_SET) == 0 ? 0 : -1;
}

int dt_file_object_pc::tell(int* position) {
  if (!position || !m_file)
    return -1;
  const long offset = std::ftell(m_file);
  if (offset < 0 || offset > INT_MAX)
    return -1;
  *position = static_cast<int>(offset);
  return 0;
}

int dt_file_object_pc::reserved_operation(std::int32_t) { return -1; }

int dt_file_object_pc::get_max_size() { return 1000000; }
