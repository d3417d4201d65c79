#pragma once
// c_view_para_ledrang: the routing of one LED at a time (form 665): the LED's name with arrows
// that step through the LEDs 1 to 11, and for each of its five slots the kind ("-",
// "Eingang", "Ausgang"), the routed function's name and arrows that step the function. In
// the parameter mode each change is written into the relay's edit session at once and the
// form shows what the relay then holds; LED 1 and every LED outside the parameter mode are
// shown read-only. The form shows LED 1 500 ms after it opens.

#include "plugin/core/led_routing.h"
#include "plugin/views/c_form_view.h"

#include <array>

class QComboBox;
class QGroupBox;
class QLabel;

namespace value_dialogs {
class c_up_down;
}

class c_view_para_ledrang final : public c_form_view {
  Q_OBJECT

public:
  static constexpr unsigned StartTimer = 58;
  static constexpr unsigned StartDelay = 500; // ms
  static constexpr int IdcLedLabel = 698;
  static constexpr int IdcLedSpin = 699;
  struct slot_ids {
    int group, kind, name, spin;
  };
  static constexpr std::array<slot_ids, led_routing::slot_count> SlotIds{
      {{700, 703, 702, 701}, {704, 708, 707, 705}, {709, 715, 713, 711}, {717, 724, 722, 720}, {726, 732, 730, 728}}};

  c_view_para_ledrang();

  /// Reads and shows LED n (1..11; others are ignored).
  void show_led(int n);
  /// Steps the function of slot s (1..5) by change and shows what the relay then holds.
  void step_function(int slot, int change);
  /// Writes kind into slot s; the kind box then shows what the relay holds.
  void set_kind(int slot, int kind);

  /// The LED's name, a separator and its five slots through the list output; nothing without
  /// a document.
  void print() override;

  int shown_led() const { return m_led; }
  QComboBox& kind_box(int slot) const { return *m_slots.at(std::size_t(slot - 1)).kind; }
  QLabel& name(int slot) const { return *m_slots.at(std::size_t(slot - 1)).name; }
  value_dialogs::c_up_down& function_spin(int slot) const { return *m_slots.at(std::size_t(slot - 1)).spin; }
  value_dialogs::c_up_down& led_spin() const { return *m_led_spin; }
  QLabel& led_label() const { return *m_led_label; }

protected:
  void on_initial_update() override;
  void set_captions() override;
  void on_timer(unsigned id) override;

private:
  struct slot_controls {
    QGroupBox* group;
    QComboBox* kind;
    QLabel* name;
    value_dialogs::c_up_down* spin;
  };

  void show_slot(int slot);

  c_led_routing m_routing;
  int m_led = 0;
  QLabel* m_led_label;
  value_dialogs::c_up_down* m_led_spin;
  std::array<slot_controls, led_routing::slot_count> m_slots{};
};
