#pragma once
// The parameter set images, each kept twice: the active copy the relay runs with and the
// working copy an edit session changes. One system set and four protection sets.

#include "offline/firmware/par_profile.h"

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace fw {

enum class copy_direction { active_to_working, working_to_active };

class par_sets {
public:
  static constexpr uint16_t system_set = 0;
  static constexpr uint16_t first_protection_set = 1;
  static constexpr uint16_t protection_set_count = 4;

  explicit par_sets(const par_profile& profile);

  // The image of a set; `set` (1..4) selects a protection set and is ignored for the
  // system set. A protection set number outside 1..4 gives an empty image.
  std::span<uint8_t> working(set_kind kind, uint16_t set);
  std::span<uint8_t> active(set_kind kind, uint16_t set);
  std::span<const uint8_t> minimum(set_kind kind) const;
  std::span<const uint8_t> maximum(set_kind kind) const;

  // Copies the system set when asked, then protection set `set` when it is 1..4.
  void copy(copy_direction direction, bool system, uint16_t set);

  // Copies the system set and the protection sets 1 to 4.
  void copy_all(copy_direction direction);

  static bool is_protection_set(uint16_t set) { return set >= first_protection_set && set <= protection_set_count; }

private:
  using image = std::vector<uint8_t>;
  struct copies {
    image active;
    image working;
  };
  copies* find(set_kind kind, uint16_t set);
  static void copy_image(copies& set, copy_direction direction);

  const par_profile& m_profile;
  copies m_system;
  std::array<copies, protection_set_count> m_protection;
};

} // namespace fw
