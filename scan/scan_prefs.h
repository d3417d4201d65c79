#pragma once
// The bus scan's own preference values under HKEY_LOCAL_MACHINE "Software\ZOV\Halvane\Prefs"
// (the key is created when missing): the slot states ("KUVButtons"), the selected slot
// ("KUVButtons_nr"), the slot and version label texts ("Geraet %d", "VerGeraet %d"), and the
// main program's connection flag ("DX_Verbindung", read only). Stored values are outside
// input: texts are cut to TextLimit bytes and a slot outside 0..15 counts as none.

#include "scan/slot_states.h"

#include <array>
#include <string>

struct c_scan_record {
  slot_states states{};
  int selected = -1; // 0..15, or -1: "KUVButtons_nr" is not written
  std::array<std::string, c_bus_scanner::SlotCount> labels;
  std::array<std::string, c_bus_scanner::SlotCount> versions;
};

namespace scan_prefs {

inline constexpr size_t TextLimit = 199;
inline constexpr char DefaultLabel[] = "---";

// Each answers false, out-value untouched, when the value cannot be read.
bool read_states(std::string& states);
bool read_selected(int& slot);
// "DX_Verbindung" holds "AN".
bool read_connected(bool& connected);
// The stored labels; a missing one is "---" (slot label) or empty (version label).
std::string read_label(int slot);
std::string read_version_label(int slot);

// Writes the states, the selected slot when there is one, and the labels; false when any
// write failed (the rest is still written).
bool write(const c_scan_record& record);

} // namespace scan_prefs
