#pragma once
// What the loader tests share: where the fixture modules lie and whether a file is mapped
// into this process.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace zov::test {

inline const std::string FixtureFolder = ZOV_TEST_FIXTURE_DIR;

inline std::string fixture(const char* file_name) { return FixtureFolder + "/" + file_name; }

// True when the file is mapped into this process (loaded as a library).
inline bool is_mapped(const std::string& path) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line))
    if (line.size() >= path.size() && line.compare(line.size() - path.size(), path.size(), path) == 0)
      return true;
  return false;
}

inline std::vector<std::uint8_t> read_bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace zov::test
