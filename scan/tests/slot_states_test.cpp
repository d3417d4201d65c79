/*
 * Checks the rules that turn a scan's answer, a stored character or a user's choice into a slot's
 * look, which is a state, a bitmap and a tip together. It also checks the text form in which all
 * slot states are stored, one character for each slot, and what is lost when it is read back.
 */
#include "scan/slot_states.h"

#include <gtest/gtest.h>

namespace {

TEST(SlotStates, ScanOutcomes) {
  struct row {
    const char* slot_text;
    bool known;
    slot_look look;
  };
  // The two inputs act separately: the known flag picks state and bitmap, while the label "---"
  // replaces the tip with the booting one.
  for (const row& r : {
           row{"3: F5", true, {slot_state::present, slot_bitmap::Present, scan_text::PresentTip}},
           row{"7: F5", false, {slot_state::unknown_version, slot_bitmap::UnknownVersion, scan_text::UnknownVersionTip}},
           row{"---", true, {slot_state::present, slot_bitmap::Present, scan_text::BootingTip}},
           row{"---", false, {slot_state::unknown_version, slot_bitmap::UnknownVersion, scan_text::BootingTip}},
       })
    EXPECT_EQ(answered_look({r.slot_text, {}, 3}, r.known), r.look) << r.slot_text << " " << r.known;
  EXPECT_EQ(reset_look(), (slot_look{slot_state::empty, slot_bitmap::Empty, scan_text::NotAvailableTip}));
  EXPECT_EQ(empty_look(), (slot_look{slot_state::empty, slot_bitmap::Empty, scan_text::NotConnectedTip}));
  EXPECT_EQ(connected_look(), (slot_look{slot_state::connected, slot_bitmap::Connected, scan_text::ConnectedTip}));
  // Choosing a slot changes bitmap and tip but keeps its state; the flag tells a new CAN number
  // from a connection.
  EXPECT_EQ(chosen_look(slot_state::present, false),
            (slot_look{slot_state::present, slot_bitmap::ChosenToConnect, scan_text::ConnectTip}));
  EXPECT_EQ(chosen_look(slot_state::empty, true),
            (slot_look{slot_state::empty, slot_bitmap::ChosenAsCanNumber, scan_text::NewCanNumberTip}));
}

TEST(SlotStates, Restore) {
  struct row {
    char stored;
    slot_look look;
  };
  // The match is case-sensitive, and any character not recognised here, even a zero, falls back to
  // the empty look.
  for (const row& r : {row{'x', {slot_state::present, slot_bitmap::Present, scan_text::PresentTip}},
                       row{'v', {slot_state::unknown_version, slot_bitmap::UnknownVersion, scan_text::UnknownVersionTip}},
                       row{'-', empty_look()}, row{'X', empty_look()}, row{'\0', empty_look()}})
    EXPECT_EQ(restored_look(r.stored), r.look) << int(r.stored);

  // A text shorter than the slot count leaves the remaining slots empty.
  const slot_states states = restored_states("x-v");
  EXPECT_EQ(states[0], slot_state::present);
  EXPECT_EQ(states[1], slot_state::empty);
  EXPECT_EQ(states[2], slot_state::unknown_version);
  for (size_t i = 3; i < states.size(); ++i)
    EXPECT_EQ(states[i], slot_state::empty) << i;
}

TEST(SlotStates, StoredTextKeepsOneCharacterPerSlot) {
  slot_states states{};
  states[2] = slot_state::present;
  states[6] = slot_state::unknown_version;
  states[9] = slot_state::connected;
  const std::string text = states_text(states);
  EXPECT_EQ(text, "--x---v--x------");
  slot_states back = restored_states(text);
  EXPECT_EQ(back[9], slot_state::present) << "connected is kept as present";
  // Connected is written as 'x', so slot 9 must be set again before the arrays can match.
  back[9] = slot_state::connected;
  EXPECT_EQ(back, states);
  // Characters beyond the sixteenth are ignored, so an overlong text still fills the last slot.
  EXPECT_EQ(restored_states(std::string(40, 'x'))[15], slot_state::present);
}

} // namespace
