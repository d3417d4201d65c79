/*
 * Keeps the host pointer from log-in in two file-wide variables, one per interface generation, and
 * reaches the device client through them. The client is requested from the host on each call and
 * not cached, so after forget() device reads simply fail.
 */
#include "plugin/core/c_exe_interface_holder.h"

#include "common/device_prefs/c_sw_version.h"
#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/ui_port.h"
#include "plugin/core/plugin_ids.h"

namespace {

c_exe_interface_v01* host_v01 = nullptr;
c_exe_interface_v02* host_v02 = nullptr;

} // namespace

void c_exe_interface_holder::attach(c_exe_interface_v00* host) {
  forget();
  const int version = host ? host->get_version() : 0;
  // A null host counts as version 0 and gets the same message. Since forget() has already run, a
  // refused host also leaves no earlier one behind.
  if (version <= 0) {
    zov::message_box(plugin_ids::fixed_text::HostTooOld, "", zov::mb::Ok);
    return;
  }
  // The version tells which generation the object implements, so the casts are exact.
  host_v01 = static_cast<c_exe_interface_v01*>(host);
  // Version 1 fills only host_v01; version 2 or higher fills both.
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

bool c_exe_interface_holder::read_device_info(int32_t& type, int32_t& language, dt_sw_version& version) {
  dt_rpc_kuv* client = device_client();
  uint32_t read_type = 0;
  int32_t read_language = 0;
  dt_sw_version read;
  uint16_t second[4] = {};
  // The null check must come first, as it short-circuits the call. The answer lands in locals, so
  // the caller's variables stay untouched on failure; the second four words are received but
  // dropped.
  if (!client || client->get_device_info(&read_type, &read_language, &read.ss, &read.major, &read.minor,
                                         &read.bugfix, &second[0], &second[1], &second[2], &second[3]) !=
                     rpc_result::done)
    return false;
  type = static_cast<int32_t>(read_type);
  language = read_language;
  version = read;
  return true;
}
