#include "plugin/core/plugin_entry.h"

#include "interfaces/c_dll_interface.h"
#include "platform/core/boundary_guard.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/plugin_ids.h"

#include <memory>

namespace {

std::unique_ptr<c_dll_module> module;

void delete_device_module() {
  c_comm_lock::forget_mutex();
  dll_interface().attach_module(nullptr);
  module.reset();
}

// Keeps the host, makes the device module and only then hands the interface over, so that a
// failure on the way leaves *out as it was.
int32_t log_in(c_exe_interface_v00* host, c_dll_interface_v00** out) {
  if (!host || !out) {
    zov::message_box(plugin_ids::fixed_text::LogInNullPointer, "", zov::mb::Ok);
    return 0;
  }
  // A second log-in without a log-out replaces the module instead of losing it.
  delete_device_module();
  c_exe_interface_holder::attach(host);
  set_device_configuration(plugin_state());
  module = std::make_unique<c_dll_module>(plugin_state());
  dll_interface().attach_module(module.get());
  *out = &dll_interface();
  return 1;
}

} // namespace

// A failed log-in is reported and leaves the plug-in logged out.
int32_t LOG_IN(c_exe_interface_v00* host, c_dll_interface_v00** out) {
  const int32_t logged_in = zov::guard_boundary("LOG_IN", [&] { return log_in(host, out); }, 0);
  if (!logged_in && host && out)
    c_exe_interface_holder::forget();
  return logged_in;
}

void LOG_OUT() {
  zov::guard_boundary("LOG_OUT", delete_device_module);
  c_exe_interface_holder::forget();
}

c_dll_module* device_module() { return module.get(); }
