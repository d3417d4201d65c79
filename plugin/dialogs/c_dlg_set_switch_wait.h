#pragma once
// c_dlg_set_switch_wait: the modal dialog (template 779) shown while the device switches its
// active protection set twice, so that it loads that set's contents anew: a picture of the
// sets, a running animation and Cancel. The steps are c_set_switch_steps, ticked by the
// dialog's timer every c_set_switch_steps::TickPeriod; the dialog always ends with IdCancel
// (both switches done, the time limit reached, or the user's Cancel).

#include "platform/gui/dialog.h"
#include "platform/gui/window_timers.h"
#include "plugin/core/c_set_switch_steps.h"

#include <QPixmap>

#include <cstdint>
#include <vector>

class c_dlg_set_switch_wait final : public zov::gui::Dialog, private c_set_switch_view {
  Q_OBJECT

public:
  static constexpr int IdcPicture = 832;
  static constexpr int IdcAnimation = 833;
  static constexpr unsigned WaitTimer = 1001;
  static constexpr unsigned AnimationTimer = 1002;
  static constexpr unsigned AnimationFrameTime = 120; // ms
  static constexpr int AnimationFrames = 8;

  explicit c_dlg_set_switch_wait(QWidget* parent = nullptr);

  /// The sets switched to: first, then second (see c_set_switch_steps::set_sets).
  void set_sets(uint16_t first, uint16_t second) { m_steps.set_sets(first, second); }
  const c_set_switch_steps& steps() const { return m_steps; }
  /// The frame the animation shows (0 to AnimationFrames - 1).
  int animation_frame() const { return m_frame; }
  /// The wait's and the animation's timers (tests tick them by hand).
  zov::gui::WindowTimers& timers() { return m_timers; }

  /// The timers stop with the dialog.
  void done(int result) override;

protected:
  void on_init_dialog() override;

private:
  void on_timer(unsigned id);
  void show_next_frame();

  // c_set_switch_view
  void close() override;

  c_set_switch_steps m_steps{*this};
  std::vector<QPixmap> m_frames; // the animation's, drawn once
  int m_frame = 0;
  zov::gui::WindowTimers m_timers;
};
