// Every dialog Pentrix's commands open with a drawing and a symbol chosen (the device library's
// too), under a real window manager (openbox on an X server of this program's own): a dialog of
// fixed size is offered no maximise, a modal dialog goes and comes back with the main window,
// and its close box ends it as Escape does. The dialogs are found by running the commands.

#include "editor/app/c_main_frame.h"
#include "editor/app/c_zov_plonder_app.h"
#include "editor/app/device_library.h"
#include "editor/draw/shapes.h"
#include "editor/model/tests/view_fixtures.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/window_manager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace zov::gui::testing;

// The program's ports, with the file layer; the new drawing chosen without its dialog.
class NewDrawingChosen final : public pentrix::WindowDocumentPorts {
public:
  std::optional<pentrix::NewDrawingChoice> ask_new_drawing() override { return pentrix::NewDrawingChoice{4, "03.00.00"}; }
};

class PentrixUnderWindowManager : public ::testing::Test {
protected:
  void SetUp() override {
    ZOV_SKIP_WITHOUT_WINDOW_MANAGER();
    test_app();
    pentrix::use_texts(pentrix::text_language::german);
    previous = zov::install_ui_port(&ui);
    installed = true;
  }
  void TearDown() override {
    if (!installed)
      return;
    test_app().set_main_window(nullptr);
    frame.reset();
    pentrix::device_library().Exit_KUV2_DLL();
    zov::install_ui_port(previous);
  }

  zov::ScriptedUiPort ui;
  zov::UiPort* previous = nullptr;
  bool installed = false;
  QTemporaryDir dir;
  NewDrawingChosen ports;
  std::unique_ptr<pentrix::CZOV_PlonderDoc> doc;
  std::unique_ptr<pentrix::CMainFrame> frame;
};

TEST_F(PentrixUnderWindowManager, EveryDialogOfTheCommandsStandsUnderTheWindowManager) {
  doc = std::make_unique<pentrix::CZOV_PlonderDoc>(ports);
  frame = std::make_unique<pentrix::CMainFrame>(*doc, false, dir.path().toStdString());
  test_app().set_main_window(frame.get()); // as the program does: the device library's windows are its
  pentrix::install_at_start(*frame);
  ASSERT_TRUE(doc->OnNewDocument());
  frame->resize(1000, 800);
  frame->show();
  frame->document_changed();
  ASSERT_FALSE(allowed_actions(*frame).empty()) << "the main window is managed";
  const draw::ShapeId symbol = doc->model().insert(pentrix::testing::switchgear_symbol(30, 90, "SWG,#S1"));
  frame->document_changed();
  frame->view().select({symbol});

  zov::gui::CommandManager& commands = zov::gui::testing::test_app().commands();
  const unsigned skipped[] = {pentrix::cmd::app_exit};
  const DialogWalk walk = [&](const std::function<void(QDialog&)>& look) {
    open_every_dialog(
        commands, skipped,
        [&](QDialog& dialog, int) {
          look(dialog);
          return std::string();
        },
        [this] { frame->view().select_all(); });
  };
  EXPECT_EQ(window_manager_faults(walk), "");
}

} // namespace
