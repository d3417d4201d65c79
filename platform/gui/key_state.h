#pragma once
// Toggle states of keys (Caps Lock, Num Lock, Insert ...) by the system's virtual-key codes.
// Qt cannot ask the keyboard, so the application counts the presses it sees: every press of
// a key flips its state, which starts off.

namespace zov::gui {

/// True when virtual_key has been pressed an odd number of times.
bool key_toggle_state(int virtual_key);
/// Counts a press of the key with Qt key code qt_key.
void note_key_press(int qt_key);
/// The system's virtual-key code of a Qt key code (0 when there is none).
int virtual_key_of(int qt_key);

} // namespace zov::gui
