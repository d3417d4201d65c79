#include "platform/gui/tests/unhandled_commands.h"

#include "platform/gui/command_manager.h"
#include "platform/gui/command_target.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QWidget>

#include <algorithm>
#include <set>

namespace zov::gui::testing {

namespace {

// Contexts are numbered upwards as targets are made: a new target's number bounds them all.
Context context_bound() {
  const CommandTarget probe;
  return probe.context();
}

bool handled_anywhere(const CommandManager& manager, unsigned id, Context bound) {
  for (Context c = GlobalContext; c <= bound; ++c)
    if (manager.has_handler(id, c))
      return true;
  return false;
}

std::string container_name(const QObject* container) {
  if (const auto* menu = qobject_cast<const QMenu*>(container))
    return "menu \"" + menu->title().toStdString() + "\"";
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

std::string shown_text(const QAction& action) {
  return (action.text().isEmpty() ? action.toolTip() : action.text()).toStdString();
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

std::vector<const QWidget*> menus_and_bars(const QWidget& window) {
  std::vector<const QWidget*> containers;
  for (const QMenu* menu : window.findChildren<QMenu*>())
    containers.push_back(menu);
  for (const QToolBar* bar : window.findChildren<QToolBar*>())
    containers.push_back(bar);
  return containers;
}

} // namespace

std::vector<UnhandledCommand> unhandled_commands(CommandManager& manager, const QWidget* window) {
  std::vector<UnhandledCommand> found;
  const Context bound = context_bound();
  for (unsigned id : manager.command_ids()) {
    const QAction& action = *manager.action(id);
    const std::string where = places_of(action);
    if (!where.empty() && !handled_anywhere(manager, id, bound))
      found.push_back({id, shown_text(action), where});
  }
  if (window) {
    std::set<const QAction*> managed;
    for (unsigned id : manager.command_ids())
      managed.insert(manager.action(id));
    for (UnhandledCommand& action : unhandled_actions(menus_and_bars(*window), managed))
      found.push_back(std::move(action));
  }
  return found;
}

std::vector<UnhandledCommand> unhandled_actions(const std::vector<const QWidget*>& menus_or_bars,
                                                const std::set<const QAction*>& skip) {
  std::vector<UnhandledCommand> found;
  for (const QWidget* container : menus_or_bars)
    for (const QAction* action : container->actions())
      if (!action->isSeparator() && !skip.contains(action) && !ActionPeek::runs_something(*action))
        found.push_back({0, shown_text(*action), container_name(container)});
  return found;
}

std::string unexplained_commands(const std::vector<UnhandledCommand>& found, std::span<const ExplainedCommand> explained) {
  auto is_explained = [&](unsigned id) {
    return id != 0 && std::ranges::any_of(explained, [id](const ExplainedCommand& e) { return e.id == id; });
  };
  auto is_found = [&](unsigned id) {
    return std::ranges::any_of(found, [id](const UnhandledCommand& c) { return c.id == id; });
  };
  std::string report;
  for (const UnhandledCommand& c : found)
    if (!is_explained(c.id))
      report += "\n  no handler: " + std::to_string(c.id) + " \"" + c.text + "\" (" + c.where + ")";
  for (const ExplainedCommand& e : explained)
    if (!is_found(e.id))
      report += "\n  listed as unhandled, but handled or not shown: " + std::to_string(e.id);
  return report;
}

} // namespace zov::gui::testing
