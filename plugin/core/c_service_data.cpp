/*
 * Collects the service view's data tick by tick: the device's identity, a list of measured values
 * and the device clock. Until the first fill succeeds, each tick tries the identity and then the
 * whole list; later ticks ask only for rows that are still unread. The clock is read on every
 * tick. What was read goes back in a tick_result, while m_unread_rows and m_first_fill_pending
 * carry the state to the next tick.
 */
#include "plugin/core/c_service_data.h"

#include "common/device_prefs/c_sw_version.h"
#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_device_identity.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_mess_item.h"
#include "plugin/core/measured_value_texts.h"
#include "plugin/core/plugin_ids.h"

namespace {

constexpr const char* ServiceUnreadable = plugin_ids::fixed_text::Unreadable;

} // namespace

c_service_data::tick_result c_service_data::tick() {
  const c_comm_lock lock;
  tick_result result;
  if (m_first_fill_pending) {
    // Without an identity the list is not tried, so a relay that does not answer is not asked for
    // every row. The first fill stays pending for the next tick.
    if (fill_identity(result))
      fill_list(result);
  } else {
    read_unread_rows(result);
  }
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  dt_kuv_clock clock{};
  if (client && client->get_date_time(&clock) == rpc_result::done) {
    result.date = clock_date_text(clock);
    result.time = clock_time_text(clock);
  } else {
    // Date and time fail together, so an old clock reading is not passed on as current.
    result.date = result.time = ServiceUnreadable;
  }
  return result;
}

// Model text and both software versions, then the software type; false when the relay gave
// no device information. A software type that cannot be read leaves the type as it is.
bool c_service_data::fill_identity(tick_result& result) {
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  uint32_t type = 0;
  int32_t language = 0;
  dt_sw_version main;
  dt_sw_version signal_processor;
  if (!client ||
      client->get_device_info(&type, &language, &main.ss, &main.major, &main.minor, &main.bugfix,
                              &signal_processor.ss, &signal_processor.major, &signal_processor.minor,
                              &signal_processor.bugfix) != rpc_result::done)
    return false;
  result.identity = versions{c_device_type().get_model_text(), software_version_text(main),
                             software_version_text(signal_processor)};
  int32_t software_type = 0;
  // A failure here still returns true and lets the list be filled. Since that ends the first fill,
  // later ticks do not come back for the software type.
  if (client->get_software_type(&software_type) == rpc_result::done)
    result.software_type = software_type_text(software_type);
  return true;
}

void c_service_data::fill_list(tick_result& result) {
  std::vector<row> list;
  m_unread_rows.clear();
  // Every index gets a row, readable or not, so positions in the list match row_ids and can be
  // used by later updates.
  for (std::size_t index = 0; index < row_ids.size(); ++index) {
    bool complete = false;
    list.push_back(read_row(index, complete));
    if (!complete)
      m_unread_rows.push_back(index);
  }
  result.list = std::move(list);
  // Cleared even when rows are unread, because their indexes now stand in m_unread_rows.
  m_first_fill_pending = false;
}

void c_service_data::read_unread_rows(tick_result& result) {
  std::vector<std::size_t> still_unread;
  for (std::size_t index : m_unread_rows) {
    bool complete = false;
    row read = read_row(index, complete);
    if (!complete) {
      still_unread.push_back(index);
      continue;
    }
    // Only completed rows are passed on, each with its index; the others keep the placeholder from
    // the first fill.
    result.rows.emplace_back(index, std::move(read));
  }
  // Replaced after the loop, which is still walking the old list until then.
  m_unread_rows = std::move(still_unread);
}

// A relay that gives no value is asked nothing more for that row. The value and its unit come
// before the name, since a failed read clears the item.
c_service_data::row c_service_data::read_row(std::size_t index, bool& complete) {
  complete = true;
  // An id of 0 marks a row without a measured value: it comes back blank and complete, so it is
  // never asked for again.
  if (index >= row_ids.size() || row_ids[index] == 0)
    return {true, {}, {}};
  constexpr int mode = rpc_display_mode::absolute;
  c_mess_item item(row_ids[index]);
  if (!item.read(mode)) {
    complete = false;
    return {false, ServiceUnreadable, service_value_text(0.0, std::nullopt)};
  }
  const double value = item.get_value(mode);
  std::string unit;
  const bool unit_read = item.get_value_text(mode, unit) != 0;
  std::string name;
  // The name alone decides whether a row with a value is complete. If it fails, the value is
  // returned beside a placeholder and the row is tried again; a missing unit does not cause
  // another try.
  complete = item.get_name_text(name) != 0;
  return {false, complete ? name : std::string(ServiceUnreadable),
          service_value_text(value, unit_read ? std::optional<std::string>(unit) : std::nullopt)};
}
