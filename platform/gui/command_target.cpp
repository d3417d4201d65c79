/*
 * Gives each command target a context number and links it to a widget through a dynamic property.
 * CommandManager walks up from the focused widget, finds targets with of, and asks each for its
 * route. The destructor clears the mark and the handlers.
 */
#include "platform/gui/command_target.h"

#include "platform/gui/command_manager.h"

#include <QVariant>
#include <QWidget>

#include <atomic>

namespace zov::gui {

namespace {
constexpr const char* TargetProperty = "zov_command_target";
// Starts at 1 because 0 is GlobalContext.
std::atomic<Context> g_next_context{1};
} // namespace

CommandTarget::CommandTarget() : m_context(g_next_context++) {}

CommandTarget::CommandTarget(Context fixed) : m_context(fixed) {}

CommandTarget::~CommandTarget() {
  if (m_widget)
    m_widget->setProperty(TargetProperty, QVariant());
  if (CommandManager* manager = CommandManager::instance())
    manager->remove_handlers(m_context);
}

void CommandTarget::on_command(unsigned id, std::function<void()> run, std::function<void(CommandUi&)> update) {
  if (CommandManager* manager = CommandManager::instance())
    manager->add_handler(id, m_context, {std::move(run), std::move(update)});
}

void CommandTarget::append_route(std::vector<Context>& route) const { route.push_back(m_context); }

void CommandTarget::bind_widget(QWidget* widget) {
  m_widget = widget;
  // Stores the CommandTarget address, which may differ from the widget's under multiple
  // inheritance; of casts back to that same type.
  widget->setProperty(TargetProperty, QVariant::fromValue(reinterpret_cast<quintptr>(this)));
}

CommandTarget* CommandTarget::of(const QWidget* widget) {
  const QVariant v = widget ? widget->property(TargetProperty) : QVariant();
  return v.isValid() ? reinterpret_cast<CommandTarget*>(v.value<quintptr>()) : nullptr;
}

} // namespace zov::gui
