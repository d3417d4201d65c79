#pragma once
// The windows of a program under a real window manager: an X server of the test program's own
// (Xvfb, its display number chosen by the server: -displayfd) with openbox on it, started before
// the first test makes the application object and stopped after the last one, so the program's
// windows go to it through Qt's xcb platform. Where Xvfb or openbox is missing, the program
// stays on the offscreen platform and every check skips, naming what is missing.
//
// A window's look under it asks what the window manager itself says: the actions it allows
// (_NET_WM_ALLOWED_ACTIONS, set by openbox once it manages the window), the window's state
// (WM_STATE), and what its close box (_NET_CLOSE_WINDOW, as a pager or a title bar sends it),
// minimise (WM_CHANGE_STATE) and a task bar's activation (_NET_ACTIVE_WINDOW) do.

#include "platform/gui/tests/dialog_walk.h"
#include "platform/gui/tests/window_openers.h"

#include <QProcess>
#include <QRect>
#include <QTemporaryDir>

#include <functional>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

class QDialog;
class QWidget;

namespace zov::gui::testing {

/// Empty while the test program's X server and window manager run; else what is missing
/// (the message of a skipped check).
const std::string& window_manager_missing();

/// Skips the running test when the window manager is missing; a skip other than for root fails
/// the program's run (platform/core/tests/skips.h), so a missing window manager is seen.
#define ZOV_SKIP_WITHOUT_WINDOW_MANAGER()                                                                  \
  if (!::zov::gui::testing::window_manager_missing().empty())                                            \
  GTEST_SKIP() << ::zov::gui::testing::window_manager_missing()

/// Waits until the window manager manages window (it has set its allowed actions); answers
/// them ("CLOSE", "MAXIMIZE_HORZ", ...: the names without "_NET_WM_ACTION_"), empty when it
/// never did.
std::set<std::string> allowed_actions(QWidget& window);

/// Presses window's close box: asks the window manager to close it (_NET_CLOSE_WINDOW, as a
/// title bar or a pager does), which it passes to the window as WM_DELETE_WINDOW.
void press_close_box(QWidget& window);

/// A window of another process on the test program's X server (a program of the suite the test
/// started): its X id and its title.
struct ProcessWindow {
  unsigned long id = 0;
  std::string title;
};

/// The windows of process pid that the window manager shows now (managed and not minimised).
std::vector<ProcessWindow> shown_windows_of(long pid);

/// Presses the close box of another process's window, as press_close_box does.
void press_close_box(const ProcessWindow& window);

/// The X key symbols the checks type (X11/keysymdef.h).
namespace keysym {
inline constexpr unsigned long Period = 0x2e, E = 0x65, O = 0x6f, P = 0x70, S = 0x73, Return = 0xff0d;
}

/// Types a key (with Ctrl held where control) into another process's window, as the keyboard
/// does: a key press and its release sent to the window, which hands it to its focus widget.
void press_key(const ProcessWindow& window, unsigned long symbol, bool control = false);

/// A program of the suite started on the test program's X server, with environment, in a
/// working folder of its own; killed when it still runs at the end.
class StartedProgram {
public:
  StartedProgram(const std::string& program, const QProcessEnvironment& environment);
  ~StartedProgram();
  StartedProgram(const StartedProgram&) = delete;
  StartedProgram& operator=(const StartedProgram&) = delete;

  bool running() const;
  /// The window titled title once the window manager shows it (waited for with a wide
  /// margin); nothing when the program ended (or showed none) first.
  std::optional<ProcessWindow> window_titled(const std::string& title);
  /// The same, waiting at most wait_ms.
  std::optional<ProcessWindow> window_shown(const std::string& title, int wait_ms);
  /// What the window manager shows of the program now: its windows' titles.
  std::string shown_titles();
  /// The exit status once the program ended, -1 when it did not end normally or in time.
  int exit_status();

private:
  QTemporaryDir m_folder; // its current folder
  QProcess m_process;
};

/// Where a dialog stands: whole on the screen's free area (its frame, title bar included), and
/// over the middle of its owner's frame where it has one (its centre within the owner's middle
/// half, or 64 pixels of a small owner's centre), as far as the screen lets it (a dialog pushed back from an edge touches that edge).
/// One line per fault, empty when it stands well.
std::string dialog_place_faults(const QRect& frame, const std::optional<QRect>& owner, const QRect& screen);

/// The frame of another process's window on the screen, the window manager's border and title
/// bar included; nothing when the window is gone.
std::optional<QRect> frame_of(const ProcessWindow& window);

/// What the checks below hold each dialog to, under the window manager:
/// - it stands where dialog_place_faults wants it;
/// - a dialog of fixed size (any not resizable by its making: a size grip, the print preview) is
///   offered neither maximise nor a sizing border;
/// - a modal dialog over another window of the program is not minimised alone: it has an owner
///   (transient for it), its owner goes with it, and both come back when it is activated again
///   (as from a task bar);
/// - its close box, where the window manager offers one, ends it as Escape (the dialog's own
///   cancel) does, with the same result; where Escape leaves it open (a dialog that offers no
///   cancel), the close box ends it all the same, but for a question only its buttons answer
///   (a box of several buttons and no Cancel), which both leave open.

/// Opens the windows to look at: calls look with each dialog in its modal loop, in the same
/// order each time it runs.
using DialogWalk = std::function<void(const std::function<void(QDialog&)>& look)>;

/// Every dialog walk opens, looked at under the window manager: walk runs twice, once each
/// dialog is ended by Escape, once by its close box. One line per fault, naming the dialog;
/// looked_at, where given, gets how many dialogs were looked at.
std::string window_manager_faults(const DialogWalk& walk, std::size_t* looked_at = nullptr);

/// The walk over a program's list of openers.
DialogWalk walk_of(std::span<const WindowOpener> openers);

/// The walk over what the walkers of dialog_walk.h find (open_every_dialog,
/// open_every_item_dialog, open_dialogs_of): run opens the dialogs, each answered by the answer
/// it is given; of each kind of dialog only the first is looked at (the answer reports "looked
/// at"), the others end unlooked (it reports nothing).
/// Dialogs of one kind have the same dialog id (one outside the modal runs: the same class and
/// title), window flags and modality, a size grip or none, and OK and Cancel enabled
/// alike. That is all a window manager sees of them or a close box runs through: the rules
/// that size a dialog and give it an owner look at its making and modality alone, and its
/// close box runs the Cancel (or the lone OK) of its class, which its id names. So the many
/// items of a program that open the same value dialog are looked at once.
DialogWalk walk_once_a_kind(std::function<void(const DialogAnswer&)> run);

/// The walk over what walked finds, then over the openers of the dialogs no walk reaches.
DialogWalk walk_then(DialogWalk walked, std::span<const WindowOpener> unwalked);

/// A fixture of a program's test under the window manager: skips where it is missing.
template <class Fixture>
class UnderWindowManager : public Fixture {
protected:
  void SetUp() override {
    ZOV_SKIP_WITHOUT_WINDOW_MANAGER();
    Fixture::SetUp();
  }
};

} // namespace zov::gui::testing
