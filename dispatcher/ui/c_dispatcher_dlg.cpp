/*
 * Runs the dispatcher's main window: the client and monitor counts, the list of server messages,
 * the tray icon, and the ways to the mapping, About and help pages. The core's callbacks are
 * turned into queued calls, so the widgets are touched later from the window's event loop and not
 * under the core's lock. Both ways out, on_cancel and tray_exit, end in close_program, which emits
 * finished_program. The core is held by reference and is called once more in the destructor, so it
 * must outlive the window.
 */
#include "dispatcher/ui/c_dispatcher_dlg.h"

#include "dispatcher/ui/c_about_dlg.h"
#include "dispatcher/ui/c_mapping_dlg.h"
#include "dispatcher/ui/dispatcher_images.h"
#include "dispatcher/ui/ui_texts.h"
#include "dispatcher/ui/wrapped_rows.h"
#include "platform/core/ui_port.h"
#include "platform/gui/after_first_paint.h"
#include "platform/gui/dialog_frames.h"
#include "platform/gui/texts.h"
#include "platform/loader/module_path.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace dispatcher::ui {

namespace {

// The help page lies in the program's folder.
constexpr char HelpFile[] = "Dispatcher.html";

// In a dialog Qt makes push buttons auto-default, so Enter could press one of them; that is
// switched off here. The accessible name drops the mnemonic mark: "&Hide" is read out as "Hide".
QPushButton* make_button(unsigned text_id, int bitmap) {
  auto* button = new QPushButton(zov::gui::text(text_id));
  button->setIcon(resource_icon(bitmap));
  button->setIconSize(QSize(16, 16));
  button->setAutoDefault(false);
  button->setDefault(false);
  button->setFlat(false);
  button->setAccessibleName(zov::gui::text(text_id).remove(QLatin1Char('&')));
  return button;
}

QLabel* make_count() {
  auto* count = new QLabel;
  count->setMinimumWidth(40);
  return count;
}

// A count is named as it reads ("2"); the label before it, its buddy, labels it for assistive tools.
void set_count(QLabel* count, int32_t value) {
  count->setText(QString::number(value));
  count->setAccessibleName(count->text());
}

QLabel* make_count_label(unsigned label_id, QLabel* count) {
  auto* label = new QLabel(zov::gui::text(label_id));
  label->setBuddy(count);
  return label;
}

} // namespace

