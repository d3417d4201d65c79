// The event loop's services: idle hooks, window timers by id, calls posted to the UI thread,
// the single-instance guard and the start-up set-up done on a second thread.

#include "platform/gui/busy_pump.h"
#include "platform/gui/idle_processor.h"
#include "platform/gui/single_instance.h"
#include "platform/gui/startup_warmup.h"
#include "platform/gui/ui_thread.h"
#include "platform/gui/window_timers.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/text/tests/test_support.h"
#include "platform/core/tests/skips.h"

#include <QAbstractEventDispatcher>
#include <QDialog>
#include <QFileInfo>
#include <QFontMetrics>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace zov::gui;
using namespace zov::gui::testing;

namespace {

// The event loop is about to wait for events, as exec() is before it blocks: the idle rounds
// run. Answers whether they left the loop something to do at once instead of letting it wait.
bool loop_about_to_wait() {
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  emit dispatcher->aboutToBlock();
  return dispatcher->processEvents(QEventLoop::AllEvents);
}

// One turn of the real event loop that waits for events; the event posted first ends the wait.
void loop_turn_with_an_event() {
  QCoreApplication::postEvent(QCoreApplication::instance(), new QEvent(QEvent::User));
  QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
}

TEST(Idle, AHookThatWantsNoMoreIsNotCalledAgainUntilSomethingHappens) {
  test_app();
  ASSERT_TRUE(process_pending());
  int calls = 0;
  const int hook = test_app().idle().add_hook([&](int) {
    ++calls;
    return false;
  });
  EXPECT_FALSE(loop_about_to_wait()) << "nothing wakes the loop: it waits instead of spinning";
  EXPECT_EQ(calls, 1);
  loop_turn_with_an_event(); // the loop waits for the next event and runs an idle round first
  test_app().idle().remove_hook(hook);
  EXPECT_EQ(calls, 2);
}

TEST(Idle, RoundsFollowWithAGrowingCountWhileAHookWantsMore) {
  test_app();
  ASSERT_TRUE(process_pending());
  std::vector<int> counts;
  const int hook = test_app().idle().add_hook([&](int count) {
    counts.push_back(count);
    return counts.size() < 5;
  });
  std::vector<bool> woken;
  for (int wait = 0; wait < 6; ++wait)
    woken.push_back(loop_about_to_wait());
  test_app().idle().remove_hook(hook);
  EXPECT_EQ(counts, (std::vector<int>{0, 1, 2, 3, 4, 0})) << "after a round that wanted no more the count starts again";
  EXPECT_EQ(woken, (std::vector<bool>{true, true, true, true, false, false})) << "the next round follows at once";
}

TEST(Idle, NoHookRunsWhileAModalDialogIsOpen) {
  test_app();
  int calls = 0;
  const int hook = test_app().idle().add_hook([&](int) {
    ++calls;
    return false;
  });
  QDialog dialog;
  int during = -1;
  // Two turns of the dialog's loop: the second comes after the loop was about to wait again.
  QTimer::singleShot(0, &dialog, [&] {
    calls = 0;
    QTimer::singleShot(0, &dialog, [&] {
      during = calls;
      dialog.reject();
    });
  });
  dialog.exec();
  test_app().idle().remove_hook(hook);
  EXPECT_EQ(during, 0);
}

TEST(WindowTimers, DeliverTheirIdUntilKilled) {
  test_app();
  std::vector<unsigned> fired;
  WindowTimers timers([&](unsigned id) { fired.push_back(id); });
  EXPECT_EQ(timers.set(1051, 0), 1051u); // period 0: due at every turn of the loop
  EXPECT_FALSE(process_pending(3)) << "the timer keeps the loop busy";
  EXPECT_GE(fired.size(), 2u);
  EXPECT_EQ(fired.front(), 1051u);
  EXPECT_TRUE(timers.kill(1051));
  EXPECT_FALSE(timers.kill(1051));
  fired.clear();
  EXPECT_TRUE(process_pending());
  EXPECT_TRUE(fired.empty());
  EXPECT_FALSE(timers.fire(1051));
}

TEST(WindowTimers, AHandlerMayKillAndRestartItsOwnTimer) {
  test_app();
  int ticks = 0;
  WindowTimers* self = nullptr;
  WindowTimers timers([&](unsigned id) {
    ++ticks;
    self->kill(id); // the one-shot poll pattern: stop, work, start again
    if (ticks < 3)
      self->set(id, 0);
  });
  self = &timers;
  timers.set(7, 0);
  EXPECT_TRUE(process_pending()) << "the timer stopped after its third tick";
  EXPECT_EQ(ticks, 3);
  EXPECT_FALSE(timers.running(7));
}

TEST(WindowTimers, SettingARunningIdReplacesItsPeriodAndFireDeliversAtOnce) {
  test_app();
  std::vector<unsigned> fired;
  WindowTimers timers([&](unsigned id) { fired.push_back(id); });
  timers.set(34, 500);
  timers.set(34, 20000);
  EXPECT_EQ(timers.period(34), 20000u);
  EXPECT_TRUE(timers.fire(34));
  EXPECT_EQ(fired, std::vector<unsigned>{34});
}

TEST(WindowTimers, OnManualTimeTheyRunButTickOnlyWhenFired) {
  test_app();
  std::vector<unsigned> fired;
  WindowTimers* self = nullptr;
  WindowTimers timers([&](unsigned id) {
    fired.push_back(id);
    self->set(id, 0); // restarted by its handler: still manual
  });
  self = &timers;
  {
    WindowTimers::ManualTime manual;
    timers.set(34, 0); // due at once on the clock
    timers.set(35, 500);
    EXPECT_TRUE(process_pending());
    EXPECT_TRUE(fired.empty());
    EXPECT_TRUE(timers.running(34));
    EXPECT_EQ(timers.period(35), 500u);
    EXPECT_TRUE(timers.fire(34));
    EXPECT_TRUE(process_pending());
    EXPECT_EQ(fired, std::vector<unsigned>{34});
    EXPECT_TRUE(timers.kill(35));
    EXPECT_FALSE(timers.fire(35));
  }
  fired.clear();
  timers.kill_all();
  EXPECT_FALSE(timers.running(34));
  timers.set(36, 0); // the clock again
  EXPECT_FALSE(process_pending(3));
  ASSERT_FALSE(fired.empty());
  EXPECT_EQ(fired.front(), 36u);
}

TEST(UiThread, CallsPostedFromAnotherThreadRunOnTheUiThread) {
  test_app();
  bool on_ui = false;
  int runs = 0;
  std::thread worker([&] {
    post_to_ui([&] {
      on_ui = is_ui_thread();
      ++runs;
    });
  });
  worker.join();
  EXPECT_EQ(runs, 0); // only the event loop runs it
  process_pending();
  EXPECT_EQ(runs, 1);
  EXPECT_TRUE(on_ui);
}

// An assistive tool asks the next question once the last was answered: questions that follow
// each other are answered in one pump, for as long as the pump may answer by its clock.
struct question_chain {
  QObject receiver;
  int asked = 0, answered = 0;
  int64_t* clock = nullptr;
  int64_t ms_per_answer = 0;
  void ask() {
    ++asked;
    QMetaObject::invokeMethod(&receiver, [this] { answer(); }, Qt::QueuedConnection);
  }
  void answer() {
    ++answered;
    *clock += ms_per_answer;
    if (asked < 200)
      ask();
  }
};

TEST(BusyPump, AnswersQuestionsThatFollowEachOtherForAtMostItsTime) {
  test_app();
  struct case_t {
    int64_t ms_per_answer;
    int answer_for_ms;
    int answered_first, answered_second;
  };
  for (const case_t& c : {case_t{0, 250, 200, 200}, case_t{10, 50, 6, 12}, case_t{10, 0, 1, 2}}) {
    int64_t now = 0;
    question_chain chain;
    chain.clock = &now;
    chain.ms_per_answer = c.ms_per_answer;
    const pump_clock clock = [&] { return now; };
    chain.ask();
    EXPECT_EQ(pump_events(QEventLoop::AllEvents, clock, {5, c.answer_for_ms}), c.answered_first) << c.answer_for_ms;
    EXPECT_EQ(chain.answered, c.answered_first);
    pump_events(QEventLoop::AllEvents, clock, {5, c.answer_for_ms});
    EXPECT_EQ(chain.answered, c.answered_second) << c.answer_for_ms;
    process_pending();
  }
}

TEST(BusyPump, WithoutQuestionsItHandlesWhatWaitsAndReturns) {
  test_app();
  struct receiver_t : QObject {
    int handled = 0;
    bool event(QEvent* event) override { return event->type() == QEvent::User ? ++handled : QObject::event(event); }
  } receiver;
  QCoreApplication::postEvent(&receiver, new QEvent(QEvent::User));
  int64_t now = 0;
  EXPECT_EQ(pump_events(QEventLoop::AllEvents, [&] { return now; }), 0);
  EXPECT_EQ(receiver.handled, 1);
}

TEST(StartupWarmup, TextIsMeasuredOnTheUiThreadWithFontsSetUpOnAnotherAndEveryWarmupEnds) {
  {
    StartupWarmup unused; // began nothing: ends at once
  }
  StartupWarmup warmup;
  warmup.begin_fonts();
  warmup.begin_fonts(); // a second beginning adds no thread
  test_app();
  warmup.finish_fonts();
  warmup.begin_session_bus(); // off an X display: no connection, nothing to wait for
  const QFontMetrics metrics(QApplication::font());
  EXPECT_GT(metrics.height(), 0);
  EXPECT_GT(metrics.horizontalAdvance(QStringLiteral("File")), 0);
}

// Every test has a folder of its own for the sockets: without a runtime folder they lie in the
// temporary folder (TMPDIR), so tests running at once never share one.
class SingleInstance : public ::testing::Test {
protected:
  void SetUp() override { test_app(); }

