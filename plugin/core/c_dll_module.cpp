#include "plugin/core/c_dll_module.h"

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_exe_interface_holder.h"

namespace {

c_device_version device_version;

// The first four version words of the relay's device information; zeros when there is no
// device client or it does not answer.
c_device_version read_device_version() {
  c_exe_interface_v01* host = c_exe_interface_holder::get_interface_v01();
  dt_rpc_kuv* client = host ? host->get_rpc_kuv() : nullptr;
  if (!client)
    return {};
  uint32_t type = 0;
  int32_t language = 0;
  c_device_version read;
  uint16_t second[4] = {};
  if (client->get_device_info(&type, &language, &read.ss, &read.major, &read.minor, &read.bugfix, &second[0],
                              &second[1], &second[2], &second[3]) != rpc_result::done)
    return {};
  return read;
}

} // namespace

const c_device_version& device_software_version() { return device_version; }

c_dll_module::c_dll_module() { device_version = read_device_version(); }

c_dll_module::~c_dll_module() = default;

int32_t c_dll_module::set_parameter_mode(int32_t on) {
  m_mode = on ? 1 : 0;
  return 1;
}
