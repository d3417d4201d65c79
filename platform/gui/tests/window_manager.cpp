#include "platform/gui/tests/window_manager.h"

#include "platform/gui/control_ids.h"
#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace zov::gui::testing {

namespace {

// Waits on the real servers are bounded with a wide margin; none is a measurement.
constexpr int ServerWaitMs = 20000;
constexpr int WindowManagerWaitMs = 10000;
// How long a close box that should leave its dialog open is given to end it all the same.
constexpr int StaysOpenWaitMs = 1000;
// Waits on a started program are bounded with a wide margin too.
constexpr int ProgramWaitMs = 20000;

bool on_path(const char* program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string candidate = folders.substr(start, end - start) + "/" + program;
    if (access(candidate.c_str(), X_OK) == 0)
      return true;
    start = end + 1;
  }
  return false;
}

// A child that dies with the test program, even when it is killed.
pid_t start_child(std::vector<std::string> argv, int keep_fd = -1) {
  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid != 0)
    return pid;
  prctl(PR_SET_PDEATHSIG, SIGKILL);
  if (getppid() != parent)
    _exit(127);
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keep_fd)
      close(fd);
  // The servers' own chatter (openbox's missing menu file) stays out of the test's output.
  const int null = open("/dev/null", O_WRONLY);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  std::vector<char*> args;
  for (std::string& arg : argv)
    args.push_back(arg.data());
  args.push_back(nullptr);
  execvp(args[0], args.data());
  _exit(127);
}

void stop_child(pid_t& pid) {
  if (pid <= 0)
    return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  pid = -1;
}

// The display number Xvfb chose, written to the pipe once it listens; -1 when it did not.
int read_display_number(int fd) {
  std::string text;
  char c = 0;
  while (read(fd, &c, 1) == 1 && c != '\n')
    text += c;
  return text.empty() ? -1 : std::atoi(text.c_str());
}

xcb_atom_t intern(xcb_connection_t* connection, const char* name) {
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> reply(
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(strlen(name)), name), nullptr), &free);
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The 32-bit values of property on window (empty when it has none).
std::vector<uint32_t> property_values(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property) {
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 256),
                             nullptr),
      &free);
  if (!reply || reply->format != 32)
    return {};
  const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return {values, values + xcb_get_property_value_length(reply.get()) / 4};
}

// Whether the window manager has taken window (set its WM_STATE).
bool managed(xcb_connection_t* connection, xcb_window_t window) {
  return !property_values(connection, window, intern(connection, "WM_STATE")).empty();
}

// Whether the window manager on display manages windows: it announces itself early in its
// start, so a window of a probe is mapped (again each second, until it is taken) and its
// property changes are waited for: the manager sets WM_STATE when it takes the window.
bool window_manager_ready(const std::string& display) {
  xcb_connection_t* connection = xcb_connect(display.c_str(), nullptr);
  bool ready = false;
  if (!xcb_connection_has_error(connection)) {
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const xcb_window_t probe = xcb_generate_id(connection);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, screen->root, 0, 0, 10, 10, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_EVENT_MASK, &events);
    constexpr int RemapMs = 1000;
    for (int waited = 0; waited < ServerWaitMs && !ready; waited += RemapMs) {
      xcb_unmap_window(connection, probe);
      xcb_map_window(connection, probe);
      xcb_flush(connection);
      ready = managed(connection, probe);
      pollfd changes{xcb_get_file_descriptor(connection), POLLIN, 0};
      while (!ready && ::poll(&changes, 1, RemapMs) > 0) {
        while (xcb_generic_event_t* event = xcb_poll_for_event(connection))
          std::free(event);
        ready = managed(connection, probe);
      }
    }
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
  }
  xcb_disconnect(connection);
  return ready;
}