  std::string socket_path(const std::string& program) const {
    return SingleInstanceGuard::socket_folder() + "/" + SingleInstanceGuard::socket_name(program);
  }

  zov::test::TempFolder folder;
  zov::test::ScopedEnv temporary_folder{"TMPDIR", folder.path()};
  zov::test::ScopedEnv no_runtime_folder{"XDG_RUNTIME_DIR", std::nullopt};
};

TEST_F(SingleInstance, ALaterStartAsksTheFirstToComeForwardAndEnds) {
  const std::string program = "zov_gui_single_instance_test";
  SingleInstanceGuard first(program);
  int activations = 0;
  first.set_activation_handler([&] { ++activations; });
  ASSERT_TRUE(first.acquire());
  EXPECT_TRUE(first.is_first());
  EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(socket_path(program))));

  SingleInstanceGuard second(program);
  EXPECT_FALSE(second.acquire());
  EXPECT_FALSE(second.is_first());
  process_pending(); // the first takes the request
  EXPECT_EQ(activations, 1);
}

// An instance that is one per scope (the dispatcher: per session bus) meets only the instances
// of its own scope.
TEST_F(SingleInstance, InstancesOfAnotherScopeDoNotCount) {
  const std::string program = "zov_gui_scope_test";
  SingleInstanceGuard session_a(SingleInstanceGuard::scoped_program(program, "a"));
  SingleInstanceGuard session_b(SingleInstanceGuard::scoped_program(program, "b"));
  SingleInstanceGuard again_a(SingleInstanceGuard::scoped_program(program, "a"));
  ASSERT_TRUE(session_a.acquire());
  EXPECT_TRUE(session_b.acquire());
  EXPECT_FALSE(again_a.acquire());
  process_pending();
}

