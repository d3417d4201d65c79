// The parameter-mode dialog and the set-switch wait, each run modally through its run
// function with its step timer ticked by hand: the controls and texts, OK offered at the last
// step, the leaving dialog that closes itself, Cancel that ends the run and stops the timer,
// and the wait's two switches with its animation.

#include "plugin/dialogs/c_mode_dialog_runs.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/qt_ui_port.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/tests/attached_host.h"
#include "plugin/core/tests/parameter_mode_device.h"
#include "plugin/dialogs/c_dlg_param_mode.h"
#include "plugin/dialogs/c_dlg_set_switch_wait.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"

#include <QAccessible>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using Log = std::vector<std::string>;

// Runs the real dialogs against a recording device. A test first registers a script, then calls
// the run function, which opens the dialog and plays the script inside its modal loop. The script
// fires the dialog's timers by hand, so steps follow without waiting, and device.log afterwards
// shows which calls reached the device and in what order.
class ModeDialogTest : public DialogTest {
protected:
  // Scripts the next run of the dialog of type Dialog: action runs inside its modal loop and
  // answers the result the test ends it with when the dialog has not ended itself.
  template <class Dialog>
  void expect(int dialog_id, std::function<int(Dialog&)> action) {
    // The action is copied into the script because it runs only after expect() has returned. The
    // cast is unchecked, so Dialog must be the class that dialog_id opens.
    zov::gui::ModalScripts::expect(dialog_id, [action](QDialog& dialog) { return action(static_cast<Dialog&>(dialog)); });
  }
  static QPushButton& button(zov::gui::Dialog& dialog, int id) { return *dialog.item_as<QPushButton>(id); }
  // The name a screen reader reads for the control.
  static std::string accessible_name(zov::gui::Dialog& dialog, int id) {
    // Asks Qt's accessibility layer instead of the widget's accessibleName(), so a name Qt takes
    // from the shown text counts as well.
    return zov::gui::to_utf8(QAccessible::queryAccessibleInterface(dialog.item(id))->text(QAccessible::Name));
  }

  // Declared before the scope that installs it, as the device is before the host that holds its
  // address: members are destroyed in reverse order, so neither is left pointing at a dead object.
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  parameter_mode_device device;
  attached_host host{&device};
};

using ParamModeDialog = ModeDialogTest;

// Three ticks lead to the last step: the first shows "Lese Info", the third "Parametriermodus
// eingeschaltet". Only then do the buttons swap, OK becoming enabled and Cancel greyed.
TEST_F(ParamModeDialog, EnteringOffersOkAtTheLastStepAndEndsWithIt) {
  using dlg = c_dlg_param_mode;
  expect<dlg>(plugin_ids::dialog::ParamMode, [&](dlg& dialog) {
    zov::gui::testing::process_pending();
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Parametriermodus");
    EXPECT_EQ(dialog.item_text(dlg::IdcStatus), "-");
    EXPECT_EQ(dialog.item_text(dlg::IdcSecondStatus), "");
    EXPECT_EQ(accessible_name(dialog, dlg::IdcStatus), "-") << "the state lines are read as they show";
    EXPECT_EQ(accessible_name(dialog, dlg::IdcSecondStatus), "");
    EXPECT_EQ(dialog.item_as<QLabel>(dlg::IdcStatus)->alignment(), Qt::AlignCenter);
    EXPECT_EQ(button(dialog, zov::IdOk).text(), QStringLiteral("OK"));
    EXPECT_EQ(button(dialog, zov::IdCancel).text(), QStringLiteral("Abbrechen"));
    EXPECT_FALSE(button(dialog, zov::IdOk).isEnabled());
    EXPECT_EQ(dialog.timers().period(dlg::StepTimer), 200u);

    EXPECT_TRUE(dialog.timers().fire(dlg::StepTimer));
    EXPECT_EQ(dialog.item_text(dlg::IdcStatus), "Lese Info");
    EXPECT_EQ(accessible_name(dialog, dlg::IdcStatus), "Lese Info");
    // The first tick also slows the timer from 200 to 750 ms.
    EXPECT_EQ(dialog.timers().period(dlg::StepTimer), 750u);
    dialog.timers().fire(dlg::StepTimer);
    dialog.accept(); // Enter does nothing before OK is offered
    EXPECT_TRUE(dialog.isVisible());
    dialog.timers().fire(dlg::StepTimer);
    EXPECT_EQ(dialog.item_text(dlg::IdcStatus), "Parametriermodus eingeschaltet");
    EXPECT_TRUE(button(dialog, zov::IdOk).isEnabled());
    EXPECT_FALSE(button(dialog, zov::IdCancel).isEnabled());
    dialog.reject(); // nor does Escape once Cancel is taken away
    EXPECT_TRUE(dialog.isVisible());

    button(dialog, zov::IdOk).click();
    EXPECT_FALSE(dialog.timers().running(dlg::StepTimer));
    // Counts only if the dialog is still open. As it is the opposite of OK, run.ok below can come
    // only from the click.
    return zov::IdCancel;
  });
  const param_mode_run run = run_parameter_mode_dialog(true, 0);
  EXPECT_TRUE(run.ok);
  // The run was given set 0, yet the session is begun for set 1. A run given set 2 begins set 2,
  // as the Escape test shows.
  EXPECT_EQ(device.log, (Log{"state", "begin 1"}));
}

