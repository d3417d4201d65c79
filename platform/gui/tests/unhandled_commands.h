#pragma once
// The commands a program shows in a menu, a tool bar or by a key that nothing handles, and
// the check of that list against the program's table of commands left so on purpose.

#include <set>
#include <span>
#include <string>
#include <vector>

class QAction;
class QWidget;

namespace zov::gui {
class CommandManager;
}

namespace zov::gui::testing {

struct UnhandledCommand {
  unsigned id = 0;      // 0: an action of a menu or tool bar outside the command manager
  std::string text;     // the menu text (or tool tip) as shown
  std::string where;    // the menus and tool bars that show it, or "key <shortcut>"
};

// A command a program shows without a handler on purpose, with the reason in plain words.
struct ExplainedCommand {
  unsigned id;
  const char* reason;
};

// Every command of manager shown in a menu, tool bar or by a key with no handler in any
// context; then every action in the menus and tool bars of window (when given) that is not
// the manager's and runs nothing when triggered.
std::vector<UnhandledCommand> unhandled_commands(CommandManager& manager, const QWidget* window = nullptr);

// Every action in the given menus and tool bars, except those of skip, that runs nothing when
// triggered (a menu outside the command manager: its actions are connected one by one).
std::vector<UnhandledCommand> unhandled_actions(const std::vector<const QWidget*>& menus_or_bars,
                                                const std::set<const QAction*>& skip = {});

// Empty when found lists exactly the commands of explained; otherwise one line per command
// found and not explained (id, menu text, where) and per explained command that is handled
// or no longer shown.
std::string unexplained_commands(const std::vector<UnhandledCommand>& found, std::span<const ExplainedCommand> explained);

} // namespace zov::gui::testing
