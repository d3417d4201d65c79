// Halvane's own pictures: the main window's (its icon, tool bars, menus, the program tree's own
// images) and those of every dialog its commands open are drawn artwork, none blank, a plain or
// numbered tile, or an icon of the window style. The dialogs are found by running the
// commands; the plug-in's windows are walked by the parameter-mode road's test.

#include "main/app/halvane_ids.h"
#include "main/app/tests/halvane_test_support.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/picture_walk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace cmd = halvane::cmd;

using HalvanePictures = halvane_test::HalvaneTest;

TEST_F(HalvanePictures, TheMainWindowAndEveryDialogOfItsCommandsShowDrawnArtwork) {
  ASSERT_TRUE(start());
  ASSERT_TRUE(zov::gui::testing::show_active(frame()));
  // The folder choice's tree shows the shell's own icons of drives and folders.
  const zov::gui::testing::SystemPictures system[] = {{"c_dir_tree", "the shell's icons of drives and folders"}};
  int seen = 0;
  std::string faults = zov::gui::testing::faulty_pictures_of(frame(), &seen, system);
  // Those that start other programs, end this one or change its language.
  const unsigned skipped[] = {cmd::Exit,          cmd::SerialServer,    cmd::Dispatcher,     cmd::RecordViewer,
                              cmd::DiagramEditor, cmd::LanguageEnglish, cmd::LanguageGerman};
  const std::vector<zov::gui::testing::OpenedDialog> opened = zov::gui::testing::open_every_dialog(
      zov::gui::Application::instance()->commands(), skipped, [&](QDialog& dialog, int) {
        int pictures = 0;
        faults += zov::gui::testing::faulty_pictures_of(dialog, &pictures, system);
        seen += pictures;
        return std::string();
      });
  EXPECT_EQ(faults, "");
  EXPECT_GE(opened.size(), 4u) << "the dialogs of the menus were opened";
  EXPECT_GT(seen, 30) << "the tool bar's, the menus' and the dialogs' pictures were looked at";
}

} // namespace
