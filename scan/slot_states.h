#pragma once
// The states of the 16 slots of the bus scan, how each looks (picture and tooltip text), and
// how the states are kept in the preferences: one character per slot.

#include "scan/c_bus_scanner.h"

#include <array>
#include <string>
#include <string_view>

enum class slot_state { empty, present, connected, unknown_version };

// The slot pictures, by the numbers of the system's bitmaps.
namespace slot_bitmap {
inline constexpr int Empty = 14035;
inline constexpr int Present = 14034;
inline constexpr int Connected = 14023;
inline constexpr int UnknownVersion = 14046;
inline constexpr int ChosenToConnect = 14038;
inline constexpr int ChosenAsCanNumber = 14039;
} // namespace slot_bitmap

// The library's own texts, numbered 1..10 as the dialog uses them.
namespace scan_text {
inline constexpr int UnknownVersionTip = 1;
inline constexpr int UnknownVersionMessage = 2;
inline constexpr int ConnectedTip = 3;
inline constexpr int BootingTip = 4;
inline constexpr int NotAvailableTip = 5;
inline constexpr int ConnectTip = 6;
inline constexpr int NewCanNumberTip = 7;
inline constexpr int NotConnectedTip = 8;
inline constexpr int PresentTip = 9;
inline constexpr int RescanTip = 10;
} // namespace scan_text

struct slot_look {
  slot_state state = slot_state::empty;
  int bitmap = slot_bitmap::Empty;
  int tooltip = scan_text::NotConnectedTip;

  bool operator==(const slot_look&) const = default;
};

using slot_states = std::array<slot_state, c_bus_scanner::SlotCount>;

// A slot after all slots were reset for a full scan.
slot_look reset_look();
// A slot emptied by a rescan or a restore.
slot_look empty_look();
// The relay the main program is connected to.
slot_look connected_look();
// An answering slot: present or of unknown version; the tooltip says when its information
// could not be read.
slot_look answered_look(const c_slot_device& device, bool known_version);
// The look of a stored character: 'x' present, 'v' unknown version, anything else empty.
slot_look restored_look(char stored);
// What a chosen slot shows: in CAN-number mode or in connect mode.
slot_look chosen_look(slot_state state, bool can_number_mode);

// The character kept for a state: '-', 'x' (present or connected) or 'v'.
char state_char(slot_state state);
std::string states_text(const slot_states& states);
// The states of a stored text; characters beyond the text count as empty.
slot_states restored_states(std::string_view stored);
