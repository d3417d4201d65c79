#pragma once
// c_slot_button_bar: the 16 slot buttons of the bus scan dialog in slot order, with the state
// of each slot. A button shows the picture and tooltip of its slot's look.

#include "scan/scan_texts.h"
#include "scan/slot_states.h"

#include <QIcon>

#include <array>
#include <map>

class QToolButton;
class QWidget;

class c_slot_button_bar {
public:
  static constexpr int FirstButtonId = 14088;

  // Makes the buttons as children of parent.
  c_slot_button_bar(QWidget* parent, scan_texts::language lang);

  QToolButton* button(int slot) const { return m_buttons[size_t(slot)]; }

  // Every slot: empty, after a reset for a full scan (no repaint of its own).
  void reset_all();
  // The slot takes look (its state too) and repaints at once.
  void set_look(int slot, const slot_look& look);
  // The picture and tooltip only; the state stays.
  void show(int slot, int bitmap, int tooltip);
  slot_state state(int slot) const { return m_states[size_t(slot)]; }
  const slot_states& states() const { return m_states; }
  int bitmap(int slot) const { return m_bitmaps[size_t(slot)]; }
  QString tooltip(int slot) const;

  // The picture of a bitmap number (empty for an unknown number).
  static QIcon picture(int bitmap);

private:
  scan_texts::language m_language;
  std::array<QToolButton*, c_bus_scanner::SlotCount> m_buttons{};
  slot_states m_states{};
  std::array<int, c_bus_scanner::SlotCount> m_bitmaps{};
};
