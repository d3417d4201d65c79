#include "offline/firmware/profiles.h"

#include <algorithm>

namespace fw {

// Defined in the generated source.
std::span<const par_profile* const> generated_profiles();

std::span<const par_profile* const> profiles() {
  return generated_profiles();
}

const par_profile* find_profile(std::string_view id) {
  const auto all = profiles();
  const auto it = std::find_if(all.begin(), all.end(), [id](const par_profile* p) { return p->id == id; });
  return it == all.end() ? nullptr : *it;
}

} // namespace fw
