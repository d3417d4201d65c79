#pragma once
// The device clients of the online communication library "RPC_KUV_002.DLL", loaded from the
// program's folder for as long as this object lives. Without the library or its entry points
// no client can be made, and every slot counts as silent.

#include "scan/c_bus_scanner.h"
#include "interfaces/dt_rpc_kuv_exports.h"
#include "platform/loader/library.h"

class c_kuv_client_library final : public c_kuv_client_source {
public:
  static constexpr char LibraryName[] = "RPC_KUV_002.DLL";
  static constexpr char ApplicationName[] = "Halvane";
  static constexpr char ServiceName[] = "KUV";

  c_kuv_client_library();

  bool is_loaded() const { return m_get && m_remove; }

  dt_rpc_kuv* get_client(uint16_t kuv_transmit, uint16_t kuv_receive) override;
  void remove_client(dt_rpc_kuv* client) override;

private:
  zov::Library m_library;
  GetRpcKUVClient_fn m_get = nullptr;
  RemoveRpcKUVClient_fn m_remove = nullptr;
};
