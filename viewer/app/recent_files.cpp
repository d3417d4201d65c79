/*
 * Keeps the recent-file list under a key of the current user, one value per entry. Remembering a
 * path reads the stored list, reorders it in memory and writes it back.
 */
#include "viewer/app/recent_files.h"

#include "common/registry/registry.h"

#include <algorithm>

namespace viewer {
namespace {

constexpr char recent_key[] = "Software\\ZOV\\Ombrel\\Kelvara\\Recent File List";
constexpr size_t longest_path = 4096;

std::string entry_name(size_t index) { return "File" + std::to_string(index + 1); }

} // namespace

std::vector<std::string> read_recent_files() {
  std::vector<std::string> files;
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.Open(HKEY_CURRENT_USER, recent_key))
    return files;
  for (size_t i = 0; i < recent_file_count; ++i) {
    CString text;
    if (!registry.Read(entry_name(i).c_str(), text))
      continue;
    std::string path(text);
    // The first occurrence wins, so a repeated path keeps its most recent place.
    if (!path.empty() && path.size() <= longest_path && std::find(files.begin(), files.end(), path) == files.end())
      files.push_back(std::move(path));
  }
  registry.Close();
  return files;
}

bool remember_recent_file(const std::string& path) {
  std::vector<std::string> files = read_recent_files();
  // Erasing first keeps a listed path from appearing twice; a new path turns four entries into
  // five, and the resize drops the oldest.
  std::erase(files, path);
  files.insert(files.begin(), path);
  files.resize(std::min(files.size(), recent_file_count));
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.OpenOrCreate(HKEY_CURRENT_USER, recent_key))
    return false;
  bool written = true;
  // Write stands before && so that one failure does not stop the later writes.
  for (size_t i = 0; i < files.size(); ++i)
    written = registry.Write(entry_name(i).c_str(), files[i].c_str()) && written;
  registry.Close();
  return written;
}

} // namespace viewer
