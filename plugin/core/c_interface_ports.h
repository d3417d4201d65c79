#pragma once
// The dialogs and printers that operations of the interface object open, one port each. The
// dialogs' side installs its implementations when the library starts. Where a port is not
// installed, the operation tells the user that the function is not available and changes
// nothing (c_dll_interface).

#include "platform/core/ui_handle.h"

#include <cstdint>
#include <utility>

namespace zov::gui {
class Canvas;
struct PrintInfo;
} // namespace zov::gui

// One installable implementation of Interface (not owned; null: none).
template <class Interface>
class c_port {
public:
  static Interface* get() { return slot(); }
  /// @return the implementation installed before.
  static Interface* install(Interface* implementation) { return std::exchange(slot(), implementation); }

private:
  static Interface*& slot() {
    static Interface* installed = nullptr;
    return installed;
  }
};

// How a run of the parameter-mode dialog ended.
struct c_param_mode_outcome {
  bool ok = false;             // ended with OK (or closed itself after leaving)
  bool save = false;           // leaving: the user chose to save the changes
  bool session_closed = false; // leaving: the device has closed its edit session
};

// The parameter-mode dialog and the wait for the device's restart.
class c_mode_dialogs {
public:
  virtual ~c_mode_dialogs() = default;
  /// Enters (enter) or leaves parameter mode for set (0 system set, 1 to 4 protection sets).
  virtual c_param_mode_outcome run_parameter_mode(bool enter, uint16_t set) = 0;
  /// Waits until the relay has restarted.
  virtual void run_restart() = 0;
};

// Printing the parameter lists of every group in the program tree.
class c_print_all {
public:
  virtual ~c_print_all() = default;
  /// Prepares the pages of the groups whose items are in tree. @return the page count.
  virtual uint16_t begin(zov::TreeHandle tree) = 0;
  virtual void print_page(zov::gui::Canvas* canvas, zov::gui::PrintInfo* info) = 0;
  virtual void end() = 0;
};

// Copying parameter sets between the relay, its flash disk and the PC.
class c_copy_dialogs {
public:
  virtual ~c_copy_dialogs() = default;
  /// The copy dialog; offline_form: the form of device software 2.8.0 and later.
  virtual void run_copy(bool offline_form) = 0;
};

// The transfer of the panel picture.
class c_panel_picture_dialog {
public:
  virtual ~c_panel_picture_dialog() = default;
  virtual void run() = 0;
};

// The dialogs that move the relay's parameter sets between the device and an offline
// parameter file (.kuv).
class c_offline_files {
public:
  virtual ~c_offline_files() = default;
  /// Reads the device's sets and saves them to a file the user names.
  virtual void run_device_sets_to_pc() = 0;
  /// Loads a file the user names into the sets the user chooses.
  /// @return true when the system set was written into the device.
  virtual bool run_offline_sets_to_device() = 0;
};
