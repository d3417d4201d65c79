// Writes seeds of the recent-file list's fuzz target: four paths, paths mixed with a number,
// a relative path and a missing value, and one path held twice.
// Usage: pentrix_recent_files_fuzz_seed_writer <folder>

#include "platform/core/fuzz/fuzz_support.h"

#include <string>

namespace {

// A value: its head (bit 7 missing, bit 6 a number), its length, its bytes.
std::string text(const std::string& value) { return std::string(1, '\0') + char(value.size() + 1) + value + '\0'; }

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    const std::string four = text("/home/a/one.dra") + text("/home/a/two.dra") + text("/b/three.dra") + text("/c.dra");
    const std::string mixed = std::string("\x40\x04\x01\x02\x03\x04", 6) + text("relative.dra") + "\x80" + "\x00" +
                              text("/kept.dra");
    const std::string twice = text("/same.dra") + text("/same.dra") + text("/other.dra");
    return zov::fuzz::write_file(folder + "four", four) && zov::fuzz::write_file(folder + "mixed", mixed) &&
           zov::fuzz::write_file(folder + "twice", twice);
  });
}
