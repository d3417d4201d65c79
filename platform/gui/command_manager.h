#pragma once
// The process's commands: one visible action per command id, placed in menus, tool bars and
// accelerators; handlers per context; the active context route; and the containers.
//
// The active route is rebuilt on every focus change and whenever update_all runs (the
// application runs it when idle and before a menu opens): from the focused widget up through
// its parents, each bound CommandTarget appends its route (view, document, child frame,
// main frame); contexts added by hand with high priority come first, those with low priority
// after; the global context (the application) is last. A command's visible action takes its
// enabled, checked and text state from the handler of the first context in the route that
// handles it; with none it is disabled (or hidden, when asked). Nothing else writes to the
// visible action's state. Executing a command runs that handler only while it is enabled.

#include "platform/gui/command_target.h"

#include <QObject>
#include <QPointer>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QAction;
class QWidget;

namespace zov::gui {

class ActionContainer;

class CommandManager : public QObject {
  Q_OBJECT

public:
  CommandManager();
  ~CommandManager() override;

  /// The manager of the running application, or null.
  static CommandManager* instance();
  /// Forgets every command, container and context, as a program finds the manager at its
  /// start (the test programs start one program after another in one process).
  void clear();

  /// The visible action of command id, made on first use. Its status tip and tool tip come
  /// from string id ("prompt\ntip"); its text is the tool tip until set_text.
  QAction* action(unsigned id);
  /// Reads the status tip, tool tip and text of command id again from the current resources
  /// (a program started again in another language).
  void load_texts(unsigned id);
  void set_text(unsigned id, std::string_view text);
  /// Hides the visible action while no context handles the command (instead of disabling it).
  void set_hide_when_unhandled(unsigned id, bool hide);
  std::vector<unsigned> command_ids() const;

  void add_handler(unsigned id, Context context, CommandHandler handler);
  void remove_handler(unsigned id, Context context);
  void remove_handlers(Context context);
  bool has_handler(unsigned id, Context context) const;

  /// Contexts added by hand: high priority ones go before the focus route, low after it.
  void add_context(Context context, bool high_priority = false);
  void remove_context(Context context);

  /// Rebuilds the route from the focus chain.
  void update_contexts();
  const std::vector<Context>& route() const { return m_route; }

  /// Rebuilds the route and pulls every command's state into its visible action.
  void update_all();
  /// The state of command id from the active handler (disabled when none handles it).
  CommandUi query(unsigned id) const;
  /// Runs command id through the active handler when it is enabled; false otherwise.
  bool execute(unsigned id);

  ActionContainer& create_menu_bar(const std::string& id);
  ActionContainer& create_menu(const std::string& id, std::string_view title);
  ActionContainer& create_tool_bar(const std::string& id, std::string_view title);
  ActionContainer* container(std::string_view id) const;

  /// Puts every visible action (now and later) into window, so accelerators work there.
  void attach_shortcuts(QWidget* window);

signals:
  void route_changed();

private:
  struct Command {
    QAction* action = nullptr;
    bool hide_when_unhandled = false;
    std::map<Context, CommandHandler> handlers;
  };

  const CommandHandler* active_handler(const Command& command) const;
  void apply(Command& command, const CommandUi& state, bool handled);
  ActionContainer& add_container(const std::string& id, QWidget* widget);

  std::map<unsigned, Command> m_commands;
  std::vector<Context> m_high;
  std::vector<Context> m_low;
  std::vector<Context> m_route;
  std::map<std::string, std::unique_ptr<ActionContainer>, std::less<>> m_containers;
  std::vector<QPointer<QWidget>> m_owned_widgets;
  std::vector<QPointer<QWidget>> m_shortcut_windows;
};

} // namespace zov::gui
