// The parameter-mode dialog and the set-switch wait under a real window manager (openbox on an
// X server of this program's own), each opened as the plug-in runs it: at its last step, where
// Cancel is greyed and OK alone ends it ("Parametriermodus eingeschaltet", "Parametrierung
// abgeschlossen"), its close box ends it as OK, and it never maximises.

#include "plugin/dialogs/c_dlg_param_mode.h"
#include "plugin/dialogs/c_mode_dialog_runs.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/parameter_mode_device.h"
#include "plugin/dialogs/tests/dialog_test.h"
#include "platform/gui/tests/window_manager.h"

#include <gtest/gtest.h>

#include <string>

namespace plugin_test {
namespace {

using namespace zov::gui::testing;

class ModeDialogsUnderWindowManager : public DialogTest {
protected:
  void SetUp() override {
    ZOV_SKIP_WITHOUT_WINDOW_MANAGER();
    DialogTest::SetUp();
  }
};

// Ticks the dialog on to where it offers OK alone, then shows it to look.
void at_last_step(QDialog& shown, const std::function<void(QWidget&)>& look) {
  auto& dialog = static_cast<c_dlg_param_mode&>(shown);
  for (int tick = 0; tick < 6 && !dialog.item(zov::IdOk)->isEnabled(); ++tick)
    dialog.timers().fire(c_dlg_param_mode::StepTimer);
  EXPECT_FALSE(dialog.item(zov::IdCancel)->isEnabled()) << dialog.item_text(c_dlg_param_mode::IdcStatus);
  look(dialog);
}

// The dialog entering (or leaving) the parameter mode for set 1, at its last step; run gets
// the outcome.
WindowOpener param_mode_at_last_step(std::string name, bool enter, param_mode_run* run = nullptr) {
  return {std::move(name), [enter, run](const std::function<void(QWidget&)>& look) {
            parameter_mode_device device;
            attached_host host{&device};
            zov::gui::ModalScripts::expect(plugin_ids::dialog::ParamMode, [&](QDialog& shown) {
              at_last_step(shown, look);
              return int(zov::IdCancel);
            });
            const param_mode_run ran = run_parameter_mode_dialog(enter, 1);
            if (run)
              *run = ran;
          }};
}

TEST_F(ModeDialogsUnderWindowManager, KeepTheirSizeAndTheirCloseBoxEndsThem) {
  const WindowOpener openers[] = {
      param_mode_at_last_step("Parametriermodus eingeschaltet", true),
      param_mode_at_last_step("Parametrierung abgeschlossen", false),
      modal_opener("Parametriermodus, first step", plugin_ids::dialog::ParamMode,
                   [] {
                     parameter_mode_device device;
                     attached_host host{&device};
                     run_parameter_mode_dialog(true, 1);
                   }),
      modal_opener("Umschalten des Parametersatzes", plugin_ids::dialog::SetSwitchWait,
                   [] {
                     parameter_mode_device device;
                     attached_host host{&device};
                     run_set_switch_wait(1, 2);
                   }),
  };
  EXPECT_EQ(window_manager_faults(walk_of(openers)), "");
}

// The close box after "Parametriermodus eingeschaltet" leaves the device in the parameter mode
// the dialog said it is in, as OK does.
TEST_F(ModeDialogsUnderWindowManager, CloseBoxAfterTheModeIsOnKeepsItOn) {
  param_mode_run run{};
  const WindowOpener opener = param_mode_at_last_step("Parametriermodus eingeschaltet", true, &run);
  opener.open([](QWidget& dialog) {
    EXPECT_EQ(static_cast<zov::gui::Dialog&>(dialog).item_text(c_dlg_param_mode::IdcStatus), "Parametriermodus eingeschaltet");
    ASSERT_TRUE(allowed_actions(dialog).contains("CLOSE"));
    press_close_box(dialog);
    EXPECT_TRUE(run_until([&] { return !dialog.isVisible(); }, 10000));
  });
  EXPECT_TRUE(run.ok);
}

} // namespace
} // namespace plugin_test
