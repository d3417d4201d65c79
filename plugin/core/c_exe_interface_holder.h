#pragma once
// c_exe_interface_holder: the host's services as the plug-in may use them. Log-in stores the
// host once for its version-1 operations and, when the host offers them, once for its
// version-2 operations; both point to the same object, which the plug-in never frees. Every
// host call of the plug-in goes through one of the two; null means "not available".

#include <cstdint>

class c_exe_interface_v00;
class c_exe_interface_v01;
class c_exe_interface_v02;
class dt_rpc_kuv;
struct dt_sw_version;

class c_exe_interface_holder {
public:
  /// Forgets the host held so far, then keeps host by the version it answers; a version of
  /// 0 or less is refused with a message and leaves the holder empty.
  static void attach(c_exe_interface_v00* host);
  /// Forgets the host.
  static void forget();

  /// The host for its version-1 operations, or null when not logged in.
  static c_exe_interface_v01* get_interface_v01();
  /// The host for its version-2 operations, or null (not logged in, or a version-1 host).
  static c_exe_interface_v02* get_interface_v02();

  /// The host's device client through its version-1 operations, or null.
  static dt_rpc_kuv* device_client();
  /// The relay's device information through that client: its type, its language and its
  /// software version (the first four version words).
  /// @return false, nothing changed, without a client or an answer.
  static bool read_device_info(int32_t& type, int32_t& language, dt_sw_version& version);
};
