#pragma once
// c_dll_interface: the operations through which the main program drives a device plug-in,
// and the plug-in's two entry points.
//
// Each generation is an abstract class whose first operation answers its version; a later
// generation only appends operations, so the order below is the calling contract between
// the host and a plug-in built separately: never reorder, never insert. A host uses
// operations 1-15 when get_version answers more than 0, and operations 16-30 only when it
// answers more than 1. The plug-in creates and deletes the object; the host only borrows it,
// so no generation has a destructor slot (the plug-in's own class adds one after slot 30).
//
// Results: 1 success, 0 failure, unless an operation says otherwise. No exception ever
// leaves an operation. Texts are UTF-8, ended by a zero byte.

#include "platform/core/ui_handle.h"

#include <cstdint>

class c_exe_interface_v00;

namespace zov::gui {
class Canvas;
class MdiFrame;
struct PrintInfo;
} // namespace zov::gui

// The data role (Qt::UserRole) under which each program-tree item keeps its item code, an int:
// fill_tree sets it, the host passes it back to open_item.
inline constexpr int c_tree_item_code_role = 0x0100;

// The buffer get_status_text fills: the host passes this many bytes.
inline constexpr int32_t c_dll_status_text_size = 256;

class c_dll_interface_v00 {
public:
  /// 0: the interface version the object implements.
  virtual int32_t get_version() { return 0; }

protected:
  ~c_dll_interface_v00() = default;
};

class c_dll_interface_v01 : public c_dll_interface_v00 {
public:
  int32_t get_version() override { return 1; }

  /// 1: unused; answers 0.
  virtual int32_t spare_1() = 0;
  /// 2: unused; answers 0.
  virtual int32_t spare_2() = 0;
  /// 3: unused; answers 1.
  virtual int32_t spare_3() = 0;
  /// 4: closes every window of the plug-in; ask non-zero asks the user first.
  /// @return 1 closed (or nothing was open), 0 the user refused.
  virtual int32_t close_all_views(int32_t ask) = 0;
  /// 5: the host's language extension text; no effect.
  virtual void set_language_extension(const char* text) = 0;
  /// 6: builds the plug-in's program-tree items of the tree mode below parent.
  virtual void fill_tree(int32_t mode, zov::TreeHandle tree, zov::TreeItemHandle parent) = 0;
  /// 7: opens the window or dialog of an item code; flag non-zero does nothing.
  virtual void open_item(int32_t flag, int32_t item_code) = 0;
  /// 8: the host's main frame, parent of the frames the plug-in's documents make.
  virtual void set_main_frame(zov::gui::MdiFrame* frame) = 0;
  /// 9: with flag 0 one polling step over the open windows (second is ignored).
  /// @return non-zero when a window did work that calls for another idle round.
  virtual int32_t idle_update(int32_t flag, int32_t second) = 0;
  /// 10: enters (enter non-zero) or leaves parameter mode for parameter set 0..4 through the
  /// parameter-mode dialog; *save becomes 1 when, on leaving, the user chose to save.
  /// @return 1 done, 0 not.
  virtual int32_t parameter_mode_dialog(int32_t enter, int16_t set, int32_t* save) = 0;
  /// 11: the device left parameter mode by itself: ends the edit session unsaved.
  virtual void end_parameter_mode() = 0;
  /// 12: the active window stores its settings.
  virtual void save_view_settings() = 0;
  /// 13: the device's parameter state as a text into buffer (c_dll_status_text_size bytes);
  /// *loaded becomes 1 when a parameter set is loaded.
  /// @return 1 when the text was set from the device's state, else 0.
  virtual int32_t get_status_text(char* buffer, int32_t* loaded) = 0;
  /// 14: the device's active protection parameter set.
  virtual int16_t get_active_parameter_set() = 0;
  /// 15: the active window prints.
  virtual void print_active_view() = 0;
};

class c_dll_interface_v02 : public c_dll_interface_v01 {
public:
  int32_t get_version() override { return 2; }

  /// 16: unused.
  virtual void spare_16() = 0;
  /// 17: prepares the pages of the parameter groups whose items are in tree.
  /// @return the page count, 0 when there is nothing to print.
  virtual uint16_t begin_print_all(zov::TreeHandle tree) = 0;
  /// 18: draws the page that info names.
  virtual void print_page(zov::gui::Canvas* canvas, zov::gui::PrintInfo* info) = 0;
  /// 19: frees the pages of begin_print_all.
  virtual void end_print_all() = 0;
  /// 20: the copy dialog that suits the device's software version.
  virtual void copy_dialog() = 0;
  /// 21: the panel picture transfer dialog.
  virtual void feeder_picture_dialog() = 0;
  /// 22: 0 after an online connect, 1 after an offline connect.
  virtual void set_offline_mode(int32_t offline) = 0;
  /// 23: copies the device's parameter sets into a parameter file.
  virtual void copy_device_sets_to_pc() = 0;
  /// 24: copies offline parameter sets into the device.
  virtual void copy_offline_sets_to_device() = 0;
  /// 25: unused.
  virtual void spare_25() = 0;
  /// 26: loads a parameter file and writes all its sets into the device.
  virtual void load_offline_parameters(const char* path) = 0;
  /// 27: saves the device's sets to the fixed test file; the host keeps its command disabled.
  virtual void save_offline_parameters() = 0;
  /// 28: reads the device's sets and saves them to path.
  virtual void save_offline_parameters_as(const char* path) = 0;
  /// 29: unused.
  virtual void spare_29() = 0;
  /// 30: the device software version read at log-in (zeros before any was read).
  virtual void get_device_version(uint16_t* major, uint16_t* minor, uint16_t* bugfix) = 0;
};

// The entry points, by the names the host resolves.
// LOG_IN: logs the plug-in in with the host's services (c_exe_interface) and stores the
// plug-in's interface in *out. Each side learns the other's generation from get_version and
// uses only the operations of that generation. The result is non-zero when the plug-in's
// device module was created.
using LOG_IN_fn = int32_t (*)(c_exe_interface_v00* host, c_dll_interface_v00** out);
// LOG_OUT: logs the plug-in out; harmless without a log-in.
using LOG_OUT_fn = void (*)();
inline constexpr char LOG_IN_export[] = "_LOG_IN@8";
inline constexpr char LOG_OUT_export[] = "_LOG_OUT@0";
