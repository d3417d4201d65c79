#pragma once
// The dialogs of one digital input's settings inside the parameter mode (plain modal
// dialogs, set 0):
// - c_dlg_dig_input (657): the function, stepped with the arrows and written at each step
//   (fixed for DI 1 to DI 10), the usage and the debounce time (0..16000 ms). OK writes usage
//   and debounce; a refused value keeps the dialog open. "Schließen" puts the function back
//   to its value at opening and writes nothing else.
// - c_dlg_dig_debounce (919): usage and debounce time within the parameter's limits. OK writes
//   only what changed and sets the changed flag; "Schließen" writes nothing.

#include "platform/gui/dialog.h"
#include "plugin/core/c_parameter.h"

class QComboBox;
class QLabel;
class CNumEdit;
class QLineEdit;

namespace value_dialogs {
class c_up_down;
}

// The controls both dialogs have.
struct dig_input_controls {
  static constexpr int IdcUsageGroup = 525;
  static constexpr int IdcUsage = 689;
  static constexpr int IdcDebounce = 690;
  static constexpr int IdcDebounceGroup = 691;
};

class c_dlg_dig_input final : public zov::gui::Dialog, public dig_input_controls {
  Q_OBJECT

public:
  static constexpr int IdcRoutingGroup = 692;
  static constexpr int IdcFunctionText = 693;
  static constexpr int IdcSpin = 694;
  static constexpr int32_t MaxDebounce = 16000;

  explicit c_dlg_dig_input(QWidget* parent = nullptr);

  /// The input (from 0), set by the opener before the run.
  uint16_t m_input = 0;

  value_dialogs::c_up_down* spin() const { return m_spin; }

protected:
  void on_init_dialog() override;
  void on_ok() override;
  void on_cancel() override;

private:
  void step(int change);
  bool write_or_refuse(c_parameter& parameter, double value);

  c_parameter m_function;
  c_parameter m_debounce;
  c_parameter m_usage;
  double m_function_at_opening = 0;
  QComboBox* m_usage_box;
  CNumEdit* m_debounce_field;
  QLabel* m_function_text;
  value_dialogs::c_up_down* m_spin;
};

class c_dlg_dig_debounce final : public zov::gui::Dialog, public dig_input_controls {
  Q_OBJECT

public:
  static constexpr int IdcMinimumLabel = 1068;
  static constexpr int IdcMaximumLabel = 1069;
  static constexpr int IdcMinimum = 1070;
  static constexpr int IdcMaximum = 1071;

  explicit c_dlg_dig_debounce(QWidget* parent = nullptr);

  /// The input number (from 1), set by the opener before the run.
  uint16_t m_input_number = 1;
  /// 1 once a value was written.
  int32_t m_changed = 0;

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  c_parameter m_usage;
  c_parameter m_debounce;
  double m_usage_at_opening = 0;
  double m_debounce_at_opening = 0;
  double m_minimum = 0;
  double m_maximum = 0;
  QComboBox* m_usage_box;
  CNumEdit* m_debounce_field;
  QLabel* m_minimum_text;
  QLabel* m_maximum_text;
};
