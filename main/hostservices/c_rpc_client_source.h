#pragma once
// Where the host-services object finds the device clients it lends the plug-in: the
// communication library loader, which creates and owns them.

class dt_rpc_ffs;
class dt_rpc_kuv;

class c_rpc_client_source {
public:
  /// The device client of the loaded communication library, or null.
  virtual dt_rpc_kuv* get_rpc_kuv() = 0;
  /// The flash-file client, or null (always null offline).
  virtual dt_rpc_ffs* get_rpc_ffs() = 0;

protected:
  ~c_rpc_client_source() = default;
};