// The display scope of an environment: display, Wayland display, runtime folder, session.
std::string display_scope_with(std::optional<std::string> x11, std::optional<std::string> wayland,
                               std::optional<std::string> runtime, std::optional<std::string> session) {
  zov::test::ScopedEnv display{"DISPLAY", std::move(x11)};
  zov::test::ScopedEnv wayland_display{"WAYLAND_DISPLAY", std::move(wayland)};
  zov::test::ScopedEnv runtime_folder{"XDG_RUNTIME_DIR", std::move(runtime)};
  zov::test::ScopedEnv login_session{"XDG_SESSION_ID", std::move(session)};
  return SingleInstanceGuard::display_scope();
}

TEST_F(SingleInstance, TheDisplayScopeTellsScreensAndSessionsApart) {
  const std::string here = display_scope_with(":1", std::nullopt, "/run/user/1000", "3");
  EXPECT_EQ(here, display_scope_with(":1", std::nullopt, "/run/user/1000", "3"));
  EXPECT_EQ(here, display_scope_with(":1", std::nullopt, "/elsewhere", "3")) << "X11 needs no runtime folder";
  const struct {
    const char* what;
    std::string scope;
  } others[] = {
      {"another X display", display_scope_with(":2", std::nullopt, "/run/user/1000", "3")},
      {"another login session", display_scope_with(":1", std::nullopt, "/run/user/1000", "4")},
      {"a Wayland display", display_scope_with(":1", "wayland-0", "/run/user/1000", "3")},
  };
  for (const auto& other : others)
    EXPECT_NE(other.scope, here) << other.what;
  EXPECT_NE(display_scope_with(std::nullopt, "wayland-0", "/run/user/1000", std::nullopt),
            display_scope_with(std::nullopt, "wayland-0", "/run/user/1001", std::nullopt));
  EXPECT_EQ(display_scope_with(std::nullopt, std::nullopt, "/run/user/1000", std::nullopt), "") << "no screen named";
}

