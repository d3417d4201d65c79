/*
 * Streams blocks front to back without ever seeking, so the length goes into the header before any
 * data and m_remaining counts what is still owed. begin sets that count, write lowers it, and
 * end_block refuses to finish until it is zero, then appends the trailer. The CRC runs over index
 * and data as they go out. write_block and write_indexed_block run this sequence in one call.
 */
#include "binfile/dt_block_writer.h"

#include "binfile/dt_block_format.h"
#include "binfile/dt_file_object.h"

#include <algorithm>
#include <climits>

int dt_block_writer::attach(dt_file_object* stream) {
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

int dt_block_writer::begin_block(std::uint16_t type, std::uint16_t subtype, std::uint32_t length,
                                 std::uint16_t flags) {
  // The index flag is masked out of the header, since no index word follows here and a reader
  // would take the first two data bytes for one: flags 5 is stored as 1.
  return begin(type, subtype, length, flags, flags & binfile::flag_crc_mask);
}

int dt_block_writer::begin_indexed_block(std::uint16_t type, std::uint16_t subtype, std::uint16_t index,
                                         std::uint32_t length, std::uint16_t flags) {
  // Keeps the sum below from wrapping: 0xFFFFFFFE + 2 would declare a length of 0.
  if (length > UINT32_MAX - binfile::index_size)
    return -1;
  const std::uint16_t header_flags = (flags & binfile::flag_crc_mask) | binfile::flag_index;
  if (begin(type, subtype, length + binfile::index_size, flags, header_flags) != 0)
    return -1;
  unsigned char bytes[binfile::index_size];
  binfile::put_u16(bytes, index);
  if (m_flags)
    m_crc.update(bytes, binfile::index_size);
  if (put(bytes, binfile::index_size) != 0)
    return -1;
  // put leaves m_remaining alone, so the index word is taken off here. For length 10 the header
  // declares 12 and 10 stay open for write.
  m_remaining -= binfile::index_size;
  return 0;
}

// Writes a header declaring declared_length; a non-zero flags argument restarts the CRC.
int dt_block_writer::begin(std::uint16_t type, std::uint16_t subtype, std::uint32_t declared_length,
                           std::uint16_t flags, std::uint16_t header_flags) {
  if (!m_stream)
    return -1;
  m_remaining = declared_length;
  m_flags = flags;
  if (m_flags)
    m_crc.reset();
  const binfile::header_bytes header = binfile::encode_header({type, subtype, declared_length, header_flags});
  return put(header.data(), binfile::header_size);
}

int dt_block_writer::write(std::uint32_t length, const void* data, int* written) {
  if (!m_stream)
    return -1;
  // Data beyond the declared length is cut off, not refused: with 40 bytes open, a write of 100
  // passes on 40 and returns 0, so callers must look at written.
  const std::uint32_t count = std::min({length, m_remaining, static_cast<std::uint32_t>(INT_MAX)});
  int put_count = 0;
  if (m_stream->write(static_cast<int>(count), data, &put_count) != 0 || put_count < 0 ||
      static_cast<std::uint32_t>(put_count) > count)
    return -1;
  if (m_flags)
    m_crc.update(static_cast<const unsigned char*>(data), put_count);
  m_remaining -= static_cast<std::uint32_t>(put_count);
  if (written)
    *written = put_count;
  return 0;
}

int dt_block_writer::end_block() {
  // Ending a block early would make a reader take the trailer for data.
  if (!m_stream || m_remaining != 0)
    return -1;
  m_trailer = m_flags ? m_crc.get_value() : 0;
  unsigned char bytes[binfile::trailer_size];
  binfile::put_u32(bytes, m_trailer);
  return put(bytes, binfile::trailer_size);
}

int dt_block_writer::write_block(std::uint16_t type, std::uint16_t subtype, std::uint32_t length,
                                 std::uint16_t flags, const void* data) {
  if (begin_block(type, subtype, length, flags) != 0)
    return -1;
  return write_whole(length, data);
}

int dt_block_writer::write_indexed_block(std::uint16_t type, std::uint16_t subtype, std::uint16_t index,
                                         std::uint32_t length, std::uint16_t flags, const void* data) {
  if (begin_indexed_block(type, subtype, index, length, flags) != 0)
    return -1;
  return write_whole(length, data);
}

int dt_block_writer::detach() {
  if (!m_stream)
    return -1;
  const int closed = m_stream->close();
  // The stream is let go even when closing failed, so a second detach returns -1.
  m_stream = nullptr;
  return closed == 0 ? 0 : -1;
}

// Writes the data of a block begun with length and ends it.
int dt_block_writer::write_whole(std::uint32_t length, const void* data) {
  int written = 0;
  // write succeeds on a partial count, so the count is compared too; a length above INT_MAX is cut
  // there and fails here.
  if (write(length, data, &written) != 0 || static_cast<std::uint32_t>(written) != length)
    return -1;
  return end_block();
}

// Writes count bytes outside the block's data; anything short is a failure.
int dt_block_writer::put(const void* data, int count) {
  int put_count = 0;
  return m_stream->write(count, data, &put_count) == 0 && put_count == count ? 0 : -1;
}
