#pragma once
// c_secret_text: a typed password while it is being checked, as the Windows-1252 bytes whose
// checksum is compared. It holds at most 255 bytes in a fixed buffer of its own, is never
// copied, and overwrites that buffer with zeros when it is cleared or destroyed.

#include <array>
#include <cstddef>
#include <string_view>

class c_secret_text {
public:
  static constexpr std::size_t Capacity = 255; // bytes, without the terminating zero

  c_secret_text() = default;
  ~c_secret_text();
  c_secret_text(const c_secret_text&) = delete;
  c_secret_text& operator=(const c_secret_text&) = delete;

  // Takes Windows-1252 bytes; false (and empty) when they are more than Capacity.
  bool assign(std::string_view cp1252);
  // Takes a typed (UTF-8) text in its Windows-1252 form; the converted copy is wiped.
  bool assign_utf8(std::string_view utf8);
  // Overwrites the buffer with zeros.
  void clear();

  std::string_view view() const { return {m_bytes.data(), m_size}; }
  bool empty() const { return m_size == 0; }
  // Set when the last assign was refused for its length.
  bool too_long() const { return m_too_long; }

private:
  std::array<char, Capacity + 1> m_bytes{};
  std::size_t m_size = 0;
  bool m_too_long = false;
};

// Overwrites size bytes at data with zeros in a way the compiler does not leave out.
void wipe_bytes(void* data, std::size_t size);
