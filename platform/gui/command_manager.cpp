/*
 * Keeps one QAction per command id and decides which context's handler answers for it.
 * update_contexts orders the contexts into m_route, active_handler picks the first one there that
 * handles the command, query asks that handler for the state, and apply writes it to the action. A
 * triggered action comes back through execute, which repeats these steps before running the
 * handler. Every entry in m_commands has an action, because action(id) runs before anything else
 * is stored there.
 */
#include "platform/gui/command_manager.h"

#include "platform/gui/action_container.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/resource_chain.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include <algorithm>

namespace zov::gui {

namespace {
CommandManager* g_instance = nullptr;

void append_unique(std::vector<Context>& route, Context c) {
  if (std::find(route.begin(), route.end(), c) == route.end())
    route.push_back(c);
}
} // namespace

CommandManager::CommandManager() {
  g_instance = this;
  // A manager made before the QApplication gets no focus tracking.
  if (auto* app = qobject_cast<QApplication*>(QCoreApplication::instance()))
    connect(app, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
      if (!qobject_cast<QMenu*>(now)) // focus entering a menu leaves the route alone
        update_contexts();
    });
}

CommandManager::~CommandManager() {
  clear();
  if (g_instance == this)
    g_instance = nullptr;
}

void CommandManager::clear() {
  m_containers.clear();
  // Widgets with a parent are left to that parent; ones already destroyed read as null through
  // QPointer.
  for (const QPointer<QWidget>& w : m_owned_widgets)
    if (w && !w->parent())
      delete w.data();
  m_owned_widgets.clear();
  for (auto& [id, command] : m_commands)
    delete command.action;
  m_commands.clear();
  m_high.clear();
  m_low.clear();
  m_route.clear();
  m_shortcut_windows.clear();
}

CommandManager* CommandManager::instance() { return g_instance; }

QAction* CommandManager::action(unsigned id) {
  Command& command = m_commands[id];
  if (command.action)
    return command.action;
  auto* action = new QAction(this);
  action->setObjectName(QStringLiteral("cmd_%1").arg(id));
  action->setEnabled(false);
  // Stored before load_texts, which calls action(id) again and would otherwise recurse without
  // end, making a new action each time.
  command.action = action;
  load_texts(id);
  connect(action, &QAction::triggered, this, [this, id] { execute(id); });
  for (const QPointer<QWidget>& w : m_shortcut_windows)
    if (w)
      w->addAction(action);
  return action;
}

void CommandManager::load_texts(unsigned id) {
  QAction* target = action(id);
  if (std::optional<std::string> prompt = ResourceChain::find_string(id)) {
    // A string "Opens a file\nOpen" gives the status tip "Opens a file" and "Open" as tool tip and
    // text; without a line break the one part serves for all three.
    const QStringList parts = to_qstring(*prompt).split(QLatin1Char('\n'));
    target->setStatusTip(parts.value(0));
    target->setToolTip(parts.value(1, parts.value(0)));
    target->setText(parts.value(1, parts.value(0)));
  } else {
    target->setText(QStringLiteral("#%1").arg(id));
  }
}

void CommandManager::set_text(unsigned id, std::string_view text) { action(id)->setText(to_qstring(text)); }

void CommandManager::set_hide_when_unhandled(unsigned id, bool hide) {
  action(id);
  m_commands[id].hide_when_unhandled = hide;
}

std::vector<unsigned> CommandManager::command_ids() const {
  std::vector<unsigned> ids;
  for (const auto& [id, command] : m_commands)
    ids.push_back(id);
  return ids;
}

void CommandManager::add_handler(unsigned id, Context context, CommandHandler handler) {
  action(id);
  m_commands[id].handlers[context] = std::move(handler);
}

void CommandManager::remove_handler(unsigned id, Context context) {
  if (auto it = m_commands.find(id); it != m_commands.end())
    it->second.handlers.erase(context);
}

void CommandManager::remove_handlers(Context context) {
  for (auto& [id, command] : m_commands)
    command.handlers.erase(context);
  // Taken out of the route at once, without route_changed, so a destroyed target's context is not
  // consulted again.
  std::erase(m_high, context);
  std::erase(m_low, context);
  std::erase(m_route, context);
}

bool CommandManager::has_handler(unsigned id, Context context) const {
  auto it = m_commands.find(id);
  return it != m_commands.end() && it->second.handlers.count(context) != 0;
}

void CommandManager::add_context(Context context, bool high_priority) {
  // Removing first keeps a context in one list only, and adding it again moves it to that list's
  // end.
  remove_context(context);
  (high_priority ? m_high : m_low).push_back(context);
  update_contexts();
}

