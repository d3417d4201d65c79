#pragma once
// The command check: the commands a program shows in a menu, a tool bar or by a key, watched
// over the states of a scripted run. A command shown that no state enables is a fault: none of
// the contexts on the active route handles it, or its handler never enables it. So is an action
// outside the command manager that runs nothing or that no state enables. Menus built on
// demand (a tree's pop-up menu) count when the run builds them and hands them to a look. Each
// program's command check holds what it finds against its table of commands shown disabled on
// purpose, each with its reason.

#include <map>
#include <span>
#include <string>
#include <vector>

class QAction;
class QWidget;

namespace zov::gui {
class CommandManager;
}

namespace zov::gui::testing {

// A command a program shows that may stay disabled in every state, with the reason in plain words.
struct ExplainedCommand {
  unsigned id;
  const char* reason;
};

// Whether action shows in a menu or tool bar, or has a key.
bool shown_somewhere(const QAction& action);

class CommandWatch {
public:
  // manager: the program's commands; null where a window shows only actions of its own.
  explicit CommandWatch(CommandManager* manager = nullptr);

  // Takes in the state of now: the route is rebuilt from the focus, and every command is
  // asked of the contexts on it. Seen are the commands the manager's actions show, the
  // actions of window's menus and tool bars (when given) and of menus (menus or tool bars
  // outside the window: those built on demand, while they exist).
  void look(const QWidget* window, const std::vector<const QWidget*>& menus = {});

  // Empty when every command seen was enabled in some look, except exactly those explained;
  // otherwise one line per command that was not (id, why, text, where) and per explained
  // command that was enabled or never seen.
  std::string unexplained(std::span<const ExplainedCommand> explained) const;

private:
  struct Seen {
    unsigned id = 0;          // 0: an action outside the command manager
    std::string text;         // the menu text (or tool tip) as shown
    std::string where;        // the menus and tool bars that show it, or "key <shortcut>"
    bool handled = false;     // a context on the active route handles it (a foreign action: it runs something)
    bool enabled = false;
  };

  void look_at_commands();
  void look_at_actions(const std::vector<const QWidget*>& containers);
  Seen& seen(const std::string& key, unsigned id, const QAction& action, const std::string& where);

  CommandManager* m_manager;
  std::map<std::string, Seen> m_seen; // by command id, or by text and place for a foreign action
};

} // namespace zov::gui::testing