// The X server and the window manager of the test program, started before its first test.
class WindowManagerEnvironment final : public ::testing::Environment {
public:
  void SetUp() override {
    if (!on_path("Xvfb") || !on_path("openbox")) {
      m_missing = "Xvfb or openbox is not installed (tools/deps.sh installs both): no window manager to test under";
      return;
    }
    int pipe_fds[2];
    if (pipe(pipe_fds) != 0) {
      m_missing = "no pipe for Xvfb's display number";
      return;
    }
    m_xvfb = start_child({"Xvfb", "-displayfd", std::to_string(pipe_fds[1]), "-screen", "0", "1280x900x24", "-nolisten", "tcp"},
                         pipe_fds[1]);
    close(pipe_fds[1]);
    const int number = read_display_number(pipe_fds[0]);
    close(pipe_fds[0]);
    if (number < 0) {
      m_missing = "Xvfb did not start";
      return;
    }
    const std::string display = ":" + std::to_string(number);
    setenv("DISPLAY", display.c_str(), 1);
    m_openbox = start_child({"openbox", "--sm-disable"});
    if (!window_manager_ready(display)) {
      m_missing = "openbox did not take display " + display;
      return;
    }
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    // Qt's xcb platform asks the session bus for a global menu and a tray as it starts. With no
    // bus named, libdbus would start one for this display through dbus-launch: a bus daemon left
    // behind where dbus-launch is installed, and where it is not, the failed start leaks
    // libdbus's read buffer, which fails the test in a sanitizer build. A bus that cannot exist
    // is named instead: the program finds none, at once.
    if (const char* bus = getenv("DBUS_SESSION_BUS_ADDRESS"); !bus || !*bus)
      setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/dev/null/no-session-bus", 1);
    m_missing.clear();
  }

  void TearDown() override {
    stop_child(m_openbox);
    stop_child(m_xvfb);
  }

  std::string m_missing = "the window manager's test environment did not start";

private:
  pid_t m_xvfb = -1;
  pid_t m_openbox = -1;
};

WindowManagerEnvironment* const g_environment = [] {
  auto* environment = new WindowManagerEnvironment;
  ::testing::AddGlobalTestEnvironment(environment);
  return environment;
}();

xcb_connection_t* connection() {
  return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

xcb_window_t root_window() { return xcb_setup_roots_iterator(xcb_get_setup(connection())).data->root; }

// A request to the window manager, sent to the root window as a pager or a task bar sends it.
void ask_window_manager(xcb_window_t window, const char* message, std::array<uint32_t, 5> data) {
  xcb_client_message_event_t event{};
  event.response_type = XCB_CLIENT_MESSAGE;
  event.format = 32;
  event.window = window;
  event.type = intern(connection(), message);
  std::memcpy(event.data.data32, data.data(), sizeof(event.data.data32));
  xcb_send_event(connection(), 0, root_window(),
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&event));
  xcb_flush(connection());
}

void ask_window_manager(QWidget& window, const char* message, std::array<uint32_t, 5> data) {
  ask_window_manager(xcb_window_t(window.winId()), message, data);
}

// A text property of window (UTF-8, as _NET_WM_NAME); empty when it has none.
std::string text_property(xcb_window_t window, const char* name) {
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(connection(),
                             xcb_get_property(connection(), 0, window, intern(connection(), name),
                                              XCB_GET_PROPERTY_TYPE_ANY, 0, 1024),
                             nullptr),
      &free);
  if (!reply || reply->format != 8)
    return {};
  return {static_cast<const char*>(xcb_get_property_value(reply.get())),
          std::size_t(xcb_get_property_value_length(reply.get()))};
}

constexpr uint32_t FromPager = 2;
constexpr uint32_t IconicState = 3;
constexpr uint32_t NormalState = 1;

// WM_STATE of window: NormalState, IconicState, or 0 (withdrawn, or not managed yet).
uint32_t wm_state(const QWidget& window) {
  const std::vector<uint32_t> state =
      property_values(connection(), xcb_window_t(window.winId()), intern(connection(), "WM_STATE"));
  return state.empty() ? 0 : state.front();
}

bool in_state(const std::vector<QWidget*>& windows, uint32_t state) {
  return std::ranges::all_of(windows, [state](const QWidget* window) { return wm_state(*window) == state; });
}

// Asks the window manager to bring window into state (a request it may take before it has
// settled the window's mapping is asked again), and waits until it and the others are in it.
bool bring_into_state(QWidget& window, const std::vector<QWidget*>& windows, uint32_t state) {
  for (int asked = 0; asked < WindowManagerWaitMs / 500; ++asked) {
    if (state == IconicState)
      ask_window_manager(window, "WM_CHANGE_STATE", {IconicState, 0, 0, 0, 0});
    else // as a task bar does: the window, or the owner it shows for it
      ask_window_manager(asked % 2 == 0 ? window : *windows.front(), "_NET_ACTIVE_WINDOW",
                         {FromPager, XCB_CURRENT_TIME, 0, 0, 0});
    if (run_until([&] { return in_state(windows, state); }, 500))
      return true;
  }
  return false;
}

