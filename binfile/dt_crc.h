#pragma once
// Table-driven CRCs, least-significant bit first: dt_crc8, dt_crc16 and dt_crc32.
// Each class shares one 256-entry table between its instances, built from the class's
// polynomial on first use (thread-safe) and never rebuilt.

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>

template <typename T, T DefaultPolynomial, T DefaultStart>
class dt_crc {
public:
  using value_type = T;

  dt_crc() : dt_crc(DefaultStart, 0) {}
  dt_crc(T start, T final_value) : m_final(final_value), m_start(start), m_running(start) { table(); }

  void reset() { m_running = m_start; }

  // Runs over count bytes from the running value, then XORs the final value into it.
  void update(const unsigned char* data, int count) {
    const std::array<T, 256>& tbl = table();
    T c = m_running;
    for (int i = 0; data && i < count; ++i) {
      // For the 8-bit class, c >> 8 is 0 and the step becomes c = table[c ^ b].
      c = static_cast<T>((c >> 8) ^ tbl[(c ^ data[i]) & 0xFF]);
    }
    m_running = static_cast<T>(c ^ m_final);
  }

  T get_value() const { return m_running; }

  T compute(const unsigned char* data, int count) {
    reset();
    update(data, count);
    return get_value();
  }

  // Stores the class's polynomial; it reaches the table only when the table is not built yet.
  static void set_polynomial(T polynomial) {
    shared().polynomial.store(polynomial);
    table();
  }

private:
  struct shared_table {
    std::atomic<T> polynomial{DefaultPolynomial};
    std::once_flag built;
    std::array<T, 256> entries{};
  };

  static shared_table& shared() {
    static shared_table state;
    return state;
  }

  static const std::array<T, 256>& table() {
    shared_table& state = shared();
    std::call_once(state.built, [&state] { build(state.polynomial.load(), state.entries); });
    return state.entries;
  }

  static void build(T polynomial, std::array<T, 256>& entries) {
    for (std::uint32_t i = 0; i < 256; ++i) {
      std::uint32_t v = i;
      for (int bit = 0; bit < 8; ++bit)
        v = (v & 1) ? (v >> 1) ^ polynomial : v >> 1;
      entries[i] = static_cast<T>(v);
    }
  }

  T m_final;
  T m_start;
  T m_running;
};

using dt_crc8 = dt_crc<std::uint8_t, 0x1D, 0xFF>;
using dt_crc16 = dt_crc<std::uint16_t, 0x8005, 0xFFFF>;
using dt_crc32 = dt_crc<std::uint32_t, 0xEDB88320u, 0xFFFFFFFFu>;
