#pragma once
// CDispatcherDlg, "ZOV_Comm_Dispatcher" (102): the dispatcher's main dialog. It shows how many
// clients and monitors are registered, refreshed after each change the core reports; "&Hide"
// puts it into the tray (minimises it where there is no tray), "&Client info" opens the mapping
// dialog, "E&xit", Escape and closing end the program after asking (string 106, No as default)
// while clients or monitors are registered. The tray icon's menu has "Show" (also a double
// click) and "Exit" (asks while clients are registered). The help and the About box, which
// the system menu would hold, are in a window menu button.

#include "dispatcher/ui/mapping_model.h"
#include "platform/gui/dialog.h"

#include <QUrl>

#include <atomic>
#include <functional>
#include <memory>

class QAction;
class QLabel;
class QListWidget;
class QMenu;
class QSystemTrayIcon;
class QToolButton;

namespace dispatcher::ui {

class CMappingDlg;

struct DispatcherWindowOptions {
  // Started by the bus to serve a client: the window hides at once unless the default server
  // is "No server".
  bool started_by_bus = false;
  // The row of each connection in the mapping dialog's server list.
  ServerRowOf row_of = plain_server_row;
  // Opens the help page (the desktop's viewer by default); false when it cannot.
  std::function<bool(const QUrl&)> open_url{};
  // Whether the desktop has a notification area; by default asked of the desktop.
  std::function<bool()> tray_available{};
};

class CDispatcherDlg : public zov::gui::Dialog {
  Q_OBJECT
public:
  static constexpr int DialogId = 102;
  static constexpr int IdcHide = 1000;
  static constexpr int IdcClients = 1001;
  static constexpr int IdcClientInfo = 1002;
  static constexpr int IdcMonitors = 1003;
  static constexpr int IdcWindowMenu = 1010;
  static constexpr int IdcServerMessages = 1011;
  // The list keeps the newest messages only.
  static constexpr int ServerMessagesKept = 200;

  CDispatcherDlg(CCommDispatcher& core, DispatcherWindowOptions options = {}, QWidget* parent = nullptr);
  ~CDispatcherDlg() override;

  // The counts from the core, and the open mapping dialog rebuilt.
  void refresh();
  // "&Hide": into the tray, or minimised without one.
  void hide_window();
  // "Show" of the tray: the window back, counts refreshed.
  void show_window();
  // "Exit" of the tray menu: asks while a client is registered (monitors do not count).
  void tray_exit();
  // The help page in the desktop's viewer; nothing when there is none.
  void open_help();
  void show_about();
  void show_client_info();
  // A message of a server connection: added to the window's list, and the window brought
  // out of the tray to the front. Never waits for the person.
  void show_server_message(const QString& text);

  QListWidget* server_messages() const { return m_serverMessages; }

  // Null without a notification area, and until the window has painted itself.
  QSystemTrayIcon* tray() const { return m_tray; }
  QMenu* tray_menu() const { return m_trayMenu.get(); }
  QAction* tray_exit_action() const { return m_trayExit; }
  // Null until "&Client info" first opened it.
  CMappingDlg* mapping_dialog() const { return m_mapping.get(); }
  // Set once the dialog ended: the program shuts down.
  bool closed() const { return m_closed; }

signals:
  void finished_program();

protected:
  void on_init_dialog() override;
  void on_ok() override {}
  void on_cancel() override;

private:
  void build_tray_menu();
  // Once: the tray icon when the desktop has a notification area.
  void show_tray_icon();
  void close_program();
  bool confirm_leave();
  void post_refresh();

  CCommDispatcher& m_core;
  DispatcherWindowOptions m_options;
  QLabel* m_clients;
  QLabel* m_monitors;
  QLabel* m_serverMessagesLabel;
  QListWidget* m_serverMessages;
  QToolButton* m_windowMenuButton;
  std::unique_ptr<QMenu> m_windowMenu;
  std::unique_ptr<QMenu> m_trayMenu;
  // Made once the window has painted itself (at once when the window goes into the tray).
  QSystemTrayIcon* m_tray = nullptr;
  bool m_trayIconAsked = false;
  QAction* m_trayExit = nullptr;
  // Not a child: its controls' ids would meet this dialog's. Made when first opened.
  std::unique_ptr<CMappingDlg> m_mapping;
  std::shared_ptr<std::atomic<bool>> m_refreshPending;
  bool m_closed = false;
};

} // namespace dispatcher::ui
