#pragma once
// c_dlg_date_time: the relay's clock beside the PC's local time, both shown anew every second
// until the dialog is closed, and a button that sets the relay's clock to the PC's time. The
// opener hands the device client over before the dialog shows; without one the relay's clock
// shows "- ? -" and the button is disabled. Enter does nothing; Escape and the close box end
// the dialog.

#include "platform/gui/dialog.h"
#include "platform/gui/window_timers.h"
#include "plugin/core/c_date_time_clocks.h"

class QLabel;
class QPushButton;

class c_dlg_date_time : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr unsigned ClockTimer = 54;
  static constexpr int IdcRelayGroup = 723;
  static constexpr int IdcPcGroup = 725;
  static constexpr int IdcRelayClock = 727;
  static constexpr int IdcPcClock = 729;
  static constexpr int IdcSynchronise = 731;

  /// pc_clock: where the PC's time comes from (the local clock unless a test gives its own).
  explicit c_dlg_date_time(c_date_time_clocks::pc_clock_source pc_clock = pc_local_clock,
                           QWidget* parent = nullptr);

  void set_device_client(dt_rpc_kuv* client) { m_clocks.set_device_client(client); }
  zov::gui::WindowTimers& timers() { return m_timers; }

protected:
  void on_init_dialog() override;
  void on_ok() override {}
  void on_cancel() override;

private:
  void show_clocks();
  void synchronise();

  c_date_time_clocks m_clocks;
  QLabel* m_relay_clock;
  QLabel* m_pc_clock;
  QPushButton* m_synchronise;
  zov::gui::WindowTimers m_timers;
};
