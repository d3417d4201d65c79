#pragma once
// Scripts the next run of the parameter-mode dialog on a simulated relay: its steps run, the
// relay's clock advanced 750 ms with each, until it offers OK (which is pressed) or closes
// itself.

#include "platform/gui/modal_script.h"
#include "plugin/dialogs/c_dlg_param_mode.h"
#include "plugin/dialogs/dialog_ids.h"
#include "standins/relay_sim/relay_clock.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace plugin_test {

inline void expect_param_mode_run(relay_sim::manual_relay_clock& clock) {
  zov::gui::ModalScripts::expect(plugin_ids::dialog::ParamMode, [&clock](QDialog& base) {
    auto& dialog = static_cast<c_dlg_param_mode&>(base);
    for (int tick = 0; tick < 20 && dialog.isVisible(); ++tick) {
      if (dialog.item_as<QPushButton>(zov::IdOk)->isEnabled()) {
        dialog.item_as<QPushButton>(zov::IdOk)->click();
        break;
      }
      dialog.timers().fire(c_dlg_param_mode::StepTimer);
      clock.advance(750);
    }
    EXPECT_FALSE(dialog.isVisible()) << "the dialog never finished: " << dialog.item_text(c_dlg_param_mode::IdcStatus);
    return zov::IdCancel;
  });
}

} // namespace plugin_test
