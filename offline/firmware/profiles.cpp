/*
 * Gives access to the generated profiles, finds one by its exact id and looks up parameter types
 * by code within a profile.
 */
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

const par_type& par_profile::type(int32_t code) const {
  // Static, so the returned reference stays valid after the call. Its rule none has width 0, which
  // load_raw and store_raw refuse.
  static constexpr par_type no_type{0, value_rule::none, 0, 0};
  const auto it = std::find_if(types.begin(), types.end(), [code](const par_type& t) { return t.code == code; });
  return it == types.end() ? no_type : *it;
}

} // namespace fw
