/*
 * Builds the main window, keeps its panes and icon current while it runs, and stores its position
 * when it closes. create() must run before show_as_placed(), because it reads the saved placement
 * that the latter uses to choose how to show the window. Pane texts and progress values pass
 * through m_status_ready, which create() sets only once the status bar, menus and tree bar are
 * built. From then on on_timer() drives the icon animation and a status poll that asks the plug-in
 * for its state and reports changes to the application object. can_close() asks the same object
 * before it writes anything to the profile.
 */
#include "main/app/halvane_main_frame.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/command_manager.h"

#include "common/statusbar/x_status_bar.h"
#include "interfaces/c_dll_interface.h"
#include "main/ui/app_messages.h"
#include "common/prefs/app_profile.h"
#include "main/app/c_prog_tree.h"
#include "main/app/c_splash_wnd.h"
#include "main/app/halvane_app_port.h"
#include "main/app/halvane_ids.h"
#include "main/app/halvane_menus.h"
#include "main/dockbar/c_tab_bar.h"
#include "common/prefs/c_prefs.h"
#include "platform/gui/texts.h"
#include "platform/gui/window_on_screen.h"

#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWindowStateChangeEvent>

namespace {

CMainFrame* g_frame = nullptr;

// The order must match the pane enum in the class: the separator is MessagePane (0) and Device is
// DevicePane (3). The entry count is passed separately to CreateStatusBar, so a new pane has to
// change both, and the enum.
constexpr unsigned Indicators[] = {zov::gui::SeparatorId, halvane::pane::Progress, halvane::pane::ParameterSet,
                                   halvane::pane::Device};
constexpr int SmoothProgressMode = 0x40800000;
constexpr int CentredTextMode = 0x100001;
constexpr unsigned TreeBarStyle = 0x50002800;
constexpr unsigned TreeBarBarStyle = 0x0104;
constexpr QSize DefaultSize(1024, 720);

// The right and bottom edges are one past the last pixel, because QRect::right() would give left +
// width - 1. An area at 0 that is 1920 wide gives right = 1920, not 1919. Without a screen the
// default size at the origin stands in.
window_placement::box work_area() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  const QRect r = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), DefaultSize);
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

CMainFrame::CMainFrame(halvane_app_port& app) : m_app(app) {
  g_frame = this;
  setObjectName(QStringLiteral("main_frame"));
}

// The splash is deleted here if it is a child of this frame, while the frame is still a complete
// CMainFrame; otherwise Qt would delete it later, from the base destructor. The global pointer is
// cleared only if it still names this frame, since a frame constructed later overwrites it.
CMainFrame::~CMainFrame() {
  timers().kill_all();
  if (c_splash_wnd* splash = c_splash_wnd::current(); splash && splash->parentWidget() == this)
    delete splash;
  if (g_frame == this)
    g_frame = nullptr;
}

CMainFrame* CMainFrame::instance() { return g_frame; }

// Relies on the tree being tab 0, where create_tree_bar() adds it as the first view. The result is
// null before the bar exists or when that tab holds another type.
c_prog_tree* CMainFrame::program_tree() const {
  return m_tree_bar ? qobject_cast<c_prog_tree*>(m_tree_bar->tab_view(0)) : nullptr;
}

void CMainFrame::pre_create() {
  m_placement = window_placement::restore(window_placement::read_profile(), work_area());
  if (m_placement) {
    setGeometry(m_placement->x, m_placement->y, m_placement->width, m_placement->height);
    zov::gui::keep_on_screen(*this); // with the window's frame
  } else
    resize(DefaultSize.boundedTo(QSize(work_area().width(), work_area().height())));
}

