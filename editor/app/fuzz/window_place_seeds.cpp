// Writes seeds of the window place fuzz target: an ordinary place, one with missing edges,
// one of texts, and the edges whose differences overflow (top 0x80000000, right 0x7fffffff).
// Usage: pentrix_window_place_fuzz_seed_writer <folder>

#include "platform/core/fuzz/fuzz_support.h"

#include <string>

namespace {

// Each edge: its head (bit 7 missing, bit 6 text, length in the rest), then its bytes.
std::string dword(uint32_t value) {
  return std::string(1, char(4)) + char(value) + char(value >> 8) + char(value >> 16) + char(value >> 24);
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    const std::string ordinary = dword(40) + dword(30) + dword(1230) + dword(940) + "\x50\x40";
    const std::string missing = dword(40) + dword(30) + "\x80\x80" + "\x10\x10";
    const std::string texts = std::string("\x43" "12\0", 4) + std::string("\x42" "7\0", 3) + dword(100) + dword(100);
    const std::string extremes = dword(0x80000000u) + dword(20) + dword(0x7fffffffu) + dword(503);
    return zov::fuzz::write_file(folder + "ordinary", ordinary) && zov::fuzz::write_file(folder + "missing", missing) &&
           zov::fuzz::write_file(folder + "texts", texts) && zov::fuzz::write_file(folder + "extremes", extremes);
  });
}
