/*
 * Wraps each recorder operation in the same sequence: take the communication lock, fetch the
 * client, make one call and turn anything but done into an empty or false answer. Texts are copied
 * out of fixed buffers with a length bound before they are handed on.
 */
#include "plugin/core/c_dist_recorder_client.h"

#include "platform/text/cp1252.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"

#include <algorithm>
#include <cstring>

namespace {

// The device's record name without its padding; nothing when it is empty or holds a
// character outside printable ASCII.
std::optional<std::string> record_name(const char* buffer) {
  // The length bound covers a name that fills the whole field and has no zero byte behind it.
  std::string name(buffer, strnlen(buffer, rpc_dist_record_name_length));
  // For a name of blanks only, the search gives npos, and adding 1 wraps to 0, so everything is
  // erased and the empty test below rejects it.
  name.erase(name.find_last_not_of(' ') + 1);
  if (name.empty() || std::any_of(name.begin(), name.end(), [](char c) { return c < 0x20 || c > 0x7e; }))
    return std::nullopt;
  return name;
}

} // namespace

std::optional<uint16_t> c_dist_recorder_client::record_count() {
  const c_comm_lock lock;
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  uint16_t count = 0;
  if (!client || client->get_disturbance_record_count(&count) != rpc_result::done)
    return std::nullopt;
  return count;
}

std::optional<c_dist_recorder_device::record> c_dist_recorder_client::read_record(uint16_t index) {
  const c_comm_lock lock;
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  record read;
  // One byte more than the length passed to the relay, zeroed beforehand.
  char name[rpc_dist_record_name_length + 1] = {};
  if (!client || client->get_disturbance_record(index, &read.clock, &read.value, name, rpc_dist_record_name_length) !=
                     rpc_result::done)
    return std::nullopt;
  std::optional<std::string> plain = record_name(name);
  if (!plain)
    return std::nullopt;
  read.name = std::move(*plain);
  return read;
}

bool c_dist_recorder_client::trigger() {
  const c_comm_lock lock;
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  return client && client->trigger_disturbance_recorder() == rpc_result::done;
}

bool c_dist_recorder_client::remove(const std::string& file_name) {
  // Refuses a name that is too long before taking the lock, so nothing is sent for it.
  if (file_name.size() > rpc_dist_file_name_length)
    return false;
  const c_comm_lock lock;
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  return client && client->delete_disturbance_record(file_name.c_str()) == rpc_result::done;
}

std::optional<std::string> c_dist_recorder_client::status() {
  const c_comm_lock lock;
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  char text[rpc_dist_status_length + 1] = {};
  // A missing client ends the test before the call, and the lock is held until the text is
  // converted.
  if (!client || client->get_disturbance_recorder_status(text) != rpc_result::done)
    return std::nullopt;
  return zov::cp1252_to_utf8(std::string_view(text, strnlen(text, rpc_dist_status_length)));
}
