#pragma once
// c_dlg_relais_zuordnung: one routing slot of a signal relay, stepped with the arrows. Each
// step writes the slot into the device's edit session at once and shows the device's text of
// the new value; Cancel writes back the value found when the dialog opened. A plain modal
// dialog: it stays open whatever the device's parameter state. The opener sets the relay and
// the slot (both from 0) before the run.

#include "platform/gui/dialog.h"
#include "plugin/core/c_parameter.h"

class QGroupBox;
class QLabel;

namespace value_dialogs {
class c_up_down;
}

class c_dlg_relais_zuordnung final : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcValueText = 693;
  static constexpr int IdcUpDown = 694;
  static constexpr int IdcSlotGroup = 697;
  // The routing of relay K11 + n is parameter 206 + n; its elements are the slots from 1.
  static constexpr uint32_t FirstRelayParameter = 206;
  static constexpr int FirstRelayName = 11;

  explicit c_dlg_relais_zuordnung(QWidget* parent = nullptr);

  int m_relay = 0;
  int m_slot = 0;

  value_dialogs::c_up_down* up_down() const { return m_up_down; }

protected:
  void on_init_dialog() override;
  void on_cancel() override;

private:
  void step(int change);

  c_parameter m_parameter;
  double m_starting_value = 0.0;
  QGroupBox* m_group;
  QLabel* m_value_text;
  value_dialogs::c_up_down* m_up_down;
};
