#pragma once
// c_dll_module: the device module, alive from log-in to log-out. At log-in it reads the
// relay's software version; it carries the plug-in's parameter-mode flag. It installs no
// document templates yet, so the plug-in has no windows of its own to open, poll or close.

#include <cstdint>

// The software version the relay reported at the last log-in (zeros before any was read).
struct c_device_version {
  uint16_t ss = 0;
  uint16_t major = 0;
  uint16_t minor = 0;
  uint16_t bugfix = 0;
};

const c_device_version& device_software_version();

class c_dll_module {
public:
  c_dll_module();
  ~c_dll_module();
  c_dll_module(const c_dll_module&) = delete;
  c_dll_module& operator=(const c_dll_module&) = delete;

  /// 1 while the plug-in is in parameter mode, else 0.
  int32_t get_mode_flag() const { return m_mode; }
  /// Enters (non-zero) or leaves parameter mode; 1.
  int32_t set_parameter_mode(int32_t on);

private:
  int32_t m_mode = 0;
};
