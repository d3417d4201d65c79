#pragma once
// The four exports of the bus scan library as functions, for the module's export table and
// for tests that call them without loading the module. The exports scan over the clients of
// the online communication library; the ..._on forms do the same over the clients given.

#include "interfaces/scan_kuv_exports.h"

class c_kuv_client_source;

namespace scan_exports {

int BusKUV(int& connected, int scan_at_start);
int ScanBusKUV(uint16_t& kuv_transmit, uint16_t& kuv_receive, uint16_t& ffs_transmit, uint16_t& ffs_receive);
int SetCanId(int& ok, int& can_id);
int SetTexte(ScanTexte which, const char* text);

int BusKUV_on(c_kuv_client_source& clients, int& connected, int scan_at_start);
int ScanBusKUV_on(c_kuv_client_source& clients, uint16_t& kuv_transmit, uint16_t& kuv_receive, uint16_t& ffs_transmit,
                  uint16_t& ffs_receive);
int SetCanId_on(c_kuv_client_source& clients, int& ok, int& can_id);

} // namespace scan_exports
