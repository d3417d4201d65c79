#pragma once
// c_kuv_file_header: the identification of an offline parameter file (.kuv, a block
// container) read without its parameter values: the device type and software version of
// block (12,1) and the data version held in block (12,0). The file is outside input: a block
// of another length, or one cut short, is refused; the blocks' check sums are not consulted.

#include "common/device_prefs/c_sw_version.h"

#include <cstdint>

class c_kuv_file_header {
public:
  // Provided by the class, so that a const reader can be made without an initializer.
  c_kuv_file_header();
  virtual ~c_kuv_file_header();

  // Device type (1 F1 .. 6 T) and version {0, major, minor, bugfix} of the file at path.
  // 1 when read; 0, outputs untouched, when the file cannot be opened or block (12,1) is
  // missing, not 18 bytes long or unreadable.
  int read_device_ident(const char* path, uint32_t& device_type, dt_sw_version& version) const;
  // The 16-bit number of block (12,0). 1 when read; 0, value untouched, otherwise.
  int read_range_count(const char* path, uint16_t& value) const;
};
