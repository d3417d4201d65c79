#include "plugin/core/c_akt_mess_data.h"

#include "plugin/core/c_comm_lock.h"

#include <array>

namespace {

// The measurement identifiers of the items in the order the view places them. Some
// measurements appear twice, at two places of the view; 0 holds a place without a value.
constexpr std::array<uint32_t, c_akt_mess_data::item_count> present_value_ids = {
    1,   2,   3,   4,   0,   22,  23,  14,  11,  12,  13,  7,   8,   9,   10,  63,
    64,  65,  66,  67,  68,  179, 182, 185, 180, 183, 186, 181, 184, 187, 1,   2,
    3,   101, 102, 103, 202, 205, 206, 4,   175, 176, 167, 168, 201, 22,  23};

} // namespace

c_akt_mess_data::c_akt_mess_data() : m_items(present_value_ids) {}

// A failing item clears itself and shows as unreadable; the round goes on with the next one.
int c_akt_mess_data::poll() {
  const c_comm_lock lock;
  const uint16_t index = m_poll_index;
  m_items.read(index);
  notify([index](c_akt_mess_observer& view) { view.show_values(0, index); });
  m_poll_index = uint16_t((index + 1) % item_count);
  return 1;
}