// A start on this display hands over to the instance here; an instance that runs on another
// display (or in another login session) of the same user is not asked, and the program runs.
TEST_F(SingleInstance, TheApplicationHandsOverOnlyToAnInstanceOnItsOwnDisplay) {
  zov::test::ScopedEnv display{"DISPLAY", ":zov-here"};
  const std::string program = test_app().program();
  const std::string elsewhere_scope = display_scope_with(":zov-elsewhere", std::nullopt, std::nullopt, std::nullopt);
  SingleInstanceGuard elsewhere(SingleInstanceGuard::scoped_program(program, elsewhere_scope));
  int asked_elsewhere = 0;
  elsewhere.set_activation_handler([&] { ++asked_elsewhere; });
  ASSERT_TRUE(elsewhere.acquire());

  QWidget window;
  test_app().set_main_window(&window);
  EXPECT_TRUE(test_app().check_single_instance()) << "handed over to an instance on another display";
  window.hide();
  SingleInstanceGuard later(SingleInstanceGuard::scoped_program(program, SingleInstanceGuard::display_scope()));
  EXPECT_FALSE(later.acquire()) << "a second start here";
  process_pending();
  EXPECT_TRUE(window.isVisible()) << "the hidden main window comes forward";
  EXPECT_EQ(asked_elsewhere, 0);
  test_app().set_main_window(nullptr);
}

TEST_F(SingleInstance, ASocketLeftByADeadInstanceIsTakenOver) {
  const std::string program = "zov_gui_stale_socket_test";
  {
    // A socket file bound by a process that died: nobody listens there.
    const std::string path = socket_path(program);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
  }
  SingleInstanceGuard guard(program);
  EXPECT_TRUE(guard.acquire());
  EXPECT_TRUE(guard.is_first());
}

mode_t mode_of(const std::string& path) {
  struct stat info {};
  return ::lstat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// The sockets lie where only the user may enter: the runtime folder when it is the user's own
// and closed to others, else a folder of the user's own in the temporary folder.
TEST_F(SingleInstance, TheSocketsLieInAFolderOnlyTheUserMayEnter) {
  const std::string own = folder / ("zov-" + std::to_string(::getuid()));
  EXPECT_EQ(SingleInstanceGuard::socket_folder(), own);
  EXPECT_EQ(mode_of(own), 0700u);
  ASSERT_EQ(::chmod(own.c_str(), 0755), 0);
  EXPECT_EQ(SingleInstanceGuard::socket_folder(), own);
  EXPECT_EQ(mode_of(own), 0700u) << "opened to others, it is closed again";

  const std::string runtime = folder / "runtime";
  ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
  zov::test::ScopedEnv runtime_folder{"XDG_RUNTIME_DIR", runtime};
  EXPECT_EQ(SingleInstanceGuard::socket_folder(), runtime);
  const std::string program = "zov_gui_runtime_folder_test";
  {
    SingleInstanceGuard guard(program);
    ASSERT_TRUE(guard.acquire());
    EXPECT_TRUE(guard.is_first());
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(runtime + "/" + SingleInstanceGuard::socket_name(program))));
    ASSERT_EQ(::chmod(runtime.c_str(), 0750), 0);
    EXPECT_EQ(SingleInstanceGuard::socket_folder(), own) << "a runtime folder open to others is not used";
  }
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(runtime + "/" + SingleInstanceGuard::socket_name(program))))
      << "the first instance removes its socket where it made it";
  zov::test::ScopedEnv relative{"XDG_RUNTIME_DIR", "runtime"};
  EXPECT_EQ(SingleInstanceGuard::socket_folder(), own);
}

