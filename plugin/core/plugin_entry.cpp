#include "plugin/core/plugin_entry.h"

#include "interfaces/c_dll_interface.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "platform/core/ui_port.h"

#include <memory>

namespace {

std::unique_ptr<c_dll_module> module;

void delete_device_module() {
  c_comm_lock::forget_mutex();
  module.reset();
}

} // namespace

// Nothing may be thrown back into the host.
int32_t LOG_IN(c_exe_interface_v00* host, c_dll_interface_v00** out) {
  try {
    if (!host || !out) {
      zov::message_box("Internal Error in function LOG_IN (NULL PTR)", "", zov::mb::Ok);
      return 0;
    }
    // A second log-in without a log-out replaces the module instead of losing it.
    delete_device_module();
    c_exe_interface_holder::attach(host);
    *out = &dll_interface();
    module = std::make_unique<c_dll_module>();
    return 1;
  } catch (...) {
    return module ? 1 : 0;
  }
}

void LOG_OUT() {
  try {
    delete_device_module();
  } catch (...) {
  }
  c_exe_interface_holder::forget();
}

c_dll_module* device_module() { return module.get(); }