std::string name_of(const QWidget& window) {
  return "\"" + window.windowTitle().toStdString() + "\" (" + window.metaObject()->className() + " " +
         window.objectName().toStdString() + ")";
}

// The program's other windows that the window manager shows now.
std::vector<QWidget*> other_shown_windows(const QWidget& dialog) {
  std::vector<QWidget*> shown;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != &dialog && window->isVisible() && window->internalWinId() && wm_state(*window) == NormalState)
      shown.push_back(window);
  return shown;
}

std::string size_faults(QDialog& dialog, const std::set<std::string>& actions) {
  const bool resizable = dialog.isSizeGripEnabled() || dialog.inherits("QPrintPreviewDialog");
  std::string faults;
  for (const char* action : {"MAXIMIZE_HORZ", "MAXIMIZE_VERT", "RESIZE"})
    if (!resizable && actions.contains(action))
      faults += std::string(" a dialog of fixed size offered ") + action + ";";
  return faults;
}

// As the X server has it: Qt learns a window's place and size a moment later.
std::string place_faults(const QDialog& dialog) {
  const QScreen* screen = dialog.screen();
  const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
  if (!screen)
    return {};
  const std::optional<QRect> frame = frame_of(ProcessWindow{dialog.winId(), {}});
  if (!frame)
    return " it has no window;";
  const std::optional<QRect> owner_frame =
      owner && owner->isVisible() ? frame_of(ProcessWindow{owner->winId(), {}}) : std::nullopt;
  return dialog_place_faults(*frame, owner_frame, screen->availableGeometry());
}

// The windows of the program that own dialog (its owner, that one's owner, ...).
std::vector<QWidget*> owners_of(const QDialog& dialog) {
  std::vector<QWidget*> owners;
  for (QWindow* owner = dialog.windowHandle()->transientParent(); owner; owner = owner->transientParent())
    for (QWidget* window : QApplication::topLevelWidgets())
      if (window->windowHandle() == owner)
        owners.push_back(window);
  return owners;
}

std::string minimise_faults(QDialog& dialog) {
  if (!dialog.isModal() || other_shown_windows(dialog).empty())
    return {};
  const std::vector<QWidget*> owners = owners_of(dialog);
  if (owners.empty())
    return " it has no owner among the windows it blocks (minimised, it goes alone);";
  std::vector<QWidget*> all = owners;
  all.push_back(&dialog);
  // Its owners go with it when all are minimised at one moment. Under load the window manager
  // may take a request late, so the dialog is asked again until then; and it was seen to show
  // an owner again just after, so the owners are judged at that moment, not read again.
  std::string faults;
  if (!bring_into_state(dialog, all, IconicState)) {
    if (wm_state(dialog) != IconicState)
      return " it did not minimise;";
    for (QWidget* owner : owners)
      if (wm_state(*owner) != IconicState)
        faults += " minimised, it left its owner " + name_of(*owner) + " shown;";
  }
  if (!bring_into_state(dialog, all, NormalState))
    faults += " activated again, it or its owner did not come back;";
  return faults;
}

bool answered_by_buttons_only(const QDialog& dialog) {
  const auto* box = qobject_cast<const QMessageBox*>(&dialog);
  return box && box->buttons().size() > 1 && !box->button(QMessageBox::Cancel);
}

// How a dialog ended when it was asked to: whether it ended, and with which result.
struct Ending {
  bool ended = false;
  int result = 0;
  bool operator==(const Ending&) const = default;
};

// How dialog ended once asked to end, waiting at most wait_ms.
Ending ending_of(QPointer<QDialog> dialog, int wait_ms) {
  run_until([&] { return !dialog || !dialog->isVisible(); }, wait_ms);
  if (!dialog)
    return {true, 0};
  return {!dialog->isVisible(), dialog->isVisible() ? 0 : dialog->result()};
}

std::string describe(const Ending& ending) {
  return ending.ended ? "ended with " + std::to_string(ending.result) : "left it open";
}

// What one dialog showed in each of the two runs of a walk.
struct DialogSeen {
  std::string name;
  std::string frame_faults;
  bool close_box = false;
  Ending ending;
  bool buttons_only = false;
};

