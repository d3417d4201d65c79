#pragma once
// Files that are replaced in one step: written to a hidden file beside the target first and
// renamed over it, so a reader sees either the old or the new file, never half of one.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace relay_sim {

// A new hidden file (its name starts with a dot) in the target's folder, open for
// writing; its path goes to `temporary`. Nullptr when it cannot be made.
std::FILE* create_beside(const std::string& target, std::string& temporary);

// Closes the hidden file and puts it in place of the target; on failure it is removed.
bool put_in_place(std::FILE* file, const std::string& temporary, const std::string& target);

// Replaces the file with these bytes, making its folders when missing.
bool replace_file(const std::string& path, std::span<const uint8_t> bytes);

} // namespace relay_sim
