/*
 * Passes a progress percentage, narrowed to 16 bits, to the host interface if there is one.
 */
#include "plugin/core/host_progress.h"

#include "interfaces/c_exe_interface.h"
#include "plugin/core/c_exe_interface_holder.h"

#include <cstdint>

void set_host_progress(int percent) {
  if (c_exe_interface_v01* host = c_exe_interface_holder::get_interface_v01())
    host->set_progress(static_cast<int16_t>(percent));
}
