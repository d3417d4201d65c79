#pragma once
// The application object: one per program. It owns the command manager and the idle
// processing, installs the Qt user-interaction port and the application's document manager,
// keeps the main window, and offers the single-instance check. Its command target is the
// global context, last in every command route.

#include "platform/gui/command_target.h"
#include "platform/gui/qt_ui_port.h"

#include <QApplication>

#include <memory>
#include <string>

namespace zov::gui {

class CommandManager;
class DocManager;
class DocTemplate;
class IdleProcessor;
class SingleInstanceGuard;
class StartupWarmup;

class Application : public QApplication, public CommandTarget {
  Q_OBJECT

public:
  /// program: the program's name ("Halvane"), used for the single-instance socket.
  Application(int& argc, char** argv, std::string program);
  ~Application() override;

  /// The running application object, or null.
  static Application* instance();
  const std::string& program() const { return m_program; }

  /// True when no other instance of the program runs for this user on this display and in
  /// this login session (SingleInstanceGuard::display_scope); otherwise the running instance is
  /// asked to restore and raise its main window and the answer is false.
  bool check_single_instance();
  /// The same for one instance per user and the scope given.
  bool check_single_instance(const std::string& scope);

  CommandManager& commands() { return *m_commands; }
  IdleProcessor& idle() { return *m_idle; }

  /// Adds a template to the installed document manager (the application's own by default).
  DocTemplate& add_doc_template(std::unique_ptr<DocTemplate> doc_template);

  QWidget* main_window() const;
  void set_main_window(QWidget* window);
  /// Restores and raises the main window (a second start asked for it).
  void bring_to_front();

  /// The framework's wait cursor: 1 begins, -1 ends one level.
  static void do_wait_cursor(int code);

protected:
  /// Counts key presses for key_toggle_state.
  bool notify(QObject* receiver, QEvent* event) override;

private:
  std::unique_ptr<StartupWarmup> m_warmup;
  std::string m_program;
  std::unique_ptr<CommandManager> m_commands;
  std::unique_ptr<IdleProcessor> m_idle;
  std::unique_ptr<DocManager> m_doc_manager;
  std::unique_ptr<SingleInstanceGuard> m_instance_guard;
  QtUiPort m_ui_port;
  UiPort* m_previous_port = nullptr;
};

} // namespace zov::gui
