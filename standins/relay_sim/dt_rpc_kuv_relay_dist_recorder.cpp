// The disturbance recorder operations of the relay client. Names and status go out within
// their lengths; a file name is read no further than the longest one a record has.

#include "standins/relay_sim/dt_rpc_kuv_relay.h"

#include "offline/client/client_output.h"
#include "standins/relay_sim/dist_recorder.h"
#include "standins/relay_sim/relay_client_call.h"

#include <cstring>

using offline_output::copy_text;
using relay_sim::relay_device;

// The list holds at most 65535 records, so the cast to 16 bits keeps the count. A recording under
// way is counted too.
int32_t dt_rpc_kuv_relay::get_disturbance_record_count(uint16_t* count) {
  return answer([&](relay_device& relay) {
    if (!count)
      return rpc_result::null_argument;
    *count = static_cast<uint16_t>(relay.disturbance_recorder().records(relay.now()).size());
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::get_disturbance_record(uint16_t index, dt_kuv_clock* clock, int32_t* value, char* name,
                                                 uint16_t length) {
  return answer([&](relay_device& relay) {
    if (!given({clock, value, name}))
      return rpc_result::null_argument;
    // The list is built anew for each call, in the order of names. An index therefore holds only
    // until the records change: once REC00001 is deleted, index 0 names REC00002.
    const auto records = relay.disturbance_recorder().records(relay.now());
    // The first index past the end is already refused, with an empty list index 0; the outputs are
    // cleared so that no earlier record stays in them.
    if (index >= records.size()) {
      *clock = dt_kuv_clock{};
      *value = 0;
      copy_text(name, length, "");
      return rpc_result::refused;
    }
    const relay_sim::dist_recorder::record& record = records[index];
    *clock = record.clock;
    *value = record.value;
    copy_text(name, length, record.name);
    return rpc_result::done;
  });
}

int32_t dt_rpc_kuv_relay::trigger_disturbance_recorder() {
  return answer([&](relay_device& relay) {
    return relay.disturbance_recorder().trigger(relay.now()) ? rpc_result::done : rpc_result::refused;
  });
}

int32_t dt_rpc_kuv_relay::delete_disturbance_record(const char* file_name) {
  return answer([&](relay_device& relay) {
    if (!file_name)
      return rpc_result::null_argument;
    // Looking one character past the limit tells a name of just the longest length from a longer
    // one, without reading on to its end.
    const size_t length = strnlen(file_name, rpc_dist_file_name_length + 1);
    if (length > rpc_dist_file_name_length)
      return rpc_result::refused;
    const bool removed = relay.disturbance_recorder().remove(std::string_view(file_name, length), relay.now());
    return removed ? rpc_result::done : rpc_result::refused;
  });
}

int32_t dt_rpc_kuv_relay::get_disturbance_recorder_status(char* buffer) {
  return answer([&](relay_device& relay) {
    if (!buffer)
      return rpc_result::null_argument;
    // The caller passes no length, so the buffer must have room for rpc_dist_status_length
    // characters.
    copy_text(buffer, rpc_dist_status_length, relay.disturbance_recorder().status(relay.now(), relay.language()));
    return rpc_result::done;
  });
}
