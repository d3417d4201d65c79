#pragma once
// The plug-in's entry points (exported by the loadable module as "_LOG_IN@8" and
// "_LOG_OUT@0") and the device module they make and delete.

#include <cstdint>

class c_dll_interface_v00;
class c_dll_module;
class c_exe_interface_v00;

/// Logs the plug-in in: keeps the host's services by the version the host answers, hands
/// the host the plug-in's interface in *out and creates the device module.
/// @return non-zero when the device module exists. Without a host or an out address an
/// internal error is shown and nothing changes.
int32_t LOG_IN(c_exe_interface_v00* host, c_dll_interface_v00** out);

/// Logs the plug-in out: deletes the device module and forgets the host. Harmless without a
/// log-in.
void LOG_OUT();

/// The device module between log-in and log-out, else null.
c_dll_module* device_module();
