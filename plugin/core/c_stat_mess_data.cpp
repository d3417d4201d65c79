/*
 * Binds the fixed identifier table to the items and rereads them in one blocking pass on request.
 * The table's order is the view's order, so moving an entry moves its value on screen.
 */
#include "plugin/core/c_stat_mess_data.h"

#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/host_progress.h"

#include <array>

namespace {

// The measurement identifiers of the items in the order the view places them; 0 holds a
// place without a value.
constexpr std::array<uint32_t, c_stat_mess_data::item_count> statistics_ids = {
    24,  25,  26,  28,  29,  30,  211, 212, 213, 214, 215, 216, 46,  154, 47,  155, 48,  156,
    49,  157, 50,  51,  40,  41,  42,  43,  44,  45,  32,  33,  34,  36,  37,  38,  158, 159,
    160, 161, 162, 163, 164, 165, 166, 207, 208, 203, 204, 0,   0,   0,   197, 199, 198, 200,
    209, 210, 27,  31,  177, 178, 188, 189, 190, 191, 192, 193, 194, 195, 196};

} // namespace

c_stat_mess_data::c_stat_mess_data() : m_items(statistics_ids) {}

void c_stat_mess_data::reread() {
  {
    // The inner block gives back the lock and the wait cursor before the views are told. Its early
    // return leaves the whole function, so without a host no view is notified.
    const c_exe_wait_cursor wait;
    const c_comm_lock lock;
    if (!c_exe_interface_holder::get_interface_v01())
      return;
    set_host_progress(0);
    for (uint16_t index = 0; index < item_count; ++index) {
      m_items.read(index);
      // Index 34 of 69 shows 49 percent; the last item reaches only 98, hence the closing 100.
      set_host_progress(index * 100 / item_count);
    }
    set_host_progress(100);
  }
  notify([](c_stat_mess_observer& view) { view.refresh_values(); });
}
