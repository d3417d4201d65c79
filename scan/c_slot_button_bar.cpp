/*
 * Keeps the slot buttons, their states and their picture numbers in step. Construction makes the
 * buttons first and resets them afterwards, because the reset writes through the button pointers.
 * Later changes go through set_look, or through show when the state must stay as it is.
 */
#include "scan/c_slot_button_bar.h"

#include "scan/scan_pictures.h"

#include <QToolButton>

c_slot_button_bar::c_slot_button_bar(QWidget* parent, scan_texts::language lang) : m_language(lang) {
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot) {
    // The parent widget owns the buttons; the bar keeps plain pointers, which must not be used
    // once the parent is gone.
    auto* button = new QToolButton(parent);
    button->setIconSize(scan_pictures::SlotSize);
    button->setAutoRaise(true);
    button->setAccessibleName(scan_texts::text(lang, scan_texts::id::SlotButtonName, slot + 1));
    m_buttons[size_t(slot)] = button;
  }
  reset_all();
}

void c_slot_button_bar::reset_all() {
  const slot_look look = reset_look();
  for (int slot = 0; slot < c_bus_scanner::SlotCount; ++slot) {
    m_states[size_t(slot)] = look.state;
    m_bitmaps[size_t(slot)] = look.bitmap;
    QToolButton* button = m_buttons[size_t(slot)];
    button->setIcon(picture(look.bitmap));
    button->setToolTip(scan_texts::text(m_language, unsigned(look.tooltip)));
  }
}

void c_slot_button_bar::set_look(int slot, const slot_look& look) {
  m_states[size_t(slot)] = look.state;
  show(slot, look.bitmap, look.tooltip);
}

void c_slot_button_bar::show(int slot, int bitmap, int tooltip) {
  QToolButton* button = m_buttons[size_t(slot)];
  m_bitmaps[size_t(slot)] = bitmap;
  button->setIcon(picture(bitmap));
  button->setToolTip(scan_texts::text(m_language, unsigned(tooltip)));
  // Paints now instead of at a later turn of the event loop, so the change shows even while the
  // caller is busy.
  button->repaint();
}

QString c_slot_button_bar::tooltip(int slot) const {
  return m_buttons[size_t(slot)]->toolTip();
}

QIcon c_slot_button_bar::picture(int bitmap) {
  return QIcon(scan_pictures::slot_picture(bitmap));
}
