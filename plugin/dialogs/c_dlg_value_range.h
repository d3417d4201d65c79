#pragma once
// c_dlg_value_range: a number between a minimum and a maximum for a numeric parameter. The
// opener fills its members; the value field takes no more decimals than the parameter holds,
// and OK is refused, with a message, for text that is not a number and for a number outside
// the limits (both included); after OK, value holds the number.

#include "plugin/dialogs/c_dlg_sizing_base.h"

#include <string>

class CNumEdit;

class c_dlg_value_range final : public c_dlg_sizing_base {
  Q_OBJECT

public:
  static constexpr int IdcMinimumGroup = 673;
  static constexpr int IdcValueGroup = 675;
  static constexpr int IdcMaximumGroup = 677;
  static constexpr int IdcValue = 679;
  static constexpr int IdcMinimum = 681;
  static constexpr int IdcMaximum = 683;
  static constexpr int IdcMinimumUnit = 684;
  static constexpr int IdcMaximumUnit = 685;
  static constexpr int IdcValueUnit = 687;

  explicit c_dlg_value_range(QWidget* parent = nullptr);

  // Texts are device texts (Windows-1252 bytes).
  std::string m_caption;
  std::string m_minimum_text;
  std::string m_maximum_text;
  std::string m_unit;
  double m_minimum = 0.0;
  double m_maximum = 0.0;
  double m_value = 0.0;
  unsigned m_decimals = 0; // the most the value field takes

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  void refuse(unsigned message);

  CNumEdit* m_value_field;
};
