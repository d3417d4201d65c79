#pragma once
// c_bus_scanner: finds out which of the 16 CAN identifier slots hold a relay. For each slot it
// opens a device client on the slot's KUV identifiers, asks for the version and gives the
// client back, so that only one client is open at a time. For an answering slot it can also
// read the relay's model and software version and name the slot ("3: F5").
//
// The clients come from a c_kuv_client_source: the online communication library
// "RPC_KUV_002.DLL" (c_kuv_client_library) or, in tests, a fake bus.

#include "common/device_prefs/c_can_id_table.h"
#include "common/device_prefs/c_sw_version.h"

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

class dt_rpc_kuv;

class c_kuv_client_source {
public:
  virtual ~c_kuv_client_source() = default;
  // A client on these identifiers, or null when none can be made.
  virtual dt_rpc_kuv* get_client(uint16_t kuv_transmit, uint16_t kuv_receive) = 0;
  virtual void remove_client(dt_rpc_kuv* client) = 0;
};

// What a slot's relay reported. Zero when nothing answered or its information could not be
// read.
struct c_slot_device {
  std::string text;     // "3: F5"; "---" when the information could not be read
  dt_sw_version version{};
  uint32_t model = 0;   // 1 F1, 2 F3, 3 F5, 4 L, 5 DS, 6 T
  bool read = false;    // the device information was read (model and version are the relay's)
};

class c_bus_scanner {
public:
  static constexpr int SlotCount = c_can_id_table::RowCount;
  static constexpr char UnreadableText[] = "---";

  explicit c_bus_scanner(c_kuv_client_source& clients);

  // Probes every slot in order and keeps which answered; answers 1.
  int ProbeAll();
  bool answered(int slot) const { return slot >= 0 && slot < SlotCount && m_answered[size_t(slot)]; }
  // After ProbeAll: 0 when no slot answered or the choice was cancelled; otherwise 1 and the
  // quadruple of the one answering slot, or, with several, of the one the user chose: choose
  // gets the number answering and answers the position chosen among them (0 first), or -1.
  int ChooseDevice(c_can_id_row& chosen, const std::function<int(int answering)>& choose);
  // Probes one slot (0..15); 1 and the relay's description when a relay answered, else 0
  // with device untouched.
  int QuerySlot(int slot, c_slot_device& device);
  // The slot's text from the client's device information; "---" (device untouched) when
  // the information cannot be read.
  static std::string DescribeSlot(dt_rpc_kuv& client, int slot, c_slot_device& device);
  // "n+1: F5" for a known model code; "---" for another.
  static std::string slot_text(int slot, uint32_t model);

  const c_can_id_row& row(int slot) const { return m_table.row(slot); }

private:
  // Opens a client on the slot, asks for its version and, when then is given and the relay
  // answered, runs it with the still open client; the client is given back at the end.
  bool probe(int slot, const std::function<void(dt_rpc_kuv&)>& then);

  c_kuv_client_source& m_clients;
  c_can_id_table m_table;
  std::array<bool, SlotCount> m_answered{};
};

// The supported software versions stored per model, read once (on the thread that may read
// the preferences) so that a scan thread can decide without touching them.
class c_known_versions {
public:
  // Reads the stored versions of the models 1..6.
  static c_known_versions read();
  // Whether the connect would take the device: its model has a stored version and that is
  // at least the device's major.minor (c_sw_version::supports). A model without a stored
  // version (5 DS, an unknown code) cannot be connected to and counts as unknown, as a newer
  // software does. A relay whose information could not be read yet (it is booting) counts as
  // known: its slot says so, and a later scan reads it.
  bool is_known(const c_slot_device& device) const;

  // Sets the stored version of a model (1..6), for callers that have it at hand.
  void set(uint32_t model, dt_sw_version version);

private:
  std::array<std::optional<dt_sw_version>, 7> m_versions{};
};
