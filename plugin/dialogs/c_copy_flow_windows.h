#pragma once
// The windows the copy flows open (plugin/core/c_copy_flows.h), as the copy and panel picture
// dialogs show them: the copy warning, their animation, the set-switch wait, the device reset
// request and the wait for the relay's restart. While the animation runs, so does a copy: the
// owner keeps painting and takes no input until it stops (c_copy_pump).

#include "plugin/core/c_copy_flows.h"
#include "plugin/dialogs/c_copy_pump.h"

class QWidget;
class c_copy_animation;

class c_copy_flow_windows final : public c_copy_flow_view {
public:
  explicit c_copy_flow_windows(QWidget* owner) : m_owner(owner), m_pump(owner) {}
  /// The animation that runs while a copy runs (none: nothing shows it).
  void set_animation(c_copy_animation* animation) { m_animation = animation; }

  bool confirm_warning(uint16_t set, unsigned info_text) override;
  void animate(bool running, bool loading) override;
  void run_set_switch(uint16_t first, uint16_t second) override;
  bool run_device_reset(int32_t argument) override;
  void run_restart() override;

private:
  QWidget* m_owner;
  c_copy_animation* m_animation = nullptr;
  c_copy_pump m_pump;
};