TEST_F(ParamModeDialog, CancelEndsTheRunAndStopsTheStepTimer) {
  using dlg = c_dlg_param_mode;
  device.state_now = 3; // another user edits
  expect<dlg>(plugin_ids::dialog::ParamMode, [&](dlg& dialog) {
    dialog.timers().fire(dlg::StepTimer);
    dialog.timers().fire(dlg::StepTimer);
    EXPECT_EQ(dialog.item_text(dlg::IdcStatus), "Parametersatz wird bearbeitet");
    // A set that is being edited elsewhere does not end the run: the timer goes on and the state
    // is asked again.
    EXPECT_TRUE(dialog.timers().running(dlg::StepTimer));
    button(dialog, zov::IdCancel).click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.timers().running(dlg::StepTimer));
    return zov::IdOk;
  });
  const param_mode_run run = run_parameter_mode_dialog(true, 2);
  EXPECT_FALSE(run.ok);
  // Two ticks, two questions about the state and no "begin". With no session opened, Cancel has
  // none to finish.
  EXPECT_EQ(device.log, (Log{"state", "state"}));
}

// Escape in the moment between the device opening the session and OK being offered: the
// session goes again, since the plug-in and the program stay out of parameter mode.
TEST_F(ParamModeDialog, EscapeAfterTheDeviceOpenedTheSessionDiscardsIt) {
  using dlg = c_dlg_param_mode;
  expect<dlg>(plugin_ids::dialog::ParamMode, [&](dlg& dialog) {
    dialog.timers().fire(dlg::StepTimer);
    dialog.timers().fire(dlg::StepTimer);
    // After two ticks the device has already opened the session, while the dialog still offers
    // Cancel and not yet OK.
    EXPECT_EQ(device.log, (Log{"state", "begin 2"}));
    EXPECT_TRUE(button(dialog, zov::IdCancel).isEnabled());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_FALSE(dialog.isVisible());
    return zov::IdOk;
  });
  const param_mode_run run = run_parameter_mode_dialog(true, 2);
  EXPECT_FALSE(run.ok);
  // "finish 0" gives the session up without saving, where a leaving run that saves logs "finish
  // 1". run.ok stays false although the device had agreed to the session.
  EXPECT_EQ(device.log, (Log{"state", "begin 2", "finish 0", "session 2,3"}));
}

