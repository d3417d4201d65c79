#pragma once
// c_dlg_param_test: the endurance test of the parameterisation (c_param_test_run). "Start"
// takes the interval and starts three timers: the write every interval seconds, the check of
// "Test Anhalten" and the elapsed time every 200 ms. Checking "Test Anhalten" stops the run;
// a run that cannot go on stops by itself and checks it. Closing the dialog ends the run.

#include "platform/gui/dialog.h"
#include "platform/gui/window_timers.h"
#include "plugin/core/c_param_test_run.h"

class QCheckBox;
class QLabel;
class CNumEdit;

class c_dlg_param_test : public zov::gui::Dialog {
  Q_OBJECT

public:
  static constexpr unsigned WriteTimer = 1018;
  static constexpr unsigned StopCheckTimer = 1019;
  static constexpr unsigned ElapsedTimer = 1020;
  static constexpr int IdcIntervalLabel = 1211;
  static constexpr int IdcInterval = 1212;
  static constexpr int IdcStart = 1213;
  static constexpr int IdcCountLabel = 1214;
  static constexpr int IdcCount = 1215;
  static constexpr int IdcStop = 1217;
  static constexpr int IdcElapsedLabel = 1219;
  static constexpr int IdcElapsed = 1220;
  static constexpr int IdcInterruptedLabel = 1221;
  static constexpr int IdcInterrupted = 1222;

  /// now: the millisecond tick count the run's time is measured with.
  explicit c_dlg_param_test(c_param_test_run::tick_source now, QWidget* parent = nullptr);

  const c_param_test_run& run() const { return m_run; }
  zov::gui::WindowTimers& timers() { return m_timers; }

protected:
  void on_init_dialog() override;

private:
  void start();
  void on_timer(unsigned id);
  void stop_timers();
  void show_counts();

  c_param_test_run m_run;
  CNumEdit* m_interval;
  QCheckBox* m_stop;
  QLabel* m_count;
  QLabel* m_interrupted;
  QLabel* m_elapsed;
  zov::gui::WindowTimers m_timers;
};
