#pragma once
// c_dlg_switchable_sets: the relay's switchable protection parameter sets: the active set, the
// switching mode and the sets a switching digital input selects. What the mode at opening does
// not let the user change stays disabled. OK is enabled only while the password edit holds
// the parametrising password (the host checks it; the text is never kept beyond the edit,
// which is emptied when the dialog ends). OK takes the choice to the relay
// (c_switchable_sets) and ends the dialog, or tells of the failure and stays open.

#include "platform/gui/dialog.h"
#include "plugin/core/c_switchable_sets.h"

class QComboBox;
class QLineEdit;
class QPushButton;

class c_dlg_switchable_sets : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr int IdcPasswordGroup = 750;
  static constexpr int IdcPassword = 751;
  static constexpr int IdcModeGroup = 752;
  static constexpr int IdcInputGroup = 753;
  static constexpr int IdcActiveSet = 754;
  static constexpr int IdcMode = 755;
  static constexpr int IdcInputActiveLabel = 756;
  static constexpr int IdcInputInactiveLabel = 757;
  static constexpr int IdcSetInputActive = 759;
  static constexpr int IdcSetInputInactive = 761;
  static constexpr int IdcActiveSetGroup = 706;
  static constexpr int IdcOnlineStrip = 987;

  /// wait: how the dialog waits between two requests of the relay's session state.
  explicit c_dlg_switchable_sets(c_switchable_sets::poll_wait wait, QWidget* parent = nullptr);

  void done(int result) override;

protected:
  void on_init_dialog() override;
  void on_ok() override;

private:
  void check_password();
  void show_opening(const c_switchable_sets::opening& opened);
  c_switchable_sets::selection chosen() const;

  c_switchable_sets m_sets;
  QLineEdit* m_password;
  QComboBox* m_active_set;
  QComboBox* m_mode;
  QComboBox* m_set_input_active;
  QComboBox* m_set_input_inactive;
  QPushButton* m_ok;
};
