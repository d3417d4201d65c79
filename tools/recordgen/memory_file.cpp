/*
 * Keeps a file's bytes in a vector behind the file object interface. One mode field decides which
 * calls work: the object opens only when closed, reads and seeks only while reading, and appends
 * only while writing. Closing keeps the bytes, so what was written can be opened again and read,
 * while opening for writing empties them.
 */
#include "tools/recordgen/memory_file.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace recordgen {

int memory_file::open_read() {
  if (m_mode != mode::closed)
    return -1;
  m_mode = mode::reading;
  m_position = 0;
  return 0;
}

int memory_file::open_write() {
  if (m_mode != mode::closed)
    return -1;
  m_mode = mode::writing;
  m_bytes.clear();
  m_position = 0;
  return 0;
}

int memory_file::read(int count, void* buffer, int* got) {
  if (!buffer || m_mode != mode::reading || count < 0)
    return -1;
  const size_t left = m_position < m_bytes.size() ? m_bytes.size() - m_position : 0;
  const size_t done = std::min(left, static_cast<size_t>(count));
  if (done > 0)
    std::memcpy(buffer, m_bytes.data() + m_position, done);
  m_position += done;
  // With got, a short read succeeds: 3 bytes left and a count of 5 give 3. Without it the same
  // read returns -1, though the position has moved.
  if (got) {
    *got = static_cast<int>(done);
    return 0;
  }
  return done == static_cast<size_t>(count) ? 0 : -1;
}

int memory_file::write(int count, const void* data, int* put) {
  if (m_mode != mode::writing || count < 0 || (!data && count > 0))
    return -1;
  const auto* bytes = static_cast<const uint8_t*>(data);
  m_bytes.insert(m_bytes.end(), bytes, bytes + count);
  m_position = m_bytes.size();
  if (put)
    *put = count;
  return 0;
}

int memory_file::close() {
  m_mode = mode::closed;
  return 0;
}

int memory_file::seek(int offset) {
  if (m_mode != mode::reading || offset < 0)
    return -1;
  m_position = static_cast<size_t>(offset);
  return 0;
}

int memory_file::tell(int* position) {
  if (!position || m_mode == mode::closed || m_position > INT_MAX)
    return -1;
  *position = static_cast<int>(m_position);
  return 0;
}

} // namespace recordgen