TEST_F(ParamModeDialog, LeavingWithAPendingRestartClosesItselfAsOkAfterSaving) {
  using dlg = c_dlg_param_mode;
  // The changed mark brings up the save question, and the pending restart lets the dialog close
  // without a click on OK.
  plugin_state().changed = 1;
  plugin_state().restart_dialog = 1;
  // Queued before the run, because the question comes up while run_parameter_mode_dialog() is
  // still working.
  port.answer_box(zov::IdYes);
  expect<dlg>(plugin_ids::dialog::ParamMode, [&](dlg& dialog) {
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Parametriermodus beenden");
    // At most three ticks, so a dialog that fails to close makes the check below fail instead of
    // looping for ever.
    for (int tick = 0; tick < 3 && dialog.isVisible(); ++tick)
      dialog.timers().fire(dlg::StepTimer);
    EXPECT_FALSE(dialog.isVisible()) << "closed by itself";
    EXPECT_FALSE(dialog.timers().running(dlg::StepTimer));
    return zov::IdCancel;
  });
  const param_mode_run run = run_parameter_mode_dialog(false, 0);
  EXPECT_TRUE(run.ok);
  EXPECT_TRUE(run.save);
  EXPECT_TRUE(run.session_closed);
  EXPECT_EQ(device.log, (Log{"finish 1", "state"}));
  EXPECT_EQ(port.boxes().size(), 1u);
}

// The save question on leaving has Yes and No only: Escape and the window's close leave it
// open, and the edits stay until a button answers it.
TEST_F(ParamModeDialog, EscapeAndCloseLeaveTheSaveQuestionOpenAndTheEditsKept) {
  using dlg = c_dlg_param_mode;
  // Takes the place of the fixture's scripted port for this test, so the question appears as a
  // real QMessageBox that can receive keys and a close. It needs a script of its own beside the
  // dialog's, and both are registered before the run starts.
  zov::gui::QtUiPort boxes;
  const zov::ScopedUiPort shown_boxes{boxes};
  plugin_state().changed = 1;
  std::string question;
  zov::gui::ModalScripts::expect(zov::gui::dialog_ids::MessageBox, [&](QDialog& shown) {
    auto& box = static_cast<QMessageBox&>(shown);
    question = zov::gui::to_utf8(box.text());
    QTest::keyClick(&box, Qt::Key_Escape);
    EXPECT_TRUE(box.isVisible()) << "Escape answered the question";
    // QWidget::close() returns false when the window refuses to close.
    EXPECT_FALSE(box.close());
    EXPECT_TRUE(box.isVisible()) << "the close answered the question";
    EXPECT_EQ(device.log, Log{}) << "nothing saved or discarded yet";
    box.button(QMessageBox::Yes)->click();
    return zov::IdNo; // not used: Yes ended it
  });
  expect<dlg>(plugin_ids::dialog::ParamMode, [&](dlg& dialog) {
    for (int tick = 0; tick < 3 && dialog.isVisible(); ++tick)
      dialog.timers().fire(dlg::StepTimer);
    return zov::IdCancel;
  });
  const param_mode_run run = run_parameter_mode_dialog(false, 2);
  EXPECT_NE(question.find("gespeichert werden?"), std::string::npos) << question;
  EXPECT_TRUE(run.save);
  // Only the first call is fixed here: the edits are saved before anything else is asked of the
  // device.
  EXPECT_EQ(device.log.front(), "finish 1");
}

TEST_F(ParamModeDialog, LeavingCancelledWhileTheDeviceRefusesLeavesTheSessionOpen) {
  using dlg = c_dlg_param_mode;
  // The call itself succeeds (done), but the device answers 0, which is a refusal and not a failed
  // transfer.
  device.finish_answers = {{rpc_result::done, 0}};
  expect<dlg>(plugin_ids::dialog::ParamMode, [&](dlg& dialog) {
    dialog.timers().fire(dlg::StepTimer);
    EXPECT_EQ(dialog.item_text(dlg::IdcSecondStatus), "Gerät lehnt Parametrierung ab!");
    button(dialog, zov::IdCancel).click();
    return zov::IdOk;
  });
  const param_mode_run run = run_parameter_mode_dialog(false, 1);
  EXPECT_FALSE(run.ok);
  EXPECT_FALSE(run.save);
  // The caller learns that the device still has its session open, so it must not act as if
  // parameter mode had been left.
  EXPECT_FALSE(run.session_closed);
}

