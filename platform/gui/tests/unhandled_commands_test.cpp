// The command check on a window with the faults it is made for planted: a command whose handler
// was removed, one handled only by a context off the active route, one whose handler never
// enables it (and one enabled only while a hook that nothing sets is set), one only on a key,
// an entry of a menu built on demand without a handler and foreign actions that run nothing or
// are never enabled. A command enabled in a later state only, one shown nowhere, one hidden
// while unhandled and an action its menu hides when it opens pass; the table explains a
// command and names an explanation made in vain.

#include "platform/gui/action_container.h"
#include "platform/gui/application.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/unhandled_commands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <functional>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace unhandled_commands_test {

using zov::gui::testing::CommandWatch;
using zov::gui::testing::ExplainedCommand;

enum : unsigned {
  Enabled = 41001, EnabledLater, HandlerRemoved, OffRoute, NeverEnabled, HookNeverSet, OnKey, Nowhere,
  HiddenUnhandled, OnDemand, OnDemandHandled, Explained,
};

class Frame : public QMainWindow, public zov::gui::CommandTarget {
public:
  Frame() { bind_widget(this); }
};

class CommandCheck : public ::testing::Test {
protected:
  zov::gui::CommandManager& commands = zov::gui::testing::test_app().commands();
  Frame frame;
  zov::gui::CommandTarget elsewhere; // a context of a window not on the route
  bool later = false;
  std::function<void()> hook; // set by nothing

  void SetUp() override {
    zov::gui::ActionContainer& menu = commands.create_menu("test.check.menu", "Menu");
    for (unsigned id : {Enabled, EnabledLater, HandlerRemoved, OffRoute, NeverEnabled, HookNeverSet, HiddenUnhandled, Explained})
      menu.add_command(id);
    commands.set_hide_when_unhandled(HiddenUnhandled, true);
    commands.action(OnKey)->setShortcut(QKeySequence(Qt::Key_F9));
    commands.action(Nowhere);
    frame.menuBar()->addMenu(qobject_cast<QMenu*>(menu.widget()));
    frame.on_command(Enabled, [] {});
    frame.on_command(EnabledLater, [] {}, [this](zov::gui::CommandUi& ui) { ui.enable(later); });
    frame.on_command(HandlerRemoved, [] {});
    commands.remove_handler(HandlerRemoved, frame.context());
    elsewhere.on_command(OffRoute, [] {});
    frame.on_command(NeverEnabled, [] {}, [](zov::gui::CommandUi& ui) { ui.enable(false); });
    frame.on_command(HookNeverSet, [this] { hook(); }, [this](zov::gui::CommandUi& ui) { ui.enable(bool(hook)); });
    frame.on_command(Explained, [] {}, [](zov::gui::CommandUi& ui) { ui.enable(false); });
    frame.on_command(OnDemandHandled, [] {});
    ASSERT_TRUE(zov::gui::testing::show_active(frame));
  }
  void TearDown() override { commands.action(OnKey)->setShortcut({}); }

  // The lines of the report about this test's commands and menus: others of the same
  // process may be in the manager.
  static std::vector<std::string> faults(const CommandWatch& watch, std::span<const ExplainedCommand> explained) {
    const auto ours = [](const std::string& line) {
      for (unsigned id = Enabled; id <= Explained; ++id)
        if (line.find(": " + std::to_string(id)) != std::string::npos)
          return true;
      return line.find("(menu \"Foreign\")") != std::string::npos || line.find("(menu \"pop-up\")") != std::string::npos;
    };
    std::vector<std::string> lines;
    std::istringstream report(watch.unexplained(explained));
    for (std::string line; std::getline(report, line);)
      if (ours(line))
        lines.push_back(line.substr(2));
    return lines;
  }
};

TEST_F(CommandCheck, FindsEveryCommandShownThatNoStateEnablesAndOnlyThose) {
  QMenu* foreign = frame.menuBar()->addMenu(QStringLiteral("Foreign"));
  foreign->addAction(QStringLiteral("Dead"));
  foreign->addAction(QStringLiteral("Alive"), &frame, [] {});
  foreign->addAction(QStringLiteral("Greyed"), &frame, [] {})->setEnabled(false);
  QAction* hidden = foreign->addAction(QStringLiteral("Hidden when the menu opens"));
  QObject::connect(foreign, &QMenu::aboutToShow, foreign, [hidden] { hidden->setVisible(false); });
  CommandWatch watch(&commands);
  watch.look(&frame);

  // The next state: a command enabled at last and a menu built on demand for a click, with a
  // command nobody handles, a handled one and an action of its own that runs nothing.
  later = true;
  QMenu pop_up;
  pop_up.setAccessibleName(QStringLiteral("pop-up"));
  pop_up.addAction(commands.action(OnDemand));
  pop_up.addAction(commands.action(OnDemandHandled));
  pop_up.addAction(QStringLiteral("Orphan"));
  watch.look(&frame, {&pop_up});

  const auto where = [&](unsigned id) { return commands.action(id)->text().toStdString(); };
  const ExplainedCommand table[] = {{Explained, "shown disabled on purpose"}, {Enabled, "listed in vain"}};
  EXPECT_EQ(faults(watch, table), (std::vector<std::string>{
      "no handler on the active route: " + std::to_string(HandlerRemoved) + " \"" + where(HandlerRemoved) + "\" (menu \"Menu\")",
      "no handler on the active route: " + std::to_string(OffRoute) + " \"" + where(OffRoute) + "\" (menu \"Menu\")",
      "never enabled: " + std::to_string(NeverEnabled) + " \"" + where(NeverEnabled) + "\" (menu \"Menu\")",
      "never enabled: " + std::to_string(HookNeverSet) + " \"" + where(HookNeverSet) + "\" (menu \"Menu\")",
      "no handler on the active route: " + std::to_string(OnKey) + " \"" + where(OnKey) + "\" (key F9)",
      "no handler on the active route: " + std::to_string(OnDemand) + " \"" + where(OnDemand) + "\" (menu \"pop-up\")",
      "runs nothing: \"Dead\" (menu \"Foreign\")",
      "never enabled: \"Greyed\" (menu \"Foreign\")",
      "runs nothing: \"Orphan\" (menu \"pop-up\")",
      "explained as shown disabled, but enabled or not shown: " + std::to_string(Enabled),
  }));
}

// Without the planted faults the same window passes, and the first state alone does not
// enable what only a later one does.
TEST_F(CommandCheck, PassesWhenEveryCommandShownIsEnabledInSomeState) {
  for (unsigned id : {HandlerRemoved, OffRoute, NeverEnabled, HookNeverSet, OnKey})
    frame.on_command(id, [] {});
  const ExplainedCommand table[] = {{Explained, "shown disabled on purpose"}};
  CommandWatch watch(&commands);
  watch.look(&frame);
  EXPECT_EQ(faults(watch, table), (std::vector<std::string>{"never enabled: " + std::to_string(EnabledLater) + " \"" +
                                                            commands.action(EnabledLater)->text().toStdString() +
                                                            "\" (menu \"Menu\")"}));
  later = true;
  watch.look(&frame);
  EXPECT_EQ(faults(watch, table), std::vector<std::string>{});
}

} // namespace unhandled_commands_test