bool CMainFrame::create(bool show_splash) {
  pre_create();
  setWindowTitle(QString::fromStdString(halvane::app_title()));
  // The splash screen first (unless it shows already): it shows while the window is built.
  if (show_splash)
    c_splash_wnd::show_splash_screen(this);
  if (!create_status_bar())
    return false;
  halvane::install_menu_and_tool_bar(*this, c_prefs().is_kelvara_enabled() ? halvane::res::ToolBar
                                                                           : halvane::res::ToolBarPlain);
  create_tree_bar();
  m_status_ready = true;
  m_anim_icon.create(this, halvane::res::AnimatedIcon, 4, Qt::black);
  setWindowIcon(m_anim_icon.rest_icon());
  QApplication::setWindowIcon(m_anim_icon.rest_icon()); // the document windows show it too
  timers().set(halvane::timer::StatusPoll, halvane::timer::StatusPollMs);
  return true;
}

bool CMainFrame::create_status_bar() {
  m_status = new XStatusBar;
  // On failure the pointer goes back to null and create() stops before m_status_ready is set, so
  // the pane setters never reach a missing bar.
  if (!m_status->CreateStatusBar(this, Indicators, 4, zov::gui::sbps::Stretch)) {
    delete m_status;
    m_status = nullptr;
    return false;
  }
  m_status->SetMode(ProgressPane, SmoothProgressMode);
  m_status->SetMode(ParameterPane, CentredTextMode);
  m_status->SetMode(DevicePane, CentredTextMode);
  m_status->SetRange(ProgressPane, 0, 100);
  m_status->SetText(ParameterPane, " ", "");
  m_status->SetText(DevicePane, "-", "");
  name_status_bar();
  return true;
}

// What assistive tools call the bar and its panes.
void CMainFrame::name_status_bar() {
  namespace text = halvane::a11y_text;
  m_status->setAccessibleName(zov::gui::text(text::StatusBar));
  const std::pair<int, unsigned> names[] = {{MessagePane, text::MessagePane},
                                            {ProgressPane, text::Progress},
                                            {ParameterPane, text::ParameterPane},
                                            {DevicePane, text::DevicePane}};
  for (const auto& [pane, name] : names)
    m_status->SetAccessibleName(pane, zov::load_string(name).c_str());
}

// The tree bar may dock only at the left; its creation result is not consulted.
void CMainFrame::create_tree_bar() {
  m_tree_bar = new c_tab_bar;
  m_tree_bar->create(this, {230, 100}, 1, TreeBarStyle);
  m_tree_bar->set_bar_style(TreeBarBarStyle);
  m_tree_bar->enable_docking(cbrs::AlignLeft);
  dock_bar(m_tree_bar, zov::gui::dock_bar_ids::Left);
  m_tree_bar->set_edge_name(zov::load_string(halvane::a11y_text::ResizeBar));
  const std::string label = zov::load_string(halvane::ids::ProgramTab);
  if (m_tree_bar->add_view(label.c_str(), "c_prog_tree"))
    m_tree_bar->tab_view(0)->on_initial_update();
}

void CMainFrame::show_as_placed() {
  const int command = m_placement ? m_placement->show : window_placement::ShowNormal;
  if (command == window_placement::ShowMaximized)
    showMaximized();
  else if (command == window_placement::ShowMinimized)
    showMinimized();
  else
    show();
}

// Text that arrives before the bar is ready is dropped, not kept for later, and a null text leaves
// the pane as it was.
void CMainFrame::set_pane_text(int pane, const char* text) {
  if (m_status_ready && text)
    m_status->SetText(pane, text, "");
}

void CMainFrame::set_message_text(const char* text) { set_pane_text(MessagePane, text); }

void CMainFrame::set_device_text(const char* text) { set_pane_text(DevicePane, text); }

void CMainFrame::set_progress(int16_t value) {
  if (!m_status_ready || value < 0 || value > 100)
    return;
  m_status->SetPos(ProgressPane, value == 100 ? 0 : value);
}

void CMainFrame::animate(bool on) {
  m_animating = on;
  if (on) {
    timers().set(halvane::timer::Animation, halvane::timer::AnimationMs);
    return;
  }
  timers().kill(halvane::timer::Animation);
  m_anim_icon.stop();
}

