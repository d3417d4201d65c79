#pragma once
// c_dlg_parameter_mode: the log-in to parameter mode: the parametrising password and the
// parameter set to work on (0 system parameters, 1 to 4 protection sets). The set chosen
// last is kept in the preference "PARA_TYP_AUSWAHL": read when the dialog is made, written
// when it goes (after Cancel the value read). After OK the caller reads password() and
// chosen_set(); the password is wiped when the dialog goes.

#include "common/password/c_secret_text.h"
#include "platform/gui/dialog.h"

#include <array>

class QLineEdit;
class QRadioButton;

class c_dlg_parameter_mode : public zov::gui::Dialog {
public:
  static constexpr int DialogId = 30000;
  static constexpr int IdcPasswordGroup = 51;
  static constexpr int IdcPasswordLabel = 54;
  static constexpr int IdcSetGroup = 62;
  static constexpr int IdcPassword = 71;
  static constexpr std::array<int, 5> IdcSets = {64, 65, 67, 69, 70};

  // active_set: the relay's active parameter set for the group title (0 without a plug-in).
  explicit c_dlg_parameter_mode(int active_set, QWidget* parent = nullptr);
  ~c_dlg_parameter_mode() override;

  const c_secret_text& password() const { return m_password; }
  int chosen_set() const { return m_chosen_set; }

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  c_secret_text m_password;
  int m_chosen_set = 0;
  int m_active_set;
  QLineEdit* m_edit;
  std::array<QRadioButton*, 5> m_sets{};
};
