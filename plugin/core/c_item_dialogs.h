#pragma once
// The dialogs that program-tree items open instead of a window (the disturbance recorder, the
// service and test dialog, the device clock, the switchable sets, the copy animation, the
// reset functions, the CAN device number, the parameterisation test). The dialogs' side
// installs the runner when the library starts; with none installed, those items do nothing.

#include <cstdint>

class c_item_dialogs {
public:
  virtual ~c_item_dialogs() = default;
  /// Runs the dialog of item_code modally; its result is not used.
  virtual void run(int32_t item_code) = 0;
};

/// true for the item codes that open a dialog rather than a window.
bool opens_dialog(int32_t item_code);

// The installed runner, or null.
c_item_dialogs* item_dialogs();

// Installs runner (not owned; null: none). @return the previous one.
c_item_dialogs* install_item_dialogs(c_item_dialogs* runner);
