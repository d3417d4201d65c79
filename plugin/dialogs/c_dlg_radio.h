#pragma once
// The radio dialogs of the enumeration parameters: two choices (c_dlg_radio_2) or, for the
// three-valued bit field, three (c_dlg_radio_3), labelled with the device's texts of the
// values 0, 1 (and 2). OK stays disabled when those texts cannot be read. The choice is the
// chosen value, or -1 while none is chosen; the opener sets it before the run and reads it
// after OK.

#include "plugin/dialogs/c_dlg_sizing_base.h"
#include "plugin/dialogs/c_value_dialog_parts.h"

#include <initializer_list>
#include <string>
#include <vector>

class c_parameter;

class c_dlg_radio : public c_dlg_sizing_base {
  Q_OBJECT

public:
  std::string m_caption;              // a device text (Windows-1252 bytes)
  c_parameter* m_parameter = nullptr; // borrowed; null: no texts, OK disabled
  int m_choice = -1;

protected:
  c_dlg_radio(int dialog_id, std::initializer_list<int> choice_ids, QWidget* parent);

  /// The device's texts of the choices, or nothing when they cannot be read.
  virtual std::vector<std::string> choice_texts(c_parameter& parameter) = 0;

  void on_init_dialog() override;
  void on_ok() override;

private:
  value_dialogs::choice_buttons m_buttons;
};

class c_dlg_radio_2 final : public c_dlg_radio {
  Q_OBJECT

public:
  static constexpr int IdcFirst = 718;
  static constexpr int IdcSecond = 721;

  explicit c_dlg_radio_2(QWidget* parent = nullptr);

protected:
  std::vector<std::string> choice_texts(c_parameter& parameter) override;
};

class c_dlg_radio_3 final : public c_dlg_radio {
  Q_OBJECT

public:
  static constexpr int IdcFirst = 714;
  static constexpr int IdcSecond = 716;
  static constexpr int IdcThird = 719;

  explicit c_dlg_radio_3(QWidget* parent = nullptr);

protected:
  std::vector<std::string> choice_texts(c_parameter& parameter) override;
};
