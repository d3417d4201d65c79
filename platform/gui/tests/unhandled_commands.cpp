#include "platform/gui/tests/unhandled_commands.h"

#include "platform/gui/command_manager.h"
#include "platform/gui/command_target.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <functional>
#include <iterator>
#include <set>

namespace zov::gui::testing {

namespace {

bool handled_on_route(const CommandManager& manager, unsigned id) {
  return std::ranges::any_of(manager.route(), [&](Context c) { return manager.has_handler(id, c); });
}

// A menu built on demand often has no title: its accessible name tells it then.
std::string container_name(const QObject* container) {
  if (const auto* menu = qobject_cast<const QMenu*>(container))
    return "menu \"" + (menu->title().isEmpty() ? menu->accessibleName() : menu->title()).toStdString() + "\"";
  if (const auto* bar = qobject_cast<const QToolBar*>(container))
    return "tool bar \"" + bar->windowTitle().toStdString() + "\"";
  return {};
}

// Where action shows: its menus and tool bars, and its key; empty when nowhere.
std::string places_of(const QAction& action) {
  std::string where;
  for (const QObject* container : action.associatedObjects()) {
    const std::string name = container_name(container);
    if (!name.empty())
      where += (where.empty() ? "" : ", ") + name;
  }
  if (!action.shortcut().isEmpty())
    where += (where.empty() ? "key " : ", key ") + action.shortcut().toString().toStdString();
  return where;
}

// The text a person reads; without one, what the action carries (a command id as its data).
std::string shown_text(const QAction& action) {
  if (!action.text().isEmpty() || !action.toolTip().isEmpty())
    return (action.text().isEmpty() ? action.toolTip() : action.text()).toStdString();
  return action.data().isValid() ? "data " + action.data().toString().toStdString() : std::string();
}

// An action triggers something when it opens a sub-menu or a slot listens to it beyond the
// menus and bars that show it: those connect to every action they hold, so a fresh action in
// the same places gives the count they add.
class ActionPeek : public QAction {
public:
  static bool runs_something(const QAction& action) {
    if (action.menu())
      return true;
    QAction probe;
    for (QObject* container : action.associatedObjects())
      if (auto* widget = qobject_cast<QWidget*>(container))
        widget->addAction(&probe);
    return listeners(action) > listeners(probe);
  }

private:
  // QObject::receivers is protected: a pointer to it taken through this class reaches it on
  // any action, where casting the action to this class, which it is not, would be undefined.
  static int listeners(const QAction& action) {
    constexpr auto receivers = &ActionPeek::receivers;
    return (action.*receivers)(SIGNAL(triggered(bool))) + (action.*receivers)(SIGNAL(toggled(bool)));
  }
};

// The menus and tool bars a window shows: its own, and the menus its menu bars and tool bars
// hold (a command manager's menus are no window's children), with their sub-menus.
std::vector<const QWidget*> menus_and_bars(const QWidget& window) {
  std::vector<const QWidget*> containers;
  std::function<void(const QWidget*)> add = [&](const QWidget* container) {
    if (std::ranges::find(containers, container) != containers.end())
      return;
    containers.push_back(container);
    for (const QAction* action : container->actions())
      if (action->menu())
        add(action->menu());
  };
  for (const QMenu* menu : window.findChildren<QMenu*>())
    add(menu);
  for (const QToolBar* bar : window.findChildren<QToolBar*>())
    add(bar);
  for (const QMenuBar* bar : window.findChildren<QMenuBar*>())
    for (const QAction* action : bar->actions())
      if (action->menu())
        add(action->menu());
  return containers;
}

} // namespace

bool shown_somewhere(const QAction& action) { return !places_of(action).empty(); }

CommandWatch::CommandWatch(CommandManager* manager) : m_manager(manager) {}

// The menus are opened as a person would open them: what runs before a menu shows (the
// command states, a list's items hidden after its length) runs before they are read.
void CommandWatch::look(const QWidget* window, const std::vector<const QWidget*>& menus) {
  if (m_manager)
    m_manager->update_all();
  std::vector<const QWidget*> containers = menus;
  if (window)
    std::ranges::copy(menus_and_bars(*window), std::back_inserter(containers));
  for (const QWidget* container : containers)
    if (auto* menu = qobject_cast<QMenu*>(const_cast<QWidget*>(container)))
      emit menu->aboutToShow();
  if (m_manager)
    look_at_commands();
  look_at_actions(containers);
}

CommandWatch::Seen& CommandWatch::seen(const std::string& key, unsigned id, const QAction& action, const std::string& where) {
  Seen& seen = m_seen[key];
  seen.id = id;
  seen.text = shown_text(action);
  if (seen.where.find(where) == std::string::npos)
    seen.where += (seen.where.empty() ? "" : "; ") + where;
  return seen;
}

void CommandWatch::look_at_commands() {
  for (unsigned id : m_manager->command_ids()) {
    const QAction& action = *m_manager->action(id);
    const std::string where = places_of(action);
    if (where.empty() || !action.isVisible())
      continue;
    Seen& command = seen(std::to_string(id), id, action, where);
    command.handled |= handled_on_route(*m_manager, id);
    command.enabled |= m_manager->query(id).enabled();
  }
}

void CommandWatch::look_at_actions(const std::vector<const QWidget*>& containers) {
  std::set<const QAction*> managed;
  if (m_manager)
    for (unsigned id : m_manager->command_ids())
      managed.insert(m_manager->action(id));
  for (const QWidget* container : containers)
    for (const QAction* action : container->actions()) {
      if (action->isSeparator() || !action->isVisible() || managed.contains(action))
        continue;
      const std::string where = container_name(container);
      Seen& foreign = seen(where + " " + shown_text(*action), 0, *action, where);
      foreign.handled |= ActionPeek::runs_something(*action);
      foreign.enabled |= action->isEnabled() && foreign.handled;
    }
}

std::string CommandWatch::unexplained(std::span<const ExplainedCommand> explained) const {
  auto explanation = [&](unsigned id) {
    return std::ranges::find_if(explained, [id](const ExplainedCommand& e) { return id != 0 && e.id == id; });
  };
  std::string report;
  for (const auto& [key, command] : m_seen) {
    if (command.enabled || explanation(command.id) != explained.end())
      continue;
    const char* why = command.handled ? "never enabled" : command.id ? "no handler on the active route" : "runs nothing";
    report += "\n  " + std::string(why) + ": " + (command.id ? std::to_string(command.id) + " " : "") + "\"" +
              command.text + "\" (" + command.where + ")";
  }
  for (const ExplainedCommand& e : explained) {
    const auto found = m_seen.find(std::to_string(e.id));
    if (found == m_seen.end() || found->second.enabled)
      report += "\n  explained as shown disabled, but enabled or not shown: " + std::to_string(e.id);
  }
  return report;
}

} // namespace zov::gui::testing
