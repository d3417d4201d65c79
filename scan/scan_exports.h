#pragma once
// The four exports of the bus scan library as functions, for the module's export table and
// for tests that call them without loading the module.

#include "interfaces/scan_kuv_exports.h"

class c_kuv_client_source;

namespace scan_exports {

int BusKUV(int& connected, int scan_at_start);
int ScanBusKUV(uint16_t& kuv_transmit, uint16_t& kuv_receive, uint16_t& ffs_transmit, uint16_t& ffs_receive);
int SetCanId(int& ok, int& can_id);
int SetTexte(ScanTexte which, const char* text);

// The clients the exports scan with; null (the default): the online communication library.
void use_clients(c_kuv_client_source* clients);

} // namespace scan_exports