using SetSwitchWaitDialog = ModeDialogTest;

TEST_F(SetSwitchWaitDialog, SwitchesBothSetsWhileItsAnimationRunsAndEnds) {
  using dlg = c_dlg_set_switch_wait;
  expect<dlg>(plugin_ids::dialog::SetSwitchWait, [&](dlg& dialog) {
    EXPECT_EQ(zov::gui::to_utf8(dialog.windowTitle()), "Umschalten des Parametersatzes");
    EXPECT_FALSE(dialog.item_as<QLabel>(dlg::IdcPicture)->pixmap().isNull()) << "the picture is built in";
    EXPECT_EQ(accessible_name(dialog, dlg::IdcPicture), "Parametersätze");
    EXPECT_EQ(accessible_name(dialog, dlg::IdcAnimation), "Laufanzeige");
    EXPECT_EQ(button(dialog, zov::IdCancel).text(), QStringLiteral("Abbrechen"));
    // Kept to compare with a later frame.
    const QImage first = dialog.item_as<QLabel>(dlg::IdcAnimation)->pixmap().toImage();
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(dialog.animation_frame(), 0);
    // One tick for each frame brings the counter round to 0 again.
    for (int frame = 1; frame <= dlg::AnimationFrames; ++frame)
      dialog.timers().fire(dlg::AnimationTimer);
    EXPECT_EQ(dialog.animation_frame(), 0) << "it plays round without end";
    // One tick past the full round. The picture itself must change, not just the frame number.
    dialog.timers().fire(dlg::AnimationTimer);
    EXPECT_NE(dialog.item_as<QLabel>(dlg::IdcAnimation)->pixmap().toImage(), first);

    EXPECT_EQ(dialog.timers().period(dlg::WaitTimer), 500u);
    dialog.timers().fire(dlg::WaitTimer);
    dialog.timers().fire(dlg::WaitTimer);
    EXPECT_TRUE(dialog.isVisible());
    // Two wait ticks leave the dialog open; the third closes it and stops both timers.
    dialog.timers().fire(dlg::WaitTimer);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.timers().running(dlg::WaitTimer));
    EXPECT_FALSE(dialog.timers().running(dlg::AnimationTimer));
    return zov::IdOk;
  });
  run_set_switch_wait(2, 1);
  // The sets are switched in the order of the arguments: 2 first, then 1.
  EXPECT_EQ(device.log, (Log{"switch 2", "switch 1"}));
  EXPECT_TRUE(port.boxes().empty());
}

TEST_F(SetSwitchWaitDialog, CancelEndsTheWaitAndStopsItsTimers) {
  using dlg = c_dlg_set_switch_wait;
  // The device takes the call but refuses the first switch.
  device.switch_answers = {{rpc_result::done, 0}};
  int result = 0;
  expect<dlg>(plugin_ids::dialog::SetSwitchWait, [&](dlg& dialog) {
    dialog.timers().fire(dlg::WaitTimer);
    button(dialog, zov::IdCancel).click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.timers().running(dlg::WaitTimer));
    EXPECT_FALSE(dialog.timers().running(dlg::AnimationTimer));
    // Read inside the script, while the dialog is sure to exist. The script itself answers IdOk,
    // so IdCancel can come only from the button.
    result = dialog.result();
    return zov::IdOk;
  });
  run_set_switch_wait(3, 4);
  EXPECT_EQ(result, zov::IdCancel);
  // Set 4 is not asked for once the wait is cancelled.
  EXPECT_EQ(device.log, (Log{"switch 3"}));
}

} // namespace
} // namespace plugin_test