void CommandManager::remove_context(Context context) {
  std::erase(m_high, context);
  std::erase(m_low, context);
}

void CommandManager::update_contexts() {
  std::vector<Context> route = m_high;
  std::vector<Context> focus_route;
  QWidget* start = QApplication::focusWidget();
  if (!start)
    start = QApplication::activeWindow();
  // parentWidget also crosses window borders, so a dialog's chain goes on into the window that
  // owns it.
  for (QWidget* w = start; w; w = w->parentWidget())
    if (CommandTarget* target = CommandTarget::of(w))
      target->append_route(focus_route);
  // The first occurrence wins: high {5}, focus {7, 5} and low {7, 9} give the route 5, 7, 9, 0.
  for (Context c : focus_route)
    append_unique(route, c);
  for (Context c : m_low)
    append_unique(route, c);
  append_unique(route, GlobalContext);
  if (route != m_route) {
    m_route = std::move(route);
    emit route_changed();
  }
}

const CommandHandler* CommandManager::active_handler(const Command& command) const {
  // The first context with a handler decides, even if its update disables the command; later
  // contexts are not tried.
  for (Context c : m_route) {
    auto it = command.handlers.find(c);
    if (it != command.handlers.end())
      return &it->second;
  }
  return nullptr;
}

CommandUi CommandManager::query(unsigned id) const {
  // Starts enabled, so a handler without an update function leaves the command enabled. The route
  // is used as it stands.
  CommandUi state(id);
  auto it = m_commands.find(id);
  const CommandHandler* handler = it == m_commands.end() ? nullptr : active_handler(it->second);
  if (!handler)
    state.enable(false);
  else if (handler->update)
    handler->update(state);
  return state;
}

void CommandManager::apply(Command& command, const CommandUi& state, bool handled) {
  QAction* a = command.action;
  a->setVisible(handled || !command.hide_when_unhandled);
  a->setEnabled(state.enabled());
  // An update that sets no check or text leaves the action's earlier ones in place. setChecked has
  // no effect on an action that is not checkable, hence the order.
  if (state.check()) {
    a->setCheckable(true);
    a->setChecked(*state.check() != 0);
  }
  if (state.text())
    a->setText(to_qstring(*state.text()));
}

void CommandManager::update_all() {
  update_contexts();
  for (auto& [id, command] : m_commands)
    apply(command, query(id), active_handler(command) != nullptr);
}

bool CommandManager::execute(unsigned id) {
  update_contexts();
  auto it = m_commands.find(id);
  if (it == m_commands.end())
    return false;
  // The state is asked afresh, as the action may still show one from an earlier update.
  const CommandUi state = query(id);
  apply(it->second, state, active_handler(it->second) != nullptr);
  const CommandHandler* handler = active_handler(it->second);
  if (!handler || !state.enabled() || !handler->run)
    return false;
  const std::function<void()> run = handler->run; // the handler may remove itself
  run();
  return true;
}

ActionContainer& CommandManager::add_container(const std::string& id, QWidget* widget) {
  // An id whose widget is still alive keeps its container, and the new widget is discarded.
  // Otherwise the old container is destroyed, so references to it must not be kept.
  auto& slot = m_containers[id];
  if (slot && slot->widget()) {
    delete widget;
    return *slot;
  }
  // New, or its widget went with the frame that showed it.
  slot = std::make_unique<ActionContainer>(id, widget);
  m_owned_widgets.emplace_back(widget);
  return *slot;
}

ActionContainer& CommandManager::create_menu_bar(const std::string& id) { return add_container(id, new QMenuBar); }

ActionContainer& CommandManager::create_menu(const std::string& id, std::string_view title) {
  auto* menu = new QMenu(to_qstring(title));
  menu->setObjectName(to_qstring(id));
  connect(menu, &QMenu::aboutToShow, this, &CommandManager::update_all);
  return add_container(id, menu);
}

ActionContainer& CommandManager::create_tool_bar(const std::string& id, std::string_view title) {
  auto* bar = new QToolBar(to_qstring(title));
  bar->setObjectName(to_qstring(id));
  return add_container(id, bar);
}

ActionContainer* CommandManager::container(std::string_view id) const {
  auto it = m_containers.find(id);
  return it == m_containers.end() ? nullptr : it->second.get();
}

void CommandManager::attach_shortcuts(QWidget* window) {
  // action() walks this list to add actions made later.
  m_shortcut_windows.emplace_back(window);
  for (auto& [id, command] : m_commands)
    window->addAction(command.action);
}

} // namespace zov::gui
