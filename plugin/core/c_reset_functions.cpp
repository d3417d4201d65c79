/*
 * Runs one reset request on the relay and turns its result into an outcome and, in most cases, a
 * message. The checks run from parameter mode to host to device client, and the first that fails
 * ends the call before the device is asked.
 */
#include "plugin/core/c_reset_functions.h"

#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"

#include <array>

namespace {

namespace text = plugin_ids::text;

// The device client's result names, by result code.
constexpr std::array<const char*, 8> result_names = {
    "COMM_OK",
    "error COMM_TIMEOUT",
    "error COMM_INVALID_REQUEST",
    "error COMM_INVALID_RESPONSE",
    "error COMM_INFO_CHECK_ERROR",
    "error COMM_SRV_FUNCTION_ERROR",
    "error COMM_FATAL_ERROR",
    "error COMM_SERVER_NOT_READY",
};

reset_outcome tell(reset_outcome outcome, const std::string& message) {
  zov::message_box(message, "", zov::mb::Ok);
  return outcome;
}

// Without a device module the answer is false, so the reset is refused.
bool in_parameter_mode() {
  const c_dll_module* module = device_module();
  return module && module->get_mode_flag() != 0;
}

} // namespace

std::string device_result_text(int32_t result) {
  // The sign is tested before the cast, which would turn a negative code into a huge index. 7
  // gives the last name, 8 gives "error 8" and -1 gives "error -1".
  if (result >= 0 && static_cast<std::size_t>(result) < result_names.size())
    return result_names[static_cast<std::size_t>(result)];
  return "error " + std::to_string(result);
}

reset_outcome run_reset_function(int32_t code) {
  const c_exe_wait_cursor wait;
  if (!in_parameter_mode())
    return tell(reset_outcome::outside_parameter_mode, zov::load_string(text::ResetOnlyInParameterMode));
  if (!c_exe_interface_holder::get_interface_v01())
    return tell(reset_outcome::no_host, zov::load_string(text::ResetNoHost));
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  if (!client)
    return tell(reset_outcome::no_client, zov::load_string(text::ResetNoClient));
  int32_t done = 0;
  int32_t result = 0;
  {
    // The lock covers the device call only and is released before a message box can open.
    const c_comm_lock lock;
    result = client->execute_reset(code, &done);
  }
  if (result != rpc_result::done)
    return tell(reset_outcome::failed,
                zov::fill_placeholders(zov::load_string(text::ResetFailed), {device_result_text(result)}));
  // done starts at 0, so a successful call that leaves it untouched counts as not confirmed.
  if (done != 1)
    return reset_outcome::not_confirmed;
  return tell(reset_outcome::confirmed, zov::load_string(text::ResetDone));
}
