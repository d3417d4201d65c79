#pragma once
// c_dlg_spin_value: steps a parameter up and down by one unit with the arrows, writing each
// step into the device's edit session at once and showing what the device then holds. OK
// keeps what was written; Cancel, and the base's closing when the parameter set is no longer
// loaded, write back the value found when the dialog opened.

#include "plugin/dialogs/c_dlg_sizing_base.h"

#include <string>

class c_parameter;
class QLabel;

namespace value_dialogs {
class c_up_down;
}

class c_dlg_spin_value final : public c_dlg_sizing_base {
  Q_OBJECT

public:
  static constexpr int IdcUpDown = 710;
  static constexpr int IdcValueText = 712;

  explicit c_dlg_spin_value(QWidget* parent = nullptr);

  std::string m_caption;              // a device text (Windows-1252 bytes)
  c_parameter* m_parameter = nullptr; // borrowed; null: nothing to show or write

  value_dialogs::c_up_down* up_down() const { return m_up_down; }

protected:
  void on_init_dialog() override;
  void on_cancel() override;

private:
  void step(int direction);

  double m_starting_value = 0.0;
  QLabel* m_value_text;
  value_dialogs::c_up_down* m_up_down;
};
