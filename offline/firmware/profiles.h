#pragma once
// The profiles compiled into the engine, one per folder under data/profiles/.

#include "offline/firmware/par_profile.h"

#include <span>
#include <string_view>

namespace fw {

// Every compiled profile.
std::span<const par_profile* const> profiles();

// The profile with that id ("L_2.09"), or nullptr.
const par_profile* find_profile(std::string_view id);

} // namespace fw
