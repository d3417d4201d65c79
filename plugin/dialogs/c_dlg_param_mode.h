#pragma once
// c_dlg_param_mode: the modal dialog (template 650) that takes the device into its parameter
// mode for one parameter set, or out of it, while two status lines say how far it has come.
// The steps are c_param_mode_steps; the dialog binds them to its step timer, its status lines
// and its buttons. OK is offered once the last step is reached (only then do Enter and OK end
// the dialog); Cancel, Escape and the close button end it with IdCancel while Cancel is
// enabled. Leaving may close the dialog by itself as OK when a device restart follows.

#include "platform/gui/dialog.h"
#include "platform/gui/window_timers.h"
#include "plugin/core/c_param_mode_steps.h"

#include <cstdint>
#include <string>

class QLabel;
class QPushButton;

class c_dlg_param_mode final : public zov::gui::Dialog, private c_param_mode_view {
  Q_OBJECT

public:
  static constexpr int IdcStatus = 670;
  static constexpr int IdcSecondStatus = 672;
  static constexpr unsigned StepTimer = 10;

  /// enter: take the device into the parameter mode (else out of it) for set (0 to 4).
  c_dlg_param_mode(bool enter, uint16_t set, QWidget* parent = nullptr);

  /// Leaving: the user chose to save the changes.
  bool save() const { return m_steps.save(); }
  /// Leaving: the device confirmed that its edit session is closed.
  bool session_closed() const { return m_steps.session_closed(); }
  const c_param_mode_steps& steps() const { return m_steps; }
  /// The step timer (tests tick it by hand).
  zov::gui::WindowTimers& timers() { return m_timers; }

  /// The step timer stops with the dialog; entering, anything but OK discards the session the
  /// dialog opened.
  void done(int result) override;

protected:
  void on_init_dialog() override;
  void on_ok() override;
  void on_cancel() override;

private:
  void on_timer(unsigned id);
  void restart_timer(unsigned delay);

  // c_param_mode_view
  void set_status(const std::string& text) override;
  void set_second_status(const std::string& text) override;
  void enable_ok(bool enabled) override;
  void enable_cancel(bool enabled) override;
  void close_as_ok() override;

  bool m_enter;
  c_param_mode_steps m_steps;
  QLabel* m_status;
  QLabel* m_second_status;
  QPushButton* m_ok;
  QPushButton* m_cancel;
  bool m_ended = false;
  zov::gui::WindowTimers m_timers;
};
