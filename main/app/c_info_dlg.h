#pragma once
// c_info_dlg: the information dialog (command 33057): the product picture, the product title
// and the main program's file version in control 107.

#include "platform/gui/dialog.h"

class c_info_dlg : public zov::gui::Dialog {
public:
  static constexpr int DialogId = 101;
  static constexpr int IdcVersion = 107;
  static constexpr unsigned Caption = 64103;     // "Info"
  static constexpr unsigned VersionWord = 64104; // "Version"

  explicit c_info_dlg(QWidget* parent = nullptr);

protected:
  void on_init_dialog() override;
};
