/*
 * Loads the client library once at construction and forwards client requests to two functions
 * looked up in it.
 */
#include "scan/c_kuv_client_library.h"

c_kuv_client_library::c_kuv_client_library() {
  if (!m_library.load(LibraryName))
    return;
  m_get = m_library.get_proc_as<GetRpcKUVClient_fn>(GetRpcKUVClient_export);
  m_remove = m_library.get_proc_as<RemoveRpcKUVClient_fn>(RemoveRpcKUVClient_export);
}

dt_rpc_kuv* c_kuv_client_library::get_client(uint16_t kuv_transmit, uint16_t kuv_receive) {
  if (!is_loaded())
    return nullptr;
  return m_get(ApplicationName, ServiceName, kuv_transmit, kuv_receive);
}

void c_kuv_client_library::remove_client(dt_rpc_kuv* client) {
  // Null is ignored, so a failed get_client result can be passed back.
  if (is_loaded() && client)
    m_remove(client);
}
