#pragma once
// c_dlg_device_reset: asks the relay to restart (c_device_reset_steps, ticked every 100 ms by
// timer 1000) and ends with OK when the relay took the request, else with Cancel after telling
// the user to restart it by hand. "Schließen" ends the wait as Cancel.

#include "platform/gui/dialog.h"
#include "platform/gui/window_timers.h"
#include "plugin/core/c_device_reset_steps.h"

class c_dlg_device_reset final : public zov::gui::Dialog, private c_device_reset_view {
  Q_OBJECT

public:
  static constexpr unsigned ResetTimer = 1000;
  static constexpr int IdcText = 829;

  explicit c_dlg_device_reset(QWidget* parent = nullptr);

  void set_reset_argument(int32_t argument) { m_steps.set_reset_argument(argument); }
  const c_device_reset_steps& steps() const { return m_steps; }
  zov::gui::WindowTimers& timers() { return m_timers; }
  void done(int result) override;

protected:
  void on_init_dialog() override;
  void on_ok() override {}

private:
  void end_reset(bool taken) override;

  c_device_reset_steps m_steps{*this};
  zov::gui::WindowTimers m_timers;
};
