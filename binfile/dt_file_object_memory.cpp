/*
 * Keeps the whole stream in one string, with a mode that admits either reads or writes. Closing
 * changes only the mode, so written bytes can still be fetched, or read back after open_read,
 * until open_write clears them.
 */
#include "binfile/dt_file_object_memory.h"

#include <algorithm>
#include <cstring>

int dt_file_object_memory::open_read() {
  if (m_mode != mode::closed)
    return -1;
  m_mode = mode::reading;
  m_position = 0;
  return 0;
}

int dt_file_object_memory::open_write() {
  if (m_mode != mode::closed)
    return -1;
  m_mode = mode::writing;
  m_bytes.clear();
  m_position = 0;
  return 0;
}

int dt_file_object_memory::read(int count, void* buffer, int* got) {
  if (!buffer || m_mode != mode::reading || count < 0)
    return -1;
  // seek may have moved behind the end, where the unsigned subtraction would wrap: position 12 in
  // 10 bytes must give 0 left.
  const std::size_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
  const std::size_t done = std::min(std::size_t(count), left);
  if (done > 0)
    std::memcpy(buffer, m_bytes.data() + m_position, done);
  m_position += done;
  if (got) {
    *got = int(done);
    return 0;
  }
  return done == std::size_t(count) ? 0 : -1;
}

int dt_file_object_memory::write(int count, const void* data, int* put) {
  // A write that would pass max_size is refused whole: nothing is appended and put stays
  // untouched.
  if (m_mode != mode::writing || count < 0 || (!data && count > 0) || m_bytes.size() + std::size_t(count) > max_size)
    return -1;
  m_bytes.append(static_cast<const char*>(data), std::size_t(count));
  // Writes only append, so tell reports the bytes written so far.
  m_position = m_bytes.size();
  if (put)
    *put = count;
  return 0;
}

int dt_file_object_memory::close() {
  m_mode = mode::closed;
  return 0;
}

int dt_file_object_memory::seek(int offset) {
  // As on a file on disk, a position behind the end is allowed; reading there gets nothing.
  if (m_mode != mode::reading || offset < 0)
    return -1;
  m_position = std::size_t(offset);
  return 0;
}

int dt_file_object_memory::tell(int* position) {
  if (!position || m_mode == mode::closed)
    return -1;
  *position = int(m_position);
  return 0;
}

int dt_file_object_memory::reserved_operation(std::int32_t) { return -1; }

int dt_file_object_memory::get_max_size() { return max_size; }
