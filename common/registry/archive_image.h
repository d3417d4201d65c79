#pragma once
// The framework's archive image of a collection, the form in which the registry key class
// stores collections. Little-endian throughout: an element count (16 bits when below
// 0xFFFF, else 0xFFFF and 32 bits), then the elements: bytes, 16-bit and 32-bit words as
// they are; each string as a length prefix (one byte when below 255; else 0xFF and 16 bits
// when below 0xFFFE; else 0xFF, 0xFFFF and 32 bits) and its bytes without a terminator.
// Loading checks every count and length against the bytes there are.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace zov {

class ArchiveImageWriter {
public:
  void write_count(size_t count);
  void write(uint8_t byte) { put(byte, 1); }
  void write(uint16_t word) { put(word, 2); }
  void write(uint32_t dword) { put(dword, 4); }
  void write(const std::string& text);

  std::vector<uint8_t> take() { return std::move(m_bytes); }

private:
  void put(uint32_t value, int width);

  std::vector<uint8_t> m_bytes;
};

class ArchiveImageReader {
public:
  explicit ArchiveImageReader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

  // Each read fails, reading nothing more, when the bytes run out.
  bool read_count(size_t& count);
  bool read(uint8_t& byte);
  bool read(uint16_t& word);
  bool read(uint32_t& dword);
  bool read(std::string& text);

  size_t remaining() const { return m_bytes.size() - m_pos; }

private:
  bool take(int width, uint32_t& value);

  std::span<const uint8_t> m_bytes;
  size_t m_pos = 0;
};

template <class Container>
std::vector<uint8_t> store_archive_image(const Container& elements) {
  ArchiveImageWriter writer;
  writer.write_count(elements.size());
  for (const auto& element : elements)
    writer.write(element);
  return writer.take();
}

// Replaces elements with the image's; false, with elements untouched, for a damaged image.
template <class Container>
bool load_archive_image(std::span<const uint8_t> bytes, Container& elements) {
  using Element = typename Container::value_type;
  constexpr size_t smallest_element = std::is_same_v<Element, std::string> ? 1 : sizeof(Element);
  ArchiveImageReader reader(bytes);
  size_t count = 0;
  if (!reader.read_count(count) || count > reader.remaining() / smallest_element)
    return false;
  Container loaded;
  for (size_t i = 0; i < count; ++i) {
    Element element{};
    if (!reader.read(element))
      return false;
    loaded.push_back(std::move(element));
  }
  elements = std::move(loaded);
  return true;
}

} // namespace zov
