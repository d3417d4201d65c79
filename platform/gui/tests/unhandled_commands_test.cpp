// The list of commands shown without a handler: a command in a menu, on a tool bar or on a
// key with no handler in any context, and a foreign menu action connected to nothing, are
// listed; a handled one, one shown nowhere and a connected foreign action are not; the
// check against a table names what is missing from it and what it lists in vain.

#include "platform/gui/action_container.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/unhandled_commands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace unhandled_commands_test {

using zov::gui::testing::ExplainedCommand;

constexpr unsigned InMenu = 41001, OnBar = 41002, OnKey = 41003, Handled = 41004, Nowhere = 41005;

class Frame : public QMainWindow, public zov::gui::CommandTarget {};

TEST(UnhandledCommands, ListsWhatIsShownWithoutHandlerAndChecksTheTable) {
  zov::gui::CommandManager& commands = zov::gui::testing::test_app().commands();
  Frame frame;
  zov::gui::ActionContainer& menu = commands.create_menu("test.unhandled.menu", "Menu");
  menu.add_command(InMenu);
  menu.add_command(Handled);
  commands.create_tool_bar("test.unhandled.bar", "Bar").add_command(OnBar);
  commands.action(OnKey)->setShortcut(QKeySequence(Qt::Key_F9));
  commands.action(Nowhere);
  frame.on_command(Handled, [] {});
  QMenu* foreign = frame.menuBar()->addMenu(QStringLiteral("Foreign"));
  foreign->addAction(QStringLiteral("Dead"));
  foreign->addAction(QStringLiteral("Alive"), &frame, [] {});

  // Only this test's commands: others of the same process may be in the manager.
  std::vector<zov::gui::testing::UnhandledCommand> found;
  for (const auto& c : zov::gui::testing::unhandled_commands(commands, &frame))
    if (c.id == 0 || (c.id >= InMenu && c.id <= Nowhere))
      found.push_back(c);
  std::vector<unsigned> ids;
  for (const auto& c : found)
    ids.push_back(c.id);
  EXPECT_EQ(ids, (std::vector<unsigned>{InMenu, OnBar, OnKey, 0}));
  EXPECT_EQ(found.back().text, "Dead");

  const ExplainedCommand all[] = {{InMenu, "r"}, {OnBar, "r"}, {OnKey, "r"}};
  const std::string report = zov::gui::testing::unexplained_commands(found, all);
  EXPECT_NE(report.find("\"Dead\""), std::string::npos) << report;
  const ExplainedCommand stale[] = {{InMenu, "r"}, {OnBar, "r"}, {OnKey, "r"}, {Handled, "r"}};
  const auto only_managed = std::vector(found.begin(), found.end() - 1);
  EXPECT_EQ(zov::gui::testing::unexplained_commands(only_managed, all), "");
  EXPECT_EQ(zov::gui::testing::unexplained_commands(only_managed, stale),
            "\n  listed as unhandled, but handled or not shown: " + std::to_string(Handled));
  EXPECT_NE(zov::gui::testing::unexplained_commands(only_managed, {}).find(std::to_string(OnKey) + " "),
            std::string::npos);
}

} // namespace unhandled_commands_test
