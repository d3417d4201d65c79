#pragma once
// A host of version 2 attached to the plug-in for the length of a test (or a benchmark): it
// lends a device client and a communication mutex, and the plug-in's state starts afresh with
// the relay configuration of the T model.

#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/tests/fake_exe_interface.h"

namespace plugin_test {

struct attached_host {
  explicit attached_host(dt_rpc_kuv* client) {
    host.client = client;
    host.mutex = &mutex;
    c_exe_interface_holder::attach(&host);
    c_comm_lock::forget_mutex(); // the lock asks this host for its mutex
    plugin_state() = c_plugin_state{};
    set_device_configuration(plugin_state());
  }
  ~attached_host() {
    c_exe_interface_holder::forget();
    c_comm_lock::forget_mutex();
    plugin_state() = c_plugin_state{};
  }
  attached_host(const attached_host&) = delete;
  attached_host& operator=(const attached_host&) = delete;

  fake_comm_mutex mutex;
  fake_exe_interface host{2};
};

} // namespace plugin_test
