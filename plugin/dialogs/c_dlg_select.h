#pragma once
// The select dialogs: one of three (c_dlg_select_3) or two (c_dlg_select_2) choices whose
// texts the opener gives. The choice is the number of the chosen button from 0, or -1 while
// none is chosen; the opener sets it before the run and reads it after OK. Plain modal
// dialogs: they stay open whatever the device's parameter state.

#include "platform/gui/dialog.h"
#include "plugin/dialogs/c_value_dialog_parts.h"

#include <initializer_list>
#include <string>
#include <vector>

class c_dlg_select : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcFirstChoice = 1240;

  std::string m_caption;              // device texts (Windows-1252 bytes)
  std::vector<std::string> m_choices; // the buttons' texts, in their order
  int m_choice = -1;

protected:
  c_dlg_select(int dialog_id, int choice_count, QWidget* parent);

  void on_init_dialog() override;
  void on_ok() override;

private:
  value_dialogs::choice_buttons m_buttons;
};

class c_dlg_select_3 final : public c_dlg_select {
  Q_OBJECT

public:
  explicit c_dlg_select_3(QWidget* parent = nullptr);
};

// Its Cancel button reads "Schließen".
class c_dlg_select_2 final : public c_dlg_select {
  Q_OBJECT

public:
  explicit c_dlg_select_2(QWidget* parent = nullptr);

protected:
  void on_init_dialog() override;
};
