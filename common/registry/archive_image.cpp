/*
 * Turns counts, integers and strings into bytes and back. The writer appends through put and the
 * reader fetches through take, which checks the bytes left before it moves. Both sides must agree
 * on the limits below, since the reader learns from a marker value alone that a wider size
 * follows.
 */
#include "common/registry/archive_image.h"

namespace zov {
namespace {

constexpr uint32_t WideCount = 0xFFFF;    // a 16-bit count of this value: a 32-bit count follows
constexpr uint32_t WideLength8 = 0xFF;    // a one-byte length of this value: a longer one follows
constexpr uint32_t WideLength16 = 0xFFFF; // a 16-bit length of this value: a 32-bit one follows
constexpr uint32_t LargestLength16 = 0xFFFD;

} // namespace

// Lowest byte first: 0x1234 with width 2 becomes 34 12.
void ArchiveImageWriter::put(uint32_t value, int width) {
  for (int i = 0; i < width; ++i)
    m_bytes.push_back(uint8_t(value >> (8 * i)));
}

void ArchiveImageWriter::write_count(size_t count) {
  // A count of exactly 0xFFFF needs the wide form too, as its short form would read as the marker.
  if (count < WideCount) {
    put(uint32_t(count), 2);
    return;
  }
  put(WideCount, 2);
  put(uint32_t(count), 4);
}

void ArchiveImageWriter::write(const std::string& text) {
  const size_t length = text.size();
  if (length < WideLength8) {
    put(uint32_t(length), 1);
  } else if (length <= LargestLength16) {
    // A length of 300 is stored as FF 2C 01.
    put(WideLength8, 1);
    put(uint32_t(length), 2);
  } else {
    put(WideLength8, 1);
    put(WideLength16, 2);
    put(uint32_t(length), 4);
  }
  m_bytes.insert(m_bytes.end(), text.begin(), text.end());
}

// On failure neither the position nor value changes, though a caller may already have consumed a
// prefix.
bool ArchiveImageReader::take(int width, uint32_t& value) {
  if (remaining() < size_t(width))
    return false;
  value = 0;
  for (int i = 0; i < width; ++i)
    value |= uint32_t(m_bytes[m_pos++]) << (8 * i);
  return true;
}

bool ArchiveImageReader::read_count(size_t& count) {
  uint32_t value = 0;
  if (!take(2, value) || (value == WideCount && !take(4, value)))
    return false;
  count = value;
  return true;
}

bool ArchiveImageReader::read(uint8_t& byte) {
  uint32_t value = 0;
  const bool read = take(1, value);
  byte = uint8_t(value);
  return read;
}

bool ArchiveImageReader::read(uint16_t& word) {
  uint32_t value = 0;
  const bool read = take(2, value);
  word = uint16_t(value);
  return read;
}

bool ArchiveImageReader::read(uint32_t& dword) { return take(4, dword); }

bool ArchiveImageReader::read(std::string& text) {
  uint32_t length = 0;
  if (!take(1, length))
    return false;
  if (length == WideLength8) {
    if (!take(2, length))
      return false;
    if (length == WideLength16) {
      if (!take(4, length))
        return false;
    } else if (length > LargestLength16) {
      return false; // the marker of a wide-character string, which no image here holds
    }
  }
  // Checked before assign, so a damaged length can't read past the end or cause a huge allocation.
  if (length > remaining())
    return false;
  text.assign(reinterpret_cast<const char*>(m_bytes.data() + m_pos), length);
  m_pos += length;
  return true;
}

} // namespace zov
