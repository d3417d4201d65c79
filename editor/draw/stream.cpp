/*
 * Turns numbers and texts into a flat byte run and back. When writing, all bytes end in put, which
 * appends them or only adds to a tally, so the same serializing code can measure first and write
 * afterwards. When reading, take checks each request against m_end, which enter draws in to the
 * end of a record and leave puts back. After the first fault, reads no longer advance and answer
 * zero or nothing.
 */
#include "editor/draw/stream.h"

#include "binfile/dt_block_format.h"

namespace draw {

void StreamWriter::put(const void* data, std::size_t count) {
  if (!m_out) {
    m_counted += count;
    return;
  }
  const auto* first = static_cast<const std::uint8_t*>(data);
  m_out->insert(m_out->end(), first, first + count);
}

void StreamWriter::u16(std::uint16_t value) {
  unsigned char bytes[2];
  binfile::put_u16(bytes, value);
  put(bytes, 2);
}

void StreamWriter::u32(std::uint32_t value) {
  unsigned char bytes[4];
  binfile::put_u32(bytes, value);
  put(bytes, 4);
}

void StreamWriter::text(std::string_view value) {
  u32(static_cast<std::uint32_t>(value.size()));
  bytes(value);
}

std::size_t StreamWriter::begin_length() {
  const std::size_t mark = size();
  u32(0);
  return mark;
}

void StreamWriter::end_length(std::size_t mark) {
  // The field's own 4 bytes are not counted: with mark 10 and a final size of 22, 8 is stored. A
  // counting writer has no buffer to patch.
  if (m_out)
    binfile::put_u32(&(*m_out)[mark], static_cast<std::uint32_t>(m_out->size() - mark - 4));
}

void StreamWriter::reserve(std::size_t count) {
  if (m_out)
    m_out->reserve(m_out->size() + count);
}

void StreamReader::fail(StreamError error, std::string detail) {
  if (m_error != StreamError::none)
    return;
  m_error = error;
  m_detail = std::move(detail);
}

bool StreamReader::take(std::size_t n) {
  if (!ok())
    return false;
  if (n > remaining()) {
    fail(StreamError::truncated);
    return false;
  }
  return true;
}

std::uint8_t StreamReader::u8() {
  if (!take(1))
    return 0;
  return m_data[m_pos++];
}

std::uint16_t StreamReader::u16() {
  if (!take(2))
    return 0;
  const std::uint16_t value = binfile::get_u16(m_data + m_pos);
  m_pos += 2;
  return value;
}

std::uint32_t StreamReader::u32() {
  if (!take(4))
    return 0;
  const std::uint32_t value = binfile::get_u32(m_data + m_pos);
  m_pos += 4;
  return value;
}

std::string StreamReader::bytes(std::size_t length) { return std::string(view(length)); }

std::string_view StreamReader::view(std::size_t length) {
  if (!take(length))
    return {};
  const std::string_view value(reinterpret_cast<const char*>(m_data + m_pos), length);
  m_pos += length;
  return value;
}

std::string StreamReader::text() {
  const std::uint32_t length = u32();
  return bytes(length);
}

std::uint32_t StreamReader::count(std::size_t min_item_size) {
  const std::uint32_t n = u32();
  // Dividing avoids the overflow that n * min_item_size could meet. With 10 bytes left and items
  // of 4, a count of 2 passes and 3 is refused.
  if (ok() && min_item_size > 0 && n > remaining() / min_item_size) {
    fail(StreamError::absurd_count, std::to_string(n));
    return 0;
  }
  return n;
}

std::size_t StreamReader::enter(std::size_t length) {
  const std::size_t outer = m_end;
  // On a fault m_end stays as it was, so the answer still suits leave.
  if (take(length))
    m_end = m_pos + length;
  return outer;
}

void StreamReader::leave(std::size_t outer_end) {
  if (ok() && m_pos != m_end)
    fail(StreamError::bad_record, "length");
  if (ok())
    m_pos = m_end;
  m_end = outer_end;
}

} // namespace draw
