// Every dialog Halvane's commands open (the device plug-in's and the bus scan's too), under a
// real window manager (openbox on an X server of this program's own): a dialog of fixed size
// is offered no maximise, a modal dialog goes and comes back with the main window, and its
// close box ends it as Escape does. The dialogs are found by running the commands.

#include "main/app/halvane_ids.h"
#include "main/app/tests/halvane_test_support.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/window_manager.h"

#include <gtest/gtest.h>

namespace {

namespace cmd = halvane::cmd;
using namespace zov::gui::testing;

using HalvaneUnderWindowManager = UnderWindowManager<halvane_test::HalvaneTest>;

TEST_F(HalvaneUnderWindowManager, EveryDialogOfTheCommandsStandsUnderTheWindowManager) {
  ASSERT_TRUE(start());
  frame().show();
  ASSERT_FALSE(allowed_actions(frame()).empty()) << "the main window is managed";
  // Those that start other programs, end this one or change its language.
  const unsigned skipped[] = {cmd::Exit,          cmd::SerialServer,    cmd::Dispatcher,     cmd::RecordViewer,
                              cmd::DiagramEditor, cmd::LanguageEnglish, cmd::LanguageGerman};
  const DialogWalk walk = [&](const std::function<void(QDialog&)>& look) {
    open_every_dialog(zov::gui::Application::instance()->commands(), skipped, [&](QDialog& dialog, int) {
      look(dialog);
      return std::string();
    });
  };
  EXPECT_EQ(window_manager_faults(walk), "");
}

} // namespace
