#include "platform/gui/application.h"

#include "platform/gui/accessible_buttons.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/deferred_frame_icons.h"
#include "platform/gui/dialog_frames.h"
#include "platform/gui/doc_manager.h"
#include "platform/gui/doc_template.h"
#include "platform/gui/field_selection.h"
#include "platform/gui/idle_processor.h"
#include "platform/gui/item_row_room.h"
#include "platform/gui/item_view_keys.h"
#include "platform/gui/key_state.h"
#include "platform/gui/main_window.h"
#include "platform/gui/single_instance.h"
#include "platform/gui/startup_warmup.h"
#include "platform/gui/view.h"

#include <QKeyEvent>
#include <QPointer>
#include <QSettings>

namespace zov::gui {

namespace {
QPointer<QWidget> g_main_window;

// Begun before QApplication's constructor, which connects to the display and loads the platform
// meanwhile; the application object takes it over once it stands.
std::unique_ptr<StartupWarmup> g_early_warmup;

// Qt's dialogs keep their state (the file dialog the folders last visited, the colour dialog its
// custom colours) in Qt's settings, "QtProject.conf" of the user's configuration folder, outside
// the suite's one writer and its file rules. The suite keeps no such state: Qt's settings of the
// user go to a folder in which no file can be made, so its dialogs read none and write none.
void keep_no_qt_settings() {
  for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
    QSettings::setPath(format, QSettings::UserScope, QStringLiteral("/dev/null"));
}

int& begin_warmup(int& argc) {
  g_early_warmup = std::make_unique<StartupWarmup>();
  g_early_warmup->begin_fonts();
  return argc;
}
} // namespace

QWidget* main_window() { return g_main_window.data(); }
void set_main_window(QWidget* window) { g_main_window = window; }

Application::Application(int& argc, char** argv, std::string program)
    : QApplication(begin_warmup(argc), argv), CommandTarget(GlobalContext), m_warmup(std::move(g_early_warmup)),
      m_program(std::move(program)),
      m_commands(std::make_unique<CommandManager>()), m_idle(std::make_unique<IdleProcessor>()),
      m_doc_manager(std::make_unique<DocManager>()) {
  setApplicationName(QString::fromStdString(m_program));
  keep_no_qt_settings();
  install_accessible_buttons();
  install_item_view_keys(*this);
  install_dialog_frames(*this);
  install_field_selection(*this);
  DocManager::install(m_doc_manager.get());
  m_previous_port = install_ui_port(&m_ui_port);
  connect(this, &QApplication::focusChanged, this, [](QWidget*, QWidget* now) { View::follow_focus(now); });
  // The framework's own idle work: command states for tool bars and menus.
  m_idle->add_hook([this](int count) {
    if (count == 0)
      m_commands->update_all();
    return false;
  });
  // Nothing before here measures text; the program's window does next.
  m_warmup->finish_fonts();
  m_warmup->begin_session_bus();
  defer_frame_icons();
  give_item_rows_room();
}

Application::~Application() {
  m_warmup.reset();
  install_ui_port(m_previous_port);
  if (DocManager::current() == m_doc_manager.get())
    DocManager::install(nullptr);
  m_doc_manager.reset(); // closes the documents while the commands still exist
  m_instance_guard.reset();
  m_idle.reset();
  m_commands.reset();
}

Application* Application::instance() { return qobject_cast<Application*>(QCoreApplication::instance()); }

bool Application::check_single_instance() { return check_single_instance(SingleInstanceGuard::display_scope()); }

bool Application::check_single_instance(const std::string& scope) {
  if (!m_instance_guard) {
    m_instance_guard = std::make_unique<SingleInstanceGuard>(SingleInstanceGuard::scoped_program(m_program, scope));
    m_instance_guard->set_activation_handler([this] { bring_to_front(); });
  }
  return m_instance_guard->acquire();
}

DocTemplate& Application::add_doc_template(std::unique_ptr<DocTemplate> doc_template) {
  DocManager* manager = DocManager::current();
  if (!manager) {
    manager = m_doc_manager.get();
    DocManager::install(manager);
  }
  return manager->add_template(std::move(doc_template));
}

QWidget* Application::main_window() const { return gui::main_window(); }

void Application::set_main_window(QWidget* window) {
  gui::set_main_window(window);
  if (window)
    m_commands->attach_shortcuts(window);
}

void Application::bring_to_front() {
  QWidget* window = main_window();
  if (!window)
    return;
  if (window->isMinimized())
    window->showNormal();
  window->show();
  window->raise();
  window->activateWindow();
}

void Application::do_wait_cursor(int code) {
  if (code > 0)
    QApplication::setOverrideCursor(Qt::WaitCursor);
  else if (code < 0 && QApplication::overrideCursor())
    QApplication::restoreOverrideCursor();
}

bool Application::notify(QObject* receiver, QEvent* event) {
  if (event->type() == QEvent::KeyPress && receiver->isWidgetType()) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (!key->isAutoRepeat())
      note_key_press(key->key());
  }
  return QApplication::notify(receiver, event);
}

} // namespace zov::gui