// A process of its own that runs a step, tells whether it succeeded and is then kept alive
// (what the step holds stays held) until the object goes.
class KeptChild {
public:
  explicit KeptChild(const std::function<bool()>& step) {
    int ready[2];
    if (::pipe(ready) != 0)
      return;
    m_pid = ::fork();
    if (m_pid == 0) {
      ::close(ready[0]);
      const char answer = step() ? 1 : 0;
      (void)!::write(ready[1], &answer, 1);
      while (true)
        ::pause();
    }
    ::close(ready[1]);
    char answer = 0;
    m_succeeded = m_pid > 0 && ::read(ready[0], &answer, 1) == 1 && answer == 1;
    ::close(ready[0]);
  }
  ~KeptChild() {
    if (m_pid > 0) {
      ::kill(m_pid, SIGKILL);
      ::waitpid(m_pid, nullptr, 0);
    }
  }
  KeptChild(const KeptChild&) = delete;
  KeptChild& operator=(const KeptChild&) = delete;

  bool succeeded() const { return m_succeeded; }

private:
  pid_t m_pid = -1;
  bool m_succeeded = false;
};

bool become(uid_t user) { return ::setresgid(user, user, user) == 0 && ::setresuid(user, user, user) == 0; }

// A process of another user listening on a local socket at path: bound by this process (root),
// given to the other user, who then listens, so the peer it shows is the other user.
class ForeignListener : public KeptChild {
public:
  ForeignListener(const std::string& path, uid_t user)
      : KeptChild([&] {
          const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
          sockaddr_un address{};
          address.sun_family = AF_UNIX;
          std::memcpy(address.sun_path, path.c_str(), std::min(path.size(), sizeof address.sun_path - 1));
          return ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                 ::chown(path.c_str(), user, user) == 0 && become(user) && ::listen(fd, 8) == 0;
        }) {}

  bool listening() const { return succeeded(); }
};

// Starts the program count times as user, in a process of its own, and answers how many of the
// starts run (acquire answers true): 1 where the guard holds.
int starts_that_run(uid_t user, const std::string& program, int count) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (!become(user))
      ::_exit(255);
    std::vector<std::unique_ptr<SingleInstanceGuard>> starts;
    int running = 0;
    for (int start = 0; start < count; ++start) {
      starts.push_back(std::make_unique<SingleInstanceGuard>(program));
      running += starts.back()->acquire() ? 1 : 0;
    }
    ::_exit(running);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Another user cannot make a second instance: neither a listener planted in a shared temporary
// folder (as /tmp is) where the user's socket lay there, nor one in the user's own socket
// folder itself (where only root can put it), which is never trusted.
TEST_F(SingleInstance, AnotherUsersSocketNeverMakesASecondInstance) {
  ZOV_SKIP_UNLESS_ROOT("a socket of another user needs root to make (bound, then given to the other user)");
  constexpr uid_t stranger = 4242, user = 4343;
  ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
  const std::string program = "zov_gui_foreign_socket_test";
  {
    ForeignListener planted(folder / ("zov-" + program + "-" + std::to_string(user)), stranger);
    ASSERT_TRUE(planted.listening());
    EXPECT_EQ(starts_that_run(user, program, 3), 1);
  }

  ForeignListener inside(socket_path(program), stranger);
  ASSERT_TRUE(inside.listening());
  SingleInstanceGuard first(program);
  ASSERT_TRUE(first.acquire());
  EXPECT_TRUE(first.is_first());
  SingleInstanceGuard second(program);
  EXPECT_FALSE(second.acquire()) << "a second start hands over to the first";
  process_pending();
}

