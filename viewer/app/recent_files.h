#pragma once
// The recent-file list as the profile keeps it: the values "File1" .. "File4" of the section
// "Recent File List", the most recent first.

#include <string>
#include <vector>

namespace viewer {

inline constexpr size_t recent_file_count = 4;

/// The stored list, most recent first; empty and over-long entries are left out.
std::vector<std::string> read_recent_files();
/// path becomes the most recent entry (an earlier entry of the same path goes); the list keeps
/// recent_file_count entries. false when the list could not be stored.
bool remember_recent_file(const std::string& path);

} // namespace viewer
