#pragma once
// Reads one profile folder (profile.txt, definitions.csv, elements.csv, rules.txt).

#include "tools/profilegen/profile_model.h"

#include <filesystem>

namespace profilegen {

// Throws std::runtime_error with file and line on any malformed or out-of-range entry.
Profile read_profile(const std::filesystem::path& folder);

} // namespace profilegen
