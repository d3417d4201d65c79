/*
 * Allocates both copies of the set images and hands out views of them by kind and number. A copy
 * overwrites one whole image with its twin, while the limit images come straight from the profile.
 */
#include "offline/firmware/par_sets.h"

namespace fw {

// The images start zero-filled; defaults are not loaded here. The profile is kept by reference and
// must outlive this object.
par_sets::par_sets(const par_profile& profile)
    : m_profile(profile), m_system{image(profile.system.size), image(profile.system.size)} {
  for (copies& set : m_protection)
    set = {image(profile.protection.size), image(profile.protection.size)};
}

par_sets::copies* par_sets::find(set_kind kind, uint16_t set) {
  if (kind == set_kind::system)
    return &m_system;
  return is_protection_set(set) ? &m_protection[set - 1] : nullptr;
}

// The empty span for a bad set number makes load_raw and store_raw refuse the access, so callers
// need no check of their own.
std::span<uint8_t> par_sets::working(set_kind kind, uint16_t set) {
  copies* found = find(kind, set);
  return found ? std::span<uint8_t>(found->working) : std::span<uint8_t>();
}

std::span<uint8_t> par_sets::active(set_kind kind, uint16_t set) {
  copies* found = find(kind, set);
  return found ? std::span<uint8_t>(found->active) : std::span<uint8_t>();
}

std::span<const uint8_t> par_sets::minimum(set_kind kind) const {
  return m_profile.layout(kind).minimum;
}

std::span<const uint8_t> par_sets::maximum(set_kind kind) const {
  return m_profile.layout(kind).maximum;
}

void par_sets::copy_image(copies& set, copy_direction direction) {
  if (direction == copy_direction::active_to_working)
    set.working = set.active;
  else
    set.active = set.working;
}

void par_sets::copy(copy_direction direction, bool system, uint16_t set) {
  if (system)
    copy_image(m_system, direction);
  if (is_protection_set(set))
    copy_image(m_protection[set - 1], direction);
}

void par_sets::copy_all(copy_direction direction) {
  // Set 0 is no protection set, so this call copies the system set alone.
  copy(direction, true, 0);
  for (uint16_t set = 1; set <= protection_set_count; ++set)
    copy(direction, false, set);
}

} // namespace fw