void CMainFrame::set_title(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

void CMainFrame::on_timer(unsigned id) {
  // The flag check ignores an animation tick that still arrives after animate(false).
  if (id == halvane::timer::Animation && m_animating)
    m_anim_icon.next_frame();
  else if (id == halvane::timer::StatusPoll)
    poll_parameter_state();
}

// A one-shot poll, armed again each time, so that a slow plug-in never queues polls. Each
// poll also lets the application see whether the connected relay still answers.
void CMainFrame::poll_parameter_state() {
  timers().kill(halvane::timer::StatusPoll);
  if (!m_app.parameter_mode()) {
    // Forgetting the flag here means that the next parameter mode must first be confirmed by the
    // plug-in before its end can be reported.
    m_parameter_mode_seen = false;
    set_pane_text(ParameterPane, " ");
  } else if (c_dll_interface_v01* plugin = m_app.plugin_v01()) {
    char text[c_dll_status_text_size] = {};
    // Starts at 1, so a plug-in that returns text without writing the flag counts as being in
    // parameter mode.
    int32_t flag = 1;
    if (plugin->get_status_text(text, &flag)) {
      text[sizeof text - 1] = '\0'; // the plug-in's text is cut to the buffer
      if (flag == 1) {
        m_parameter_mode_seen = true;
      } else if (flag == 0 && m_parameter_mode_seen) {
        m_parameter_mode_seen = false;
        m_app.device_left_parameter_mode();
      }
      set_pane_text(ParameterPane, text);
    }
  } else {
    set_pane_text(ParameterPane, "?");
  }
  m_app.watch_connection();
  timers().set(halvane::timer::StatusPoll, halvane::timer::StatusPollMs);
  // The commands follow states that change without any input (the device's version, the
  // end of parameter mode).
  if (zov::gui::CommandManager* commands = zov::gui::CommandManager::instance())
    commands->update_all();
}

bool CMainFrame::can_close() {
  if (!m_app.close_allowed()) {
    halvane::app_message(halvane::ids::StillConnected);
    return false;
  }
  // Placement and bars are written before the base class is asked, so they are stored even if it
  // then refuses to close.
  save_placement();
  const QByteArray bars = saveState();
  app_profile::write_binary("Bars", "State", std::vector<uint8_t>(bars.begin(), bars.end()));
  return MdiFrame::can_close();
}

void CMainFrame::save_placement() {
  const int command = isMaximized()   ? window_placement::ShowMaximized
                      : isMinimized() ? window_placement::ShowMinimized
                                      : window_placement::ShowNormal;
  // A maximised or minimised frame stores its normal rectangle, so that un-maximising after the
  // next start has a sensible size to return to.
  const QRect normal = normalGeometry().isValid() ? normalGeometry() : geometry();
  const window_placement::box box{normal.left(), normal.top(), normal.left() + normal.width(),
                                  normal.top() + normal.height()};
  window_placement::write_profile(window_placement::record_of(command, box, work_area()));
}

bool CMainFrame::tool_bar_shown() const {
  const QToolBar* bar = findChild<QToolBar*>();
  return bar && !bar->isHidden();
}

void CMainFrame::toggle_tool_bar() {
  // isHidden() tells the bar's own state; isVisible() would also be false while the frame itself
  // is not shown.
  if (QToolBar* bar = findChild<QToolBar*>())
    bar->setVisible(bar->isHidden());
}

QMenu* CMainFrame::createPopupMenu() {
  zov::gui::CommandManager* commands = zov::gui::CommandManager::instance();
  if (!commands)
    return nullptr;
  // Refreshes the command states first, so that the entry shows the tool bar's present state. The
  // menu only refers to the action, which outlives it.
  commands->update_all();
  auto* menu = new QMenu(this);
  menu->addAction(commands->action(halvane::cmd::ViewToolBar));
  return menu;
}

// Restoring the minimised frame brings the program tree to the top of its siblings first.
void CMainFrame::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && m_tree_bar) {
    const auto* change = static_cast<QWindowStateChangeEvent*>(event);
    if ((change->oldState() & Qt::WindowMinimized) && !isMinimized())
      m_tree_bar->raise();
  }
  MdiFrame::changeEvent(event);
}