// The labels, the list and the tool button are made without a parent; the layouts set below hand
// them to the window. The two menus stay with their unique_ptr.
CDispatcherDlg::CDispatcherDlg(CCommDispatcher& core, DispatcherWindowOptions options, QWidget* parent)
    : Dialog(DialogId, parent), m_core(core), m_options(std::move(options)), m_clients(make_count()), m_monitors(make_count()),
      m_serverMessagesLabel(new QLabel(zov::gui::text(text::ServerMessagesLabel))), m_serverMessages(new QListWidget), m_windowMenuButton(new QToolButton),
      m_windowMenu(std::make_unique<QMenu>()), m_trayMenu(std::make_unique<QMenu>()),
      m_refreshPending(std::make_shared<std::atomic<bool>>(false)) {
  // Options the caller left empty get the desktop's own functions, because open_help and
  // show_tray_icon call them without a check.
  if (!m_options.open_url)
    m_options.open_url = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  if (!m_options.tray_available)
    m_options.tray_available = [] { return QSystemTrayIcon::isSystemTrayAvailable(); };

  QPushButton* client_info = make_button(text::ClientInfoButton, ClientInfoBitmap);
  QPushButton* hide = make_button(text::HideButton, HideBitmap);
  QPushButton* exit = make_button(text::ExitButton, ExitBitmap);
  auto* group = new QGroupBox(zov::gui::text(text::ClientInfoGroup));
  add_control(IdcClientInfo, client_info);
  add_control(IdcHide, hide);
  add_control(zov::IdCancel, exit);
  add_control(IdcClients, m_clients);
  add_control(IdcMonitors, m_monitors);
  add_control(IdcWindowMenu, m_windowMenuButton);
  add_control(IdcServerMessages, m_serverMessages);
  m_serverMessages->setAccessibleName(m_serverMessagesLabel->text());
  use_wrapped_rows(*m_serverMessages);
  m_serverMessagesLabel->setBuddy(m_serverMessages);
  // Hidden widgets take no room in the layout, so the window stays small until show_server_message
  // shows both.
  m_serverMessagesLabel->hide();
  m_serverMessages->hide();
  connect(client_info, &QPushButton::clicked, this, [this] { show_client_info(); });
  connect(hide, &QPushButton::clicked, this, [this] { hide_window(); });
  connect(exit, &QPushButton::clicked, this, [this] { on_cancel(); });

  // The system menu's two entries: help, then About; an entry without text is left out.
  for (const auto& [id, run] : {std::pair<unsigned, void (CDispatcherDlg::*)()>{text::HelpMenu, &CDispatcherDlg::open_help},
                                {text::AboutMenu, &CDispatcherDlg::show_about}}) {
    if (zov::gui::text(id).isEmpty())
      continue;
    m_windowMenu->addSeparator();
    m_windowMenu->addAction(zov::gui::text(id), this, run);
  }
  m_windowMenuButton->setIcon(resource_icon(ProgramIcon));
  m_windowMenuButton->setIconSize(QSize(16, 16));
  // The button does not take ownership of the menu.
  m_windowMenuButton->setMenu(m_windowMenu.get());
  m_windowMenuButton->setPopupMode(QToolButton::InstantPopup);
  m_windowMenuButton->setAccessibleName(zov::gui::text(text::WindowMenu));
  m_windowMenuButton->setToolTip(zov::gui::text(text::WindowMenu));

  auto* counts = new QGridLayout(group);
  counts->addWidget(make_count_label(text::ClientsLabel, m_clients), 0, 0);
  counts->addWidget(m_clients, 0, 1);
  counts->addWidget(make_count_label(text::MonitorsLabel, m_monitors), 1, 0);
  counts->addWidget(m_monitors, 1, 1);
  counts->setColumnStretch(1, 1);
  auto* top = new QHBoxLayout;
  top->addWidget(group, 1);
  top->addWidget(m_windowMenuButton, 0, Qt::AlignTop);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(client_info);
  buttons->addWidget(hide);
  buttons->addWidget(exit);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(m_serverMessagesLabel);
  layout->addWidget(m_serverMessages);
  layout->addLayout(buttons);

  // The callback holds the flag weakly: once the window has released it, lock() gives null and
  // nothing is posted. exchange returns the former value, so of three changes before the event
  // loop runs, the first finds false and posts, and the other two find true and do nothing.
  std::weak_ptr<std::atomic<bool>> pending = m_refreshPending;
  m_core.set_change_notification([this, pending] {
    // Under the core's lock, maybe on another thread: one refresh is posted per burst.
    if (auto flag = pending.lock(); flag && !flag->exchange(true))
      QMetaObject::invokeMethod(this, [this] { post_refresh(); }, Qt::QueuedConnection);
  });
  // The core's own messages come under its lock: they join the servers' in the list, later.
  m_core.set_user_messages([this](const std::string& text) {
    // Every message is posted, unlike the refreshes, since each has its own text. The text is
    // copied into the call because it is shown after the callback has returned.
    QMetaObject::invokeMethod(
        this, [this, shown = QString::fromStdString(text)] { show_server_message(shown); }, Qt::QueuedConnection);
  });
}

CDispatcherDlg::~CDispatcherDlg() {
  // Both callbacks capture this, so they are taken out of the core before any member goes. The
  // tray icon has no parent and is deleted here, while the menu it points to still exists.
  m_core.set_change_notification({});
  m_core.set_user_messages({});
  delete m_tray;
}

void CDispatcherDlg::post_refresh() {
  // The flag is cleared before the counts are read: a change during refresh then posts another
  // one. Cleared afterwards, a change between the reading and the clearing would stay unseen until
  // the next.
  m_refreshPending->store(false);
  refresh();
}

void CDispatcherDlg::on_init_dialog() {
  setWindowTitle(zov::gui::text(text::Caption));
  setWindowIcon(resource_icon(ProgramIcon));
  // The menu comes before refresh, which enables or disables its Exit entry, and before the tray
  // icon, which is given the menu.
  build_tray_menu();
  refresh();
  if (m_options.started_by_bus && m_core.DefaultServer() != 0) {
    show_tray_icon(); // the window goes there at once
    // Queued, so the window is hidden after this method has returned. If no tray icon came up,
    // hide_window minimizes it instead.
    QMetaObject::invokeMethod(this, [this] { hide_window(); }, Qt::QueuedConnection);
  } else {
    // Whether the desktop has a notification area is asked of the X server and the session
    // bus: the tray icon comes once the window has painted itself, so it waits for neither.
    zov::gui::after_first_paint(*this, [this] { show_tray_icon(); });
  }
}


void CDispatcherDlg::build_tray_menu() {
  QAction* show = m_trayMenu->addAction(menu_text(text::ShowCommand), this, [this] { show_window(); });
  QFont bold = show->font();
  bold.setBold(true);
  show->setFont(bold); // the default item
  m_trayMenu->addSeparator();
  m_trayExit = m_trayMenu->addAction(menu_text(text::ExitCommand), this, [this] { tray_exit(); });
}

