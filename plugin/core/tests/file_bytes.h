#pragma once
// The bytes of a file as a test reads them back (empty when it cannot be read).

#include <fstream>
#include <iterator>
#include <string>

namespace plugin_test {

inline std::string file_bytes(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

} // namespace plugin_test