DialogSeen end_by_escape(QDialog& dialog) {
  DialogSeen seen{name_of(dialog), {}, false, {}, answered_by_buttons_only(dialog)};
  QTest::keyClick(starting_focus(dialog), Qt::Key_Escape);
  seen.ending = ending_of(&dialog, 0);
  return seen;
}

DialogSeen end_by_close_box(QDialog& dialog, const DialogSeen* by_escape) {
  DialogSeen seen{name_of(dialog), {}, false, {}, answered_by_buttons_only(dialog)};
  const std::set<std::string> actions = allowed_actions(dialog);
  if (actions.empty()) {
    seen.frame_faults = " the window manager never managed it;";
    return seen;
  }
  seen.frame_faults = place_faults(dialog) + size_faults(dialog, actions) + minimise_faults(dialog);
  seen.close_box = actions.contains("CLOSE");
  if (!seen.close_box)
    return seen;
  const bool may_stay_open = seen.buttons_only && by_escape && !by_escape->ending.ended;
  press_close_box(dialog);
  seen.ending = ending_of(&dialog, may_stay_open ? StaysOpenWaitMs : WindowManagerWaitMs);
  return seen;
}

std::string close_box_fault(const DialogSeen& closed, const DialogSeen& escaped) {
  if (!closed.close_box)
    return {};
  if (escaped.ending.ended && closed.ending != escaped.ending)
    return " its close box " + describe(closed.ending) + ", Escape " + describe(escaped.ending) + ";";
  if (!escaped.ending.ended && !closed.ending.ended && !closed.buttons_only)
    return " its close box does nothing (it offers no cancel: the close box must end it or not be offered);";
  if (!escaped.ending.ended && closed.ending.ended && closed.buttons_only)
    return " its close box answered a question that only its buttons answer;";
  return {};
}

// What makes a dialog a kind of its own for the window manager (walk_once_a_kind).
std::string kind_of(const QDialog& dialog, int dialog_id) {
  const auto enabled = [&dialog](int id) {
    const QWidget* button = find_control(&dialog, id);
    return button && button->isEnabled() ? '1' : '0';
  };
  const std::string name = dialog_id != 0 ? std::to_string(dialog_id)
                                          : std::string(dialog.metaObject()->className()) + " " +
                                                dialog.windowTitle().toStdString();
  return name + " flags " + std::to_string(int(dialog.windowFlags())) + (dialog.isModal() ? " modal" : "") +
         (dialog.isSizeGripEnabled() ? " grip" : "") + " ok " + enabled(zov::IdOk) + " cancel " +
         enabled(zov::IdCancel);
}

} // namespace

const std::string& window_manager_missing() { return g_environment->m_missing; }

std::string dialog_place_faults(const QRect& frame, const std::optional<QRect>& owner, const QRect& screen) {
  const auto described = [](const QRect& r) {
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
  };
  if (!screen.contains(frame))
    return " it stands off the screen (" + described(frame) + " on " + described(screen) + ");";
  if (!owner)
    return {};
  // Its centre within the middle half of the owner, or 64 pixels of the owner's centre beside a
  // small owner (a dialog that grew or shrank after it was placed stays there); where the screen
  // has no room for it centred, it touches the edge it was pushed back from.
  const auto centred = [](int off, int owner_size, int centred_low, int centred_high, int low, int high,
                          int screen_low, int screen_high) {
    if (centred_low < screen_low)
      return low == screen_low;
    if (centred_high > screen_high)
      return high == screen_high;
    return std::abs(off) <= std::max(owner_size / 4, 64);
  };
  const QPoint off = frame.center() - owner->center();
  const QPoint ideal = owner->center() - QPoint(frame.width() / 2, frame.height() / 2);
  const bool centred_x = centred(off.x(), owner->width(), ideal.x(), ideal.x() + frame.width() - 1, frame.left(),
                                 frame.right(), screen.left(), screen.right());
  const bool centred_y = centred(off.y(), owner->height(), ideal.y(), ideal.y() + frame.height() - 1, frame.top(),
                                 frame.bottom(), screen.top(), screen.bottom());
  return centred_x && centred_y ? std::string()
                                : " it is not centred over its owner (" + described(frame) + " over " +
                                      described(*owner) + ");";
}

