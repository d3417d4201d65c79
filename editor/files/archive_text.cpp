/*
 * Writes and reads texts behind a length of one, three or seven bytes; both functions must switch
 * forms at the same limits, or the reader would lose its place.
 */
#include "editor/files/archive_text.h"

#include <cstdint>

namespace pentrix {

namespace {
constexpr std::uint8_t longer_u8 = 0xFF;
constexpr std::uint16_t longer_u16 = 0xFFFF;
} // namespace

void write_archive_text(draw::StreamWriter& out, std::string_view text) {
  const std::size_t length = text.size();
  if (length < longer_u8) {
    out.u8(static_cast<std::uint8_t>(length));
  } else {
    out.u8(longer_u8);
    if (length < longer_u16) {
      // A length of 300 goes out as FF 2C 01.
      out.u16(static_cast<std::uint16_t>(length));
    } else {
      out.u16(longer_u16);
      out.u32(static_cast<std::uint32_t>(length));
    }
  }
  out.bytes(text);
}

std::string read_archive_text(draw::StreamReader& in) {
  std::size_t length = in.u8();
  if (length == longer_u8) {
    length = in.u16();
    if (length == longer_u16)
      length = in.u32();
  }
  if (!in.ok())
    return {};
  // Checked before reading, so a damaged length cannot request more bytes than remain.
  if (length > in.remaining()) {
    in.fail(draw::StreamError::truncated);
    return {};
  }
  return in.bytes(length);
}

} // namespace pentrix
