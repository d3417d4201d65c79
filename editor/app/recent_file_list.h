#pragma once
// The four drawings last opened or saved, newest first, as the store keeps them
// (HKEY_CURRENT_USER "Software\ZOV\pentrix\Recent File List": "File1" .. "File4"), so the
// list is there again after a restart. A value that is not a path (empty, not absolute, too
// long, held twice) is left out when the list is read.

#include <cstddef>
#include <string>
#include <vector>

namespace pentrix {

class RecentFileList {
public:
  static constexpr std::size_t capacity = 4;
  static constexpr std::size_t max_path_length = 4096;

  /// Reads the list from the store.
  RecentFileList();

  const std::vector<std::string>& files() const { return m_files; }
  /// path goes to the top (once), the oldest beyond the four drops; the store follows.
  void add(const std::string& path);
  /// path leaves the list (a file that could not be opened); the store follows.
  void remove(const std::string& path);
  /// The list as the store holds it now.
  void read();

private:
  void write() const;

  std::vector<std::string> m_files;
};

// The stored values as the list takes them: paths only, each once, at most four.
std::vector<std::string> usable_recent_files(const std::vector<std::string>& stored);

} // namespace pentrix