// An instance of program started as user in a process of its own, kept running.
class RunningInstance : public KeptChild {
public:
  RunningInstance(uid_t user, const std::string& program)
      : KeptChild([&] {
          static std::unique_ptr<SingleInstanceGuard> guard;
          if (!become(user))
            return false;
          guard = std::make_unique<SingleInstanceGuard>(program);
          return guard->acquire();
        }) {}

  bool first() const { return succeeded(); }
};

// Without a runtime folder, another user who made the folder of the user's sockets in the
// shared temporary folder first (open to all, a listener inside) neither takes the place of
// the first instance nor switches the guard off: the user's instances meet in the user's cache
// folder, and still meet there after the other user removed the folder again.
TEST_F(SingleInstance, AnotherUsersFolderAtTheSocketsPlaceNeitherTakesOverNorSwitchesOff) {
  ZOV_SKIP_UNLESS_ROOT("a folder of another user needs root to make");
  constexpr uid_t stranger = 4242, user = 4343;
  ASSERT_EQ(::chmod(folder.path().c_str(), 01777), 0);
  const std::string program = "zov_gui_foreign_folder_test";
  const std::string taken = folder / ("zov-" + std::to_string(user));
  ASSERT_EQ(::mkdir(taken.c_str(), 0777), 0);
  ASSERT_EQ(::chmod(taken.c_str(), 0777), 0);
  const std::string cache = folder / "cache-of-the-user";
  ASSERT_EQ(::mkdir(cache.c_str(), 0700), 0);
  ASSERT_EQ(::chown(cache.c_str(), user, user), 0);
  zov::test::ScopedEnv cache_home{"XDG_CACHE_HOME", cache};
  {
    ForeignListener planted(taken + "/zov-" + program + "-" + std::to_string(user), stranger);
    ASSERT_TRUE(planted.listening());
    ASSERT_EQ(::chown(taken.c_str(), stranger, stranger), 0);
    EXPECT_EQ(starts_that_run(user, program, 3), 1) << "0: taken over; 3: switched off";
  }
  RunningInstance first(user, program);
  ASSERT_TRUE(first.first());
  std::filesystem::remove_all(taken);
  EXPECT_EQ(starts_that_run(user, program, 2), 0) << "the first instance is found where it listens";
}

// Only the one request counts, however its bytes come, and no more than its length is read.
TEST(SingleInstanceRequest, OnlyTheActivationRequestCounts) {
  const struct {
    std::vector<std::string_view> reads; // "" is the peer's end
    bool over;
    bool activates;
  } cases[] = {
      {{"activate\n"}, true, true},
      {{"act", "iva", "te\n"}, true, true},
      {{"activate\nmore"}, true, true},
      {{"activ", ""}, true, false},
      {{"nope\n"}, true, false},
      {{"activatex"}, true, false},
      {{"activ"}, false, false},
  };
  for (const auto& c : cases) {
    zov::gui::ActivationRequest request;
    bool over = false;
    for (std::string_view bytes : c.reads) {
      ASSERT_FALSE(over) << "read after the end";
      ASSERT_GT(request.room(), 0u);
      over = request.take(bytes);
    }
    EXPECT_EQ(over, c.over) << c.reads.front();
    EXPECT_EQ(request.asks_to_activate(), c.activates) << c.reads.front();
  }
}

TEST_F(SingleInstance, TheNameIsTheSameInEveryRunAndSafeForASocket) {
  EXPECT_EQ(SingleInstanceGuard::socket_name("Halvane"), SingleInstanceGuard::socket_name("Halvane"));
  const std::string name = SingleInstanceGuard::socket_name("../x y");
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_EQ(name.find(' '), std::string::npos);
  EXPECT_NE(SingleInstanceGuard::socket_name("Halvane"), SingleInstanceGuard::socket_name("Kelvara"));
}

} // namespace
