#pragma once
// What the main program's windows and prompts (main frame, program tree, connection
// overview, password prompts) ask of the application object. They are given this port, or
// find the one the application installed, and never include the application itself, which
// builds them.

class c_dll_interface_v01;
class c_dll_interface_v02;

class halvane_app_port {
public:
  /// The logged-in plug-in's interface when its version is above 0, else null.
  virtual c_dll_interface_v01* plugin_v01() const = 0;
  /// The logged-in plug-in's interface when its version is above 1, else null.
  virtual c_dll_interface_v02* plugin_v02() const = 0;
  /// 1 while the application is in parameter mode.
  virtual int parameter_mode() const = 0;
  /// True when the main frame may close (nothing is connected).
  virtual bool close_allowed() const = 0;
  /// The device left parameter mode by itself (the status poll saw it).
  virtual void device_left_parameter_mode() = 0;
  /// A status poll: whether the connected relay still answers (c_connection_watch).
  virtual void watch_connection() = 0;
  /// The program tree chose an item (item data > 0 goes to the plug-in, < 0 are the main
  /// program's own items).
  virtual void open_program_item(int code, int item_data) = 0;
  /// The connection overview closed.
  virtual void forget_connection_overview() = 0;
  /// A wrong parameter-mode password was typed.
  virtual void count_wrong_password() = 0;

  /// The port of the application object while one exists, else null: for the windows the
  /// framework makes by class name, which cannot be handed it.
  static halvane_app_port* installed() { return s_installed; }

protected:
  halvane_app_port() = default;
  ~halvane_app_port() = default;
  static void install(halvane_app_port* port) { s_installed = port; }

private:
  static inline halvane_app_port* s_installed = nullptr;
};
