#pragma once
// Writes the profiles as one C++ source that defines them and fw::generated_profiles().

#include "tools/profilegen/profile_model.h"

#include <ostream>
#include <vector>

namespace profilegen {

void write_profiles(std::ostream& out, const std::vector<Profile>& profiles);

} // namespace profilegen
