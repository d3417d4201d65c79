// Every command Pentrix shows in a menu, a tool bar or by a key has a handler, with a drawing
// open in normal and in master mode; the table names those left without one.

#include "editor/app/c_main_frame.h"
#include "editor/app/c_zov_plonder_app.h"
#include "editor/app/context_menu.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/unhandled_commands.h"

#include <QMenu>
#include <QTemporaryDir>

#include <vector>

#include <gtest/gtest.h>

namespace pentrix_commands_test {

using zov::gui::testing::ExplainedCommand;

// Every command the editor shows has a handler in both modes: nothing to explain.
const std::vector<ExplainedCommand> Explained = {};

class NewDrawing final : public pentrix::DocumentPorts {
public:
  std::optional<pentrix::NewDrawingChoice> ask_new_drawing() override { return pentrix::NewDrawingChoice{4, "03.00.00"}; }
};

class PentrixCommandHandlers : public ::testing::TestWithParam<bool> {};

TEST_P(PentrixCommandHandlers, NoCommandShownWithoutHandlerWithADrawingOpen) {
  zov::gui::Application& application = zov::gui::testing::test_app();
  pentrix::use_texts(pentrix::text_language::english);
  QTemporaryDir dir;
  NewDrawing ports;
  pentrix::CZOV_PlonderDoc doc{ports};
  pentrix::CMainFrame frame(doc, GetParam(), dir.path().toStdString());
  pentrix::install_editor_hooks(frame);
  ASSERT_TRUE(doc.OnNewDocument());
  frame.document_changed();
  zov::gui::CommandManager& commands = application.commands();
  // The drawing's context menu is made when it opens, for what the click selected: one menu
  // with every command it may show stands for all of them.
  QMenu context_menu(&frame);
  context_menu.setTitle(QStringLiteral("context menu"));
  for (unsigned id : pentrix::context_menu_command_ids())
    if (id != 0)
      context_menu.addAction(commands.action(id));
  commands.update_all();
  EXPECT_EQ(zov::gui::testing::unexplained_commands(zov::gui::testing::unhandled_commands(commands, &frame), Explained),
            "");
}

INSTANTIATE_TEST_SUITE_P(NormalAndMaster, PentrixCommandHandlers, ::testing::Values(false, true));

} // namespace pentrix_commands_test
