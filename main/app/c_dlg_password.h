#pragma once
// c_dlg_password: asks for the parametrising password before a guarded command. OK ends the
// dialog only for the right password; a wrong one shows message 61290 and the dialog stays
// open for another try. The typed text is wiped after every check.

#include "platform/gui/dialog.h"

class QLineEdit;

class c_dlg_password : public zov::gui::Dialog {
public:
  static constexpr int DialogId = 105;
  static constexpr int IdcPassword = 100;
  static constexpr int IdcLabel = 101;
  static constexpr int IdcGroup = 102;

  explicit c_dlg_password(QWidget* parent = nullptr);

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  QLineEdit* m_password;
};
