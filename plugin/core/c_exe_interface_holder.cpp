#include "plugin/core/c_exe_interface_holder.h"

#include "interfaces/c_exe_interface.h"
#include "platform/core/ui_port.h"
#include "plugin/core/plugin_ids.h"

namespace {

c_exe_interface_v01* host_v01 = nullptr;
c_exe_interface_v02* host_v02 = nullptr;

} // namespace

void c_exe_interface_holder::attach(c_exe_interface_v00* host) {
  forget();
  const int version = host ? host->get_version() : 0;
  if (version <= 0) {
    zov::message_box(plugin_ids::fixed_text::HostTooOld, "", zov::mb::Ok);
    return;
  }
  // The version tells which generation the object implements, so the casts are exact.
  host_v01 = static_cast<c_exe_interface_v01*>(host);
  if (version > 1)
    host_v02 = static_cast<c_exe_interface_v02*>(host_v01);
}

void c_exe_interface_holder::forget() {
  host_v01 = nullptr;
  host_v02 = nullptr;
}

c_exe_interface_v01* c_exe_interface_holder::get_interface_v01() { return host_v01; }

c_exe_interface_v02* c_exe_interface_holder::get_interface_v02() { return host_v02; }

dt_rpc_kuv* c_exe_interface_holder::device_client() {
  c_exe_interface_v01* host = get_interface_v01();
  return host ? host->get_rpc_kuv() : nullptr;
}
