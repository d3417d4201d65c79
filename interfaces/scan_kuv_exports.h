#pragma once
// The exports of the bus scan library "Scan_KUV.dll", by the names the system resolves.
// The main program and the device plug-in load the library by name, set the texts of its
// dialog, run one dialog export and free the library again.
//
// Texts cross the module boundary as UTF-8 C strings; the library copies them.

#include <cstdint>

// Which caller text SetTexte sets.
enum ScanTexte : int32_t {
  ScanTextTitle = 0,        // the dialog's title (also the connect button's in CAN-number mode)
  ScanTextSearch = 1,       // the search button
  ScanTextCancelSearch = 2, // the cancel-search button
  ScanTextConnect = 3,      // the connect button
  ScanTextCancel = 4,       // the cancel button
};
inline constexpr int ScanTexteCount = 5;

inline constexpr char ScanLibraryName[] = "Scan_KUV.dll";

// connected: 0, or 1 when the dialog ended with OK and a relay was chosen for connecting (its
// identifiers are then the stored ones). scan_at_start: a full scan starts by itself.
using BusKUV_fn = int (*)(int& connected, int scan_at_start);
// A silent scan: 1 with the quadruple of the one relay picked, 0 when none was.
using ScanBusKUV_fn = int (*)(uint16_t& kuv_transmit, uint16_t& kuv_receive, uint16_t& ffs_transmit,
                              uint16_t& ffs_receive);
// ok: 1 when the dialog ended with OK and a free slot was chosen; can_id is then its index 0..15.
using SetCanId_fn = int (*)(int& ok, int& can_id);
// Stores text as caller text which (0..4); another value changes nothing. Answers 1.
using SetTexte_fn = int (*)(ScanTexte which, const char* text);

inline constexpr char BusKUV_export[] = "?BusKUV@@YAHAAHH@Z";
inline constexpr char ScanBusKUV_export[] = "?ScanBusKUV@@YAHAAG000@Z";
inline constexpr char SetCanId_export[] = "?SetCanId@@YAHAAH0@Z";
inline constexpr char SetTexte_export[] = "?SetTexte@@YAHW4ScanTexte@@VCString@@@Z";
