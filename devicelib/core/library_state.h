#pragma once
// The library's state shared by every window and every instance of its exported class: the
// binding to the editor, the working copy of the interlocking matrix, and the configuration
// rows of the status dialog and the information sheet.

#include "devicelib/core/config_rows.h"
#include "devicelib/core/host_binding.h"
#include "interfaces/device_library.h"

#include <array>

namespace devicelib {

struct LibraryState {
  HostCallbacks host;
  pentrix::dt_binfile_logic matrix{};
  std::array<ConfigRow, config_row_count> rows{};

  // The rows, their number texts and power output codes cleared.
  void clear_rows() { rows = {}; }
  // The ON and OFF codes of the library's matrix into target; target's header words stay.
  void copy_codes_to(pentrix::dt_binfile_logic& target) const;
};

// The one state of the library.
LibraryState& library();

} // namespace devicelib
