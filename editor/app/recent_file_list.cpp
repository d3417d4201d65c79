/*
 * Keeps a short list of paths in memory and mirrors it to numbered registry values. Reading and
 * adding both filter through usable_recent_files, so m_files meets the same rules either way. add
 * and remove change m_files first, then write the slots from it.
 */
#include "editor/app/recent_file_list.h"

#include "common/registry/registry.h"

#include <algorithm>

namespace pentrix {
namespace {

constexpr const char* recent_key = "Software\\ZOV\\pentrix\\Recent File List";

std::string value_name(std::size_t index) { return "File" + std::to_string(index + 1); }

} // namespace

std::vector<std::string> usable_recent_files(const std::vector<std::string>& stored) {
  std::vector<std::string> out;
  for (const std::string& path : stored) {
    if (out.size() == RecentFileList::capacity)
      break;
    // A NUL inside a path would cut it short at write's c_str(). Of two equal paths the first
    // stays, which add relies on.
    if (path.empty() || path.front() != '/' || path.size() > RecentFileList::max_path_length ||
        path.find('\0') != std::string::npos || std::find(out.begin(), out.end(), path) != out.end())
      continue;
    out.push_back(path);
  }
  return out;
}

RecentFileList::RecentFileList() { read(); }

void RecentFileList::read() {
  CRegistry registry(HKEY_CURRENT_USER);
  std::vector<std::string> stored;
  if (registry.Open(HKEY_CURRENT_USER, recent_key))
    for (std::size_t i = 0; i < capacity; ++i) {
      CString path;
      if (registry.Read(value_name(i).c_str(), path))
        stored.push_back(path);
    }
  // A key that does not open empties the list.
  m_files = usable_recent_files(stored);
}

void RecentFileList::add(const std::string& path) {
  // With A, B, C, D held, adding C gives C, A, B, D.
  std::vector<std::string> next{path};
  next.insert(next.end(), m_files.begin(), m_files.end());
  m_files = usable_recent_files(next);
  write();
}

void RecentFileList::remove(const std::string& path) {
  std::erase(m_files, path);
  write();
}

void RecentFileList::write() const {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.OpenOrCreate(HKEY_CURRENT_USER, recent_key))
    return;
  // Runs to capacity, not size: with three files left, File4 is deleted, or read would bring it
  // back.
  for (std::size_t i = 0; i < capacity; ++i)
    if (i < m_files.size())
      registry.Write(value_name(i).c_str(), m_files[i].c_str());
    else
      registry.DeleteValue(value_name(i).c_str());
}

} // namespace pentrix
