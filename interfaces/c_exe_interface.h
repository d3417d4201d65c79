#pragma once
// The host-services interface that the main program lends the device plug-in at log-in.
//
// Each generation is an abstract class whose first operation answers its version; a later
// generation only appends operations. A plug-in built on its own relies on the order of the
// virtual operations, so it never changes:
//
//   slot 0  get_version        slot 5  get_comm_mutex
//   slot 1  get_rpc_kuv        slot 6  check_password
//   slot 2  set_status_text    slot 7  is_parameter_mode
//   slot 3  set_progress       slot 8  get_rpc_ffs
//   slot 4  wait_cursor        slot 9  destructor (of the host's implementation only)
//
// The bases have no destructor slot: only the host deletes its object. Texts are UTF-8 and
// end with a zero byte. Results are 1 for success and 0 for failure; nothing is thrown.

#include <cstdint>

class dt_comm_mutex;
class dt_rpc_ffs;
class dt_rpc_kuv;

class c_exe_interface_v00 {
public:
  /// Slot 0: the interface generation of the object.
  virtual int get_version() { return 0; }

protected:
  ~c_exe_interface_v00() = default;
};

class c_exe_interface_v01 : public c_exe_interface_v00 {
public:
  int get_version() override { return 1; }
  /// Slot 1: the device client of the connected relay; null while none is loaded.
  virtual dt_rpc_kuv* get_rpc_kuv() = 0;
  /// Slot 2: shows text in the message pane of the main window's status bar (null: nothing).
  virtual void set_status_text(const char* text) = 0;
  /// Slot 3: progress 0..100 in the progress pane; 100 empties it; other values are ignored.
  virtual void set_progress(int16_t value) = 0;
  /// Slot 4: begin (non-zero) or end (0) one level of the wait cursor; only the outermost
  /// pair switches the cursor.
  virtual void wait_cursor(int begin) = 0;
  /// Slot 5: the communication mutex, held around device access; null when there is none.
  virtual dt_comm_mutex* get_comm_mutex() = 0;
  /// Slot 6: 1 when text is the parametrising password, else 0 (also when none is stored).
  virtual int check_password(const char* text) = 0;
  /// Slot 7: 1 while the relay is in parameter mode, else 0.
  virtual int is_parameter_mode() = 0;

protected:
  ~c_exe_interface_v01() = default;
};

class c_exe_interface_v02 : public c_exe_interface_v01 {
public:
  int get_version() override { return 2; }
  /// Slot 8: the flash-file client of the connected relay; null when there is none.
  virtual dt_rpc_ffs* get_rpc_ffs() = 0;

protected:
  ~c_exe_interface_v02() = default;
};
