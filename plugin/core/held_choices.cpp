/*
 * Tries out candidate values on a parameter engine and keeps those that read back unchanged.
 * held_values picks the client: the device client itself when offline, otherwise the client of an
 * engine built on top of it. held_in_session then notes the element's present value, writes and
 * rereads each candidate that differs from it, and puts the noted value back last. A missing
 * answer travels up as an empty optional, which held_values turns into the full input list.
 */
#include "plugin/core/held_choices.h"

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_parameter_types.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/pc_parameter_engine.h"
#include "plugin/core/plugin_ids.h"

#include <optional>

namespace {

// The edit session's values are read with set selector 0.
constexpr uint16_t edit_session_set = 0;

bool session_open(dt_rpc_kuv& client) {
  int32_t state = 0;
  return client.get_edit_state(plugin_ids::SessionUser, &state) == rpc_result::done &&
         state == rpc_edit_state::editing;
}

// What the element holds in the edit session, in the width of its type.
std::optional<int32_t> held_now(dt_rpc_kuv& client, const choice_target& target) {
  int32_t valid = 0, type = 0, value = 0, minimum = 0, maximum = 0;
  uint16_t factor = 0;
  if (client.read_parameter_info(static_cast<int32_t>(target.parameter), edit_session_set, target.element, &valid,
                                 &type, &value, &minimum, &maximum, &factor) != rpc_result::done)
    return std::nullopt;
  // Types that are not 32 bits wide are cut to their low 16 bits without sign extension, so a raw
  // -1 reads as 65535 and a candidate has to come in that form to match.
  return raw_width(static_cast<uint32_t>(type)) == 32 ? value : (value & 0xFFFF);
}

bool write(dt_rpc_kuv& client, const choice_target& target, int32_t value) {
  int32_t written = 0, corrected = 0;
  return client.write_parameter(plugin_ids::SessionUser, static_cast<int32_t>(target.parameter), target.element, value,
                                &written, &corrected) == rpc_result::done &&
         written == 1;
}

// Asks client's open edit session: each value in question written and read back, the value
// held before written back at the end; none without an open session.
std::optional<std::vector<int32_t>> held_in_session(dt_rpc_kuv& client, const choice_target& target,
                                                    const std::vector<int32_t>& values) {
  const std::optional<int32_t> before = session_open(client) ? held_now(client, target) : std::nullopt;
  if (!before)
    return std::nullopt;
  std::vector<int32_t> held;
  bool probed = false;
  for (const int32_t value : values) {
    if (value != *before) {
      probed = true;
      // With 7 written and 9 read back, 7 is dropped; a failed reread yields no value, compares
      // unequal and drops it too.
      if (!write(client, target, value) || held_now(client, target) != value)
        continue;
    }
    held.push_back(value);
  }
  // A refused write also counts as a probe, so the old value is written back whenever a write was
  // tried.
  if (probed)
    write(client, target, *before);
  return held;
}

} // namespace

std::vector<int32_t> held_values(const choice_target& target, const std::vector<int32_t>& values) {
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  if (!client)
    return values;
  const c_comm_lock lock;
  const c_exe_wait_cursor wait;
  if (plugin_state().offline != 0)
    return held_in_session(*client, target, values).value_or(values);
  const c_pc_parameter_engine engine(*client);
  if (!engine.client())
    return values;
  return held_in_session(*engine.client(), target, values).value_or(values);
}
