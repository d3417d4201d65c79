#pragma once
// Files that are replaced in one step: written to a new hidden file beside the target (its
// name starts with a dot) and renamed over the target once complete, so a reader sees the
// old or the new file whole, never a part, and a crash leaves the old file as it was.
// Results are 0 for success, else the errno value of the step that failed.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>
#include <string_view>

namespace zov {

// A new hidden file in the target's folder, open for writing, with the permissions of the
// target (or those of a new file when there is none); its path goes to temporary.
// Null, with errno set, when it cannot be made.
std::FILE* create_beside(const std::string& target, std::string& temporary);

// Writes the file's buffers through to the disk, closes it and renames it over the target;
// on failure the hidden file is removed.
int put_in_place(std::FILE* file, const std::string& temporary, const std::string& target);

// Replaces the file at path with bytes, making its folders when missing.
int replace_file(const std::string& path, std::string_view bytes);
inline int replace_file(const std::string& path, std::span<const std::uint8_t> bytes) {
  return replace_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace zov
