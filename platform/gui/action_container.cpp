#include "platform/gui/action_container.h"

#include "platform/gui/command_manager.h"

#include <QAction>
#include <QMenu>

#include <algorithm>
#include <vector>

namespace zov::gui {

ActionContainer::ActionContainer(std::string id, QWidget* widget) : m_id(std::move(id)), m_widget(widget) {}

ActionContainer::~ActionContainer() = default;

QMenu* ActionContainer::menu() const { return qobject_cast<QMenu*>(m_widget.data()); }

ActionContainer::Group& ActionContainer::group(std::string_view name) {
  auto it = std::find_if(m_groups.begin(), m_groups.end(), [&](const Group& g) { return g.name == name; });
  if (it != m_groups.end())
    return *it;
  m_groups.push_back({std::string(name), {}});
  return m_groups.back();
}

void ActionContainer::append_group(std::string_view name) { group(name); }

std::vector<std::string> ActionContainer::groups() const {
  std::vector<std::string> names;
  for (const Group& g : m_groups)
    names.push_back(g.name);
  return names;
}

void ActionContainer::add_action(QAction* action, std::string_view name) {
  group(name).actions.push_back(action);
  rebuild();
}

void ActionContainer::add_command(unsigned id, std::string_view name) {
  if (CommandManager* manager = CommandManager::instance())
    add_action(manager->action(id), name);
}

void ActionContainer::add_separator(std::string_view name) {
  auto* separator = new QAction(m_widget);
  separator->setSeparator(true);
  add_action(separator, name);
}

void ActionContainer::add_container(ActionContainer& sub, std::string_view name) {
  if (QMenu* m = sub.menu())
    add_action(m->menuAction(), name);
}

// Only what changed: a tool bar makes a button for every action it is given and lets the
// button of a removed action go only at a later turn of the event loop, so removing and adding
// every action again would leave hidden copies of the buttons, found by assistive tools first.
// Groups only grow, so the actions that stay keep their order.
void ActionContainer::rebuild() {
  if (!m_widget)
    return;
  std::vector<QAction*> wanted;
  for (const Group& g : m_groups)
    for (const QPointer<QAction>& a : g.actions)
      if (a)
        wanted.push_back(a);
  for (QAction* a : m_widget->actions())
    if (std::find(wanted.begin(), wanted.end(), a) == wanted.end())
      m_widget->removeAction(a);
  QAction* before = nullptr; // the action that follows, already in place
  for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
    if (!m_widget->actions().contains(*it))
      m_widget->insertAction(before, *it);
    before = *it;
  }
}

} // namespace zov::gui
