/*
 * Keeps one on/off flag per virtual-key code in a map that lives as long as the process; counted
 * presses flip a flag and queries read it without adding entries.
 */
#include "platform/gui/key_state.h"

#include <Qt>

#include <map>

namespace zov::gui {

namespace {
std::map<int, bool>& toggles() {
  static std::map<int, bool> t;
  return t;
}
} // namespace

int virtual_key_of(int qt_key) {
  if ((qt_key >= Qt::Key_A && qt_key <= Qt::Key_Z) || (qt_key >= Qt::Key_0 && qt_key <= Qt::Key_9))
    return qt_key; // the same codes
  // F5 gives 0x70 + 4 = 0x74.
  if (qt_key >= Qt::Key_F1 && qt_key <= Qt::Key_F24)
    return 0x70 + (qt_key - Qt::Key_F1);
  switch (qt_key) {
  case Qt::Key_CapsLock: return 0x14;
  case Qt::Key_NumLock: return 0x90;
  case Qt::Key_ScrollLock: return 0x91;
  case Qt::Key_Insert: return 0x2D;
  case Qt::Key_Space: return 0x20;
  default: return 0;
  }
}

void note_key_press(int qt_key) {
  // Keys that map to 0 are not counted; a first press turns the flag on.
  if (const int vk = virtual_key_of(qt_key))
    toggles()[vk] = !toggles()[vk];
}

bool key_toggle_state(int virtual_key) {
  const auto it = toggles().find(virtual_key);
  return it != toggles().end() && it->second;
}

} // namespace zov::gui
