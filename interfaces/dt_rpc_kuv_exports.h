#pragma once
// The exports of a device-client library (the online "RPC_KUV_002" or an offline device
// library), by the names the system resolves. The library creates and owns the client;
// callers only borrow it and give it back with RemoveRpcKUVClient.

#include <cstdint>

class dt_rpc_kuv;

using GetRpcKUVClient_fn = dt_rpc_kuv* (*)(const char* application, const char* service,
                                          uint16_t transmit_id, uint16_t receive_id);
using RemoveRpcKUVClient_fn = void (*)(dt_rpc_kuv* client);
using CleanKUVUpForExit_fn = void (*)();
inline constexpr char GetRpcKUVClient_export[] = "?GetRpcKUVClient@@YAPAVdt_rpc_kuv@@PBD0GG@Z";
inline constexpr char RemoveRpcKUVClient_export[] = "?RemoveRpcKUVClient@@YAXPAVdt_rpc_kuv@@@Z";
inline constexpr char CleanKUVUpForExit_export[] = "?CleanKUVUpForExit@@YAXXZ";
