/*
 * Packs a call's arguments into bytes and unpacks them again. The encoder appends each argument
 * behind its kind byte; the decoder moves one bounds-checked reader over the input until nothing
 * is left. Decoded arguments gather in a list of their own, which replaces the caller's only after
 * the last byte was read. The limits on count and length are applied in decoding alone.
 */
#include "dispatcher/servers/argument_wire.h"

namespace dispatcher::servers {
namespace {

void put_u32(std::vector<uint8_t>& out, uint32_t value) {
  for (int i = 0; i < 4; ++i)
    out.push_back(uint8_t(value >> (8 * i)));
}

void put_bytes(std::vector<uint8_t>& out, const uint8_t* data, size_t size) {
  put_u32(out, uint32_t(size));
  out.insert(out.end(), data, data + size);
}

// Borrows the bytes and keeps m_at within them, so left() cannot wrap below zero: a read checks
// what is left before it moves on.
class Reader {
public:
  explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}
  bool u8(uint8_t& value) {
    if (left() < 1)
      return false;
    value = m_bytes[m_at++];
    return true;
  }
  bool u16(uint16_t& value) {
    if (left() < 2)
      return false;
    value = uint16_t(m_bytes[m_at] | m_bytes[m_at + 1] << 8);
    m_at += 2;
    return true;
  }
  bool u32(uint32_t& value) {
    if (left() < 4)
      return false;
    value = read_u32le(m_bytes.data() + m_at);
    m_at += 4;
    return true;
  }
  template <class Out>
  bool bytes(Out& out) {
    uint32_t size = 0;
    // The length is checked before anything is copied: a length of 5 with 3 bytes left is refused,
    // and no memory is taken for it.
    if (!u32(size) || size > WireLengthLimit || size > left())
      return false;
    out.assign(m_bytes.begin() + ptrdiff_t(m_at), m_bytes.begin() + ptrdiff_t(m_at + size));
    m_at += size;
    return true;
  }
  size_t left() const { return m_bytes.size() - m_at; }

private:
  std::span<const uint8_t> m_bytes;
  size_t m_at = 0;
};

bool read_argument(Reader& in, AutomationArgument& argument) {
  uint8_t kind = 0;
  if (!in.u8(kind))
    return false;
  uint32_t number = 0;
  switch (kind) {
  case 0:
    argument = long_argument(0);
    if (!in.u32(number))
      return false;
    argument.number = int32_t(number);
    return true;
  case 1:
    argument = text_argument({});
    return in.bytes(argument.text);
  case 2:
    argument = variant_argument();
    // The && chain reads the fields in the order they are written and stops at the first one cut
    // short.
    return in.u16(argument.variant.type) && in.u32(argument.variant.dimensions) && in.bytes(argument.variant.bytes);
  default:
    return false;
  }
}

} // namespace

std::vector<uint8_t> encode_arguments(const ServerArguments& arguments) {
  std::vector<uint8_t> out;
  for (const AutomationArgument& a : arguments) {
    switch (a.kind) {
    case AutomationArgument::Kind::number:
      // The number 7 becomes 00 07 00 00 00.
      out.push_back(0);
      put_u32(out, uint32_t(a.number));
      break;
    case AutomationArgument::Kind::text:
      out.push_back(1);
      put_bytes(out, reinterpret_cast<const uint8_t*>(a.text.data()), a.text.size());
      break;
    case AutomationArgument::Kind::variant:
      out.push_back(2);
      out.push_back(uint8_t(a.variant.type));
      out.push_back(uint8_t(a.variant.type >> 8));
      put_u32(out, a.variant.dimensions);
      put_bytes(out, a.variant.bytes.data(), a.variant.bytes.size());
      break;
    }
  }
  return out;
}

bool decode_arguments(std::span<const uint8_t> bytes, ServerArguments& arguments) {
  Reader in(bytes);
  ServerArguments decoded;
  while (in.left() > 0) {
    // Tested before the list grows: a further byte after the sixteenth argument fails the call,
    // while empty input gives an empty list and true.
    if (decoded.size() == WireArgumentLimit)
      return false;
    decoded.emplace_back();
    if (!read_argument(in, decoded.back()))
      return false;
  }
  arguments = std::move(decoded);
  return true;
}

} // namespace dispatcher::servers
