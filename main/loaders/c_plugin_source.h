#pragma once
// Where the main program finds the interface of the logged-in device plug-in: the plug-in
// loader. Version-1 operations may be called through the first pointer, version-2 operations
// only through the second; both are null while no plug-in is logged in.

class c_dll_interface_v01;
class c_dll_interface_v02;

class c_plugin_source {
public:
  /// The plug-in's interface when its version is above 0, else null.
  virtual c_dll_interface_v01* get_interface_v01() = 0;
  /// The plug-in's interface when its version is above 1, else null.
  virtual c_dll_interface_v02* get_interface_v02() = 0;

protected:
  ~c_plugin_source() = default;
};
