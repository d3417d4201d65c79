#pragma once
// What the process has mapped: whether a module file is in memory (from /proc/self/maps),
// and the folders of the loader test fixtures.

#include <fstream>
#include <string>

namespace loader_test {

// True when a file whose path ends with "/" + file_name is mapped into the process.
inline bool is_mapped(const std::string& file_name) {
  std::ifstream maps("/proc/self/maps");
  const std::string suffix = "/" + file_name;
  for (std::string line; std::getline(maps, line);)
    if (line.size() >= suffix.size() && line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0)
      return true;
  return false;
}

// The folder of one set of fixture modules (built beside the tests, not in the program folder).
inline std::string fixture_folder(const std::string& name) { return std::string(ZOV_LOADER_FIXTURES) + "/" + name; }

// Module files of the program folder.
inline constexpr char OfflineT[] = "RPC_KUV_OFFLINE_T_DLL_V3_00_00.so";
inline constexpr char OnlineDevice[] = "RPC_KUV_002.so";
inline constexpr char OnlineFlash[] = "RPC_FFS_002.so";
inline constexpr char PluginT[] = "KUVx_T_V002.so";

} // namespace loader_test
