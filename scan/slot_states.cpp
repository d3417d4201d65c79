/*
 * Maps slot states to pictures and tooltips, and to and from the stored text. The text keeps less
 * than the states do: connected is written like present, so restored_states never yields
 * connected.
 */
#include "scan/slot_states.h"

slot_look reset_look() {
  return {slot_state::empty, slot_bitmap::Empty, scan_text::NotAvailableTip};
}

slot_look empty_look() {
  return {slot_state::empty, slot_bitmap::Empty, scan_text::NotConnectedTip};
}

slot_look connected_look() {
  return {slot_state::connected, slot_bitmap::Connected, scan_text::ConnectedTip};
}

slot_look answered_look(const c_slot_device& device, bool known_version) {
  // An unreadable device still gets its state from known_version; the text changes the tooltip
  // alone.
  const bool unreadable = device.text == c_bus_scanner::UnreadableText;
  if (known_version)
    return {slot_state::present, slot_bitmap::Present, unreadable ? scan_text::BootingTip : scan_text::PresentTip};
  return {slot_state::unknown_version, slot_bitmap::UnknownVersion,
          unreadable ? scan_text::BootingTip : scan_text::UnknownVersionTip};
}

slot_look restored_look(char stored) {
  switch (stored) {
  case 'x': return {slot_state::present, slot_bitmap::Present, scan_text::PresentTip};
  case 'v': return {slot_state::unknown_version, slot_bitmap::UnknownVersion, scan_text::UnknownVersionTip};
  default: return empty_look();
  }
}

slot_look chosen_look(slot_state state, bool can_number_mode) {
  if (can_number_mode)
    return {state, slot_bitmap::ChosenAsCanNumber, scan_text::NewCanNumberTip};
  return {state, slot_bitmap::ChosenToConnect, scan_text::ConnectTip};
}

char state_char(slot_state state) {
  switch (state) {
  case slot_state::present:
  case slot_state::connected: return 'x';
  case slot_state::unknown_version: return 'v';
  // Falls to the return below. Without a default, a compiler can warn when a new state has no
  // character.
  case slot_state::empty: break;
  }
  return '-';
}

std::string states_text(const slot_states& states) {
  std::string text;
  for (slot_state state : states)
    text += state_char(state);
  return text;
}

slot_states restored_states(std::string_view stored) {
  slot_states states{};
  // Guards against a text shorter than the slots: "x-v" gives present, empty, unknown version and
  // thirteen more empty slots. Characters beyond the last slot are ignored.
  for (size_t i = 0; i < states.size(); ++i)
    states[i] = i < stored.size() ? restored_look(stored[i]).state : slot_state::empty;
  return states;
}
