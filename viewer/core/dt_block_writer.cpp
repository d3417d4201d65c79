/*
 * Writes blocks to a stream, each as a header, its data and a trailer. begin_block announces the
 * data length, write uses it up in one or more calls, and end_block adds the trailer once nothing
 * is left to write; write_block runs all three.
 */
#include "viewer/core/dt_block_writer.h"

#include "binfile/dt_block_format.h"
#include "binfile/dt_file_object.h"

#include <algorithm>
#include <climits>

namespace viewer {

int32_t dt_block_writer::attach(dt_file_object* stream) {
  if (!stream)
    return -1;
  m_stream = stream;
  m_trailer = 0;
  if (m_stream->open_write() != 0) {
    m_stream->close();
    m_stream = nullptr;
    return -1;
  }
  return 0;
}

int32_t dt_block_writer::begin_block(uint16_t type, uint16_t subtype, uint32_t length, uint16_t flags) {
  if (!m_stream)
    return -1;
  m_to_write = length;
  m_flags = flags;
  // The header goes out at once, so the full length must be known before the first data byte.
  const binfile::header_bytes header = binfile::encode_header({type, subtype, length, flags});
  return put(header.data(), binfile::header_size) ? 0 : -1;
}

int32_t dt_block_writer::write(uint32_t length, const void* data, int32_t* written) {
  if (!m_stream)
    return -1;
  // Data beyond the announced length is cut off; written tells the caller how much was taken.
  const uint32_t count = std::min({length, m_to_write, static_cast<uint32_t>(INT_MAX)});
  int done = 0;
  if (m_stream->write(static_cast<int>(count), data, &done) != 0 || done < 0 || static_cast<uint32_t>(done) > count)
    return -1;
  m_to_write -= static_cast<uint32_t>(done);
  if (written)
    *written = done;
  return 0;
}

int32_t dt_block_writer::end_block() {
  // A block short of its announced length is refused, because a reader would take the bytes that
  // follow for its data.
  if (!m_stream || m_to_write != 0)
    return -1;
  unsigned char trailer[binfile::trailer_size];
  binfile::put_u32(trailer, m_trailer);
  return put(trailer, binfile::trailer_size) ? 0 : -1;
}

int32_t dt_block_writer::write_block(uint16_t type, uint16_t subtype, uint32_t length, uint16_t flags,
                                     const void* data) {
  if (begin_block(type, subtype, length, flags) != 0)
    return -1;
  int32_t written = 0;
  if (write(length, data, &written) != 0 || static_cast<uint32_t>(written) != length)
    return -1;
  return end_block();
}

int32_t dt_block_writer::detach() {
  if (!m_stream)
    return -1;
  const int closed = m_stream->close();
  m_stream = nullptr;
  return closed == 0 ? 0 : -1;
}

bool dt_block_writer::put(const void* data, int count) {
  int done = 0;
  // A short write counts as a failure here, unlike in write.
  return m_stream->write(count, data, &done) == 0 && done == count;
}

} // namespace viewer