void CDispatcherDlg::show_tray_icon() {
  // The exchange comes first, so the question is asked once: a later call returns at once even if
  // the first found no notification area. m_tray is then never made, which is why its users test
  // it.
  if (std::exchange(m_trayIconAsked, true) || !m_options.tray_available())
    return;
  m_tray = new QSystemTrayIcon(resource_icon(ProgramIcon));
  m_tray->setToolTip(zov::gui::text(text::TrayTip));
  m_tray->setContextMenu(m_trayMenu.get());
  connect(m_tray, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
    if (reason == QSystemTrayIcon::DoubleClick) // a single click does nothing
      show_window();
  });
  m_tray->show();
}

void CDispatcherDlg::refresh() {
  const int32_t clients = m_core.ClientCount();
  set_count(m_clients, clients);
  set_count(m_monitors, m_core.MonitorCount());
  // Clients alone block the tray's Exit; monitors do not.
  if (m_trayExit)
    m_trayExit->setEnabled(clients == 0);
  if (m_mapping && m_mapping->isVisible())
    m_mapping->fill();
}

void CDispatcherDlg::hide_window() {
  // Without a visible tray icon a hidden window could not be called back from there, so it is
  // minimized instead.
  if (m_tray && m_tray->isVisible())
    hide();
  else
    showMinimized();
}

void CDispatcherDlg::show_window() {
  // show() alone would leave a minimized window minimized; the show() below is for one hidden in
  // the tray.
  if (isMinimized())
    showNormal();
  show();
  raise();
  activateWindow();
  refresh();
}

// The second button, No, is the default, and any answer but Yes keeps the program running.
bool CDispatcherDlg::confirm_leave() {
  return zov::message_box(zov::gui::text(text::LeaveAnyway).toStdString(), zov::gui::text(text::Caption).toStdString(),
                          zov::mb::YesNo | zov::mb::IconError | zov::mb::DefButton2) == zov::IdYes;
}

void CDispatcherDlg::on_cancel() {
  // Monitors count here too: with no client and one monitor this asks, while tray_exit closes at
  // once.
  if (m_core.ClientCount() == 0 && m_core.MonitorCount() == 0) {
    close_program();
    return;
  }
  if (confirm_leave())
    close_program();
}

void CDispatcherDlg::tray_exit() {
  // The count is read again although the entry is disabled while there are clients: that state is
  // brought up to date by a queued refresh and may lag behind the core.
  if (m_core.ClientCount() == 0 || confirm_leave())
    close_program();
}

void CDispatcherDlg::close_program() {
  // Set first, so that a server message still queued does not bring the window back through
  // show_window.
  m_closed = true;
  if (m_tray)
    m_tray->hide();
  end_dialog(zov::IdCancel);
  emit finished_program();
}

void CDispatcherDlg::open_help() {
  const std::filesystem::path page = std::filesystem::path(zov::program_folder()) / HelpFile;
  const QString path = QString::fromStdString(page.string());
  // When the page is missing, nothing is opened and nothing is reported.
  if (QFileInfo::exists(path))
    m_options.open_url(QUrl::fromLocalFile(path));
}

void CDispatcherDlg::show_about() {
  CAboutDlg about(this);
  about.do_modal();
}

// The mapping dialog is made when first asked for: the first window does without it.
void CDispatcherDlg::show_client_info() {
  // The dialog is kept after run, so later calls use the same one and refresh can refill it while
  // it is visible.
  if (!m_mapping)
    m_mapping = std::make_unique<CMappingDlg>(m_core, m_options.row_of);
  m_mapping->run();
}

void CDispatcherDlg::show_server_message(const QString& text) {
  m_serverMessages->addItem(text);
  // The oldest messages go first. takeItem hands the item over to the caller, so it has to be
  // deleted here.
  while (m_serverMessages->count() > ServerMessagesKept)
    delete m_serverMessages->takeItem(0);
  m_serverMessages->scrollToBottom();
  // Shown before sizeHint is asked for, as the layout leaves hidden widgets out of the size.
  m_serverMessagesLabel->show();
  m_serverMessages->show();
  // The window grows to show the list whole (a message may take several lines).
  const QSize wanted = sizeHint();
  // The window grows but does not shrink: at 500x200 with 400x300 wanted, expandedTo takes the
  // larger of each side and gives 500x300.
  if (width() < wanted.width() || height() < wanted.height())
    zov::gui::resize_dialog(*this, wanted.expandedTo(size()));
  if (!m_closed)
    show_window();
}

} // namespace dispatcher::ui