std::optional<QRect> frame_of(const ProcessWindow& window) {
  const auto id = xcb_window_t(window.id);
  std::unique_ptr<xcb_get_geometry_reply_t, decltype(&free)> size(
      xcb_get_geometry_reply(connection(), xcb_get_geometry(connection(), id), nullptr), &free);
  std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&free)> origin(
      xcb_translate_coordinates_reply(connection(), xcb_translate_coordinates(connection(), id, root_window(), 0, 0),
                                      nullptr),
      &free);
  if (!size || !origin)
    return std::nullopt;
  // The window manager's frame around it: left, right, top and bottom.
  std::vector<uint32_t> extents = property_values(connection(), id, intern(connection(), "_NET_FRAME_EXTENTS"));
  extents.resize(4, 0);
  return QRect(origin->dst_x - int(extents[0]), origin->dst_y - int(extents[2]),
               size->width + int(extents[0] + extents[1]), size->height + int(extents[2] + extents[3]));
}

void press_close_box(QWidget& window) {
  ask_window_manager(window, "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, FromPager, 0, 0, 0});
}

std::vector<ProcessWindow> shown_windows_of(long pid) {
  const xcb_atom_t pid_property = intern(connection(), "_NET_WM_PID");
  const xcb_atom_t state_property = intern(connection(), "WM_STATE");
  std::vector<ProcessWindow> shown;
  for (const uint32_t window : property_values(connection(), root_window(), intern(connection(), "_NET_CLIENT_LIST"))) {
    const std::vector<uint32_t> owner = property_values(connection(), window, pid_property);
    const std::vector<uint32_t> state = property_values(connection(), window, state_property);
    if (owner.size() == 1 && long(owner.front()) == pid && !state.empty() && state.front() == NormalState)
      shown.push_back({window, text_property(window, "_NET_WM_NAME")});
  }
  return shown;
}

void press_close_box(const ProcessWindow& window) {
  ask_window_manager(xcb_window_t(window.id), "_NET_CLOSE_WINDOW", {XCB_CURRENT_TIME, FromPager, 0, 0, 0});
}

namespace {

// The key code that types symbol without a modifier; 0 when the keyboard has none.
xcb_keycode_t keycode_of(unsigned long symbol) {
  const xcb_setup_t* setup = xcb_get_setup(connection());
  const int count = setup->max_keycode - setup->min_keycode + 1;
  std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> reply(
      xcb_get_keyboard_mapping_reply(connection(),
                                     xcb_get_keyboard_mapping(connection(), setup->min_keycode, uint8_t(count)), nullptr),
      &free);
  if (!reply || reply->keysyms_per_keycode == 0)
    return 0;
  const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
  for (int code = 0; code < count; ++code)
    if (symbols[code * reply->keysyms_per_keycode] == symbol)
      return xcb_keycode_t(setup->min_keycode + code);
  return 0;
}

void send_key_event(xcb_window_t window, uint8_t type, xcb_keycode_t code, uint16_t state) {
  xcb_key_press_event_t event{};
  event.response_type = type;
  event.detail = code;
  event.time = XCB_CURRENT_TIME;
  event.root = root_window();
  event.event = window;
  event.child = XCB_NONE;
  event.state = state;
  event.same_screen = 1;
  xcb_send_event(connection(), 0, window, XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE,
                 reinterpret_cast<const char*>(&event));
}

} // namespace

void press_key(const ProcessWindow& window, unsigned long symbol, bool control) {
  const xcb_keycode_t code = keycode_of(symbol);
  ASSERT_NE(code, 0) << "the keyboard of the X server has no key for symbol " << symbol;
  const uint16_t state = control ? XCB_MOD_MASK_CONTROL : 0;
  send_key_event(xcb_window_t(window.id), XCB_KEY_PRESS, code, state);
  send_key_event(xcb_window_t(window.id), XCB_KEY_RELEASE, code, state);
  xcb_flush(connection());
}

StartedProgram::StartedProgram(const std::string& program, const QProcessEnvironment& environment) {
  m_process.setProcessEnvironment(environment);
  m_process.setWorkingDirectory(m_folder.path());
  m_process.start(QString::fromStdString(program), {});
  m_process.waitForStarted(ProgramWaitMs);
}

StartedProgram::~StartedProgram() {
  if (m_process.state() != QProcess::NotRunning) {
    m_process.kill();
    m_process.waitForFinished(ProgramWaitMs);
  }
}

bool StartedProgram::running() const { return m_process.state() == QProcess::Running; }

std::optional<ProcessWindow> StartedProgram::window_titled(const std::string& title) {
  return window_shown(title, ProgramWaitMs);
}

std::optional<ProcessWindow> StartedProgram::window_shown(const std::string& title, int wait_ms) {
  std::optional<ProcessWindow> found;
  run_until(
      [&] {
        for (const ProcessWindow& window : shown_windows_of(m_process.processId()))
          if (window.title == title)
            found = window;
        return found || !running();
      },
      wait_ms);
  return found;
}

std::string StartedProgram::shown_titles() {
  std::string titles;
  for (const ProcessWindow& window : shown_windows_of(m_process.processId()))
    titles += " \"" + window.title + "\"";
  return titles.empty() ? " none" : titles;
}

int StartedProgram::exit_status() {
  run_until([&] { return !running(); }, ProgramWaitMs);
  return running() || m_process.exitStatus() != QProcess::NormalExit ? -1 : m_process.exitCode();
}

std::set<std::string> allowed_actions(QWidget& window) {
  const xcb_atom_t property = intern(connection(), "_NET_WM_ALLOWED_ACTIONS");
  std::vector<uint32_t> atoms;
  run_until(
      [&] {
        atoms = property_values(connection(), xcb_window_t(window.winId()), property);
        return !atoms.empty() && wm_state(window) == NormalState;
      },
      WindowManagerWaitMs);
  std::set<std::string> names;
  for (const uint32_t atom : atoms) {
    std::unique_ptr<xcb_get_atom_name_reply_t, decltype(&free)> reply(
        xcb_get_atom_name_reply(connection(), xcb_get_atom_name(connection(), atom), nullptr), &free);
    if (!reply)
      continue;
    std::string name(xcb_get_atom_name_name(reply.get()), std::size_t(xcb_get_atom_name_name_length(reply.get())));
    const std::string prefix = "_NET_WM_ACTION_";
    names.insert(name.starts_with(prefix) ? name.substr(prefix.size()) : name);
  }
  return names;
}

std::string window_manager_faults(const DialogWalk& walk, std::size_t* looked_at) {
  std::vector<DialogSeen> escaped;
  walk([&](QDialog& dialog) { escaped.push_back(end_by_escape(dialog)); });
  std::vector<DialogSeen> closed;
  walk([&](QDialog& dialog) {
    const std::size_t index = closed.size();
    closed.push_back(end_by_close_box(dialog, index < escaped.size() ? &escaped[index] : nullptr));
  });
  std::string report;
  if (escaped.size() != closed.size())
    report += "\n  the two runs opened " + std::to_string(escaped.size()) + " and " + std::to_string(closed.size()) +
              " dialogs";
  for (std::size_t i = 0; i < std::min(escaped.size(), closed.size()); ++i) {
    if (escaped[i].name != closed[i].name) {
      report += "\n  the two runs opened " + escaped[i].name + " and " + closed[i].name + " in the same place";
      continue;
    }
    const std::string faults = closed[i].frame_faults + close_box_fault(closed[i], escaped[i]);
    if (!faults.empty())
      report += "\n  " + closed[i].name + ":" + faults;
  }
  if (closed.empty())
    report += "\n  the walk opened no dialog";
  if (looked_at)
    *looked_at = closed.size();
  return report;
}

DialogWalk walk_of(std::span<const WindowOpener> openers) {
  return [openers](const std::function<void(QDialog&)>& look) {
    for (const WindowOpener& opener : openers)
      opener.open([&](QWidget& window) {
        if (auto* dialog = qobject_cast<QDialog*>(&window))
          look(*dialog);
      });
  };
}

DialogWalk walk_once_a_kind(std::function<void(const DialogAnswer&)> run) {
  return [run = std::move(run)](const std::function<void(QDialog&)>& look) {
    std::set<std::string> seen;
    run([&](QDialog& dialog, int dialog_id) {
      if (!seen.insert(kind_of(dialog, dialog_id)).second)
        return std::string();
      look(dialog);
      return std::string("looked at");
    });
  };
}

DialogWalk walk_then(DialogWalk walked, std::span<const WindowOpener> unwalked) {
  return [walked = std::move(walked), unwalked](const std::function<void(QDialog&)>& look) {
    walked(look);
    walk_of(unwalked)(look);
  };
}

} // namespace zov::gui::testing
