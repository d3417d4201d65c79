// The event loop's services: idle hooks, window timers by id, calls posted to the UI thread
// and the single-instance guard.

#include "platform/gui/idle_processor.h"
#include "platform/gui/single_instance.h"
#include "platform/gui/ui_thread.h"
#include "platform/gui/window_timers.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>
#include <vector>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

using namespace zov::gui;
using namespace zov::gui::testing;

namespace {

TEST(Idle, AHookThatWantsNoMoreIsNotCalledAgainUntilSomethingHappens) {
  test_app();
  int calls = 0;
  const int hook = test_app().idle().add_hook([&](int) {
    ++calls;
    return false;
  });
  run_for(300); // nothing arrives: the loop waits instead of spinning
  EXPECT_LE(calls, 3);
  const int quiet = calls;
  QTimer::singleShot(10, [] {});
  run_for(100);
  test_app().idle().remove_hook(hook);
  EXPECT_GT(calls, quiet); // the timer's event was followed by an idle round
}

TEST(Idle, RoundsFollowWithAGrowingCountWhileAHookWantsMore) {
  test_app();
  std::vector<int> counts;
  const int hook = test_app().idle().add_hook([&](int count) {
    counts.push_back(count);
    return counts.size() < 5;
  });
  QTimer::singleShot(0, [] {});
  run_until([&] { return counts.size() >= 5; }, 1000);
  run_for(100);
  test_app().idle().remove_hook(hook);
  ASSERT_GE(counts.size(), 5u);
  EXPECT_EQ(std::vector<int>(counts.begin(), counts.begin() + 5), (std::vector<int>{0, 1, 2, 3, 4}));
  for (std::size_t i = 5; i < counts.size(); ++i)
    EXPECT_EQ(counts[i], 0) << "rounds after a round that wanted no more start counting again";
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
  QTimer::singleShot(0, &dialog, [&] {
    calls = 0;
    QTimer::singleShot(50, &dialog, [&] {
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
  EXPECT_EQ(timers.set(1051, 20), 1051u);
  EXPECT_TRUE(run_until([&] { return fired.size() >= 2; }));
  EXPECT_EQ(fired.front(), 1051u);
  EXPECT_TRUE(timers.kill(1051));
  EXPECT_FALSE(timers.kill(1051));
  fired.clear();
  run_for(80);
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
      self->set(id, 10);
  });
  self = &timers;
  timers.set(7, 10);
  EXPECT_TRUE(run_until([&] { return ticks == 3; }));
  run_for(50);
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
  EXPECT_TRUE(run_until([&] { return runs == 1; }));
  EXPECT_TRUE(on_ui);
}

TEST(SingleInstance, ALaterStartAsksTheFirstToComeForwardAndEnds) {
  test_app();
  const std::string program = "zov_gui_single_instance_test";
  SingleInstanceGuard first(program);
  int activations = 0;
  first.set_activation_handler([&] { ++activations; });
  ASSERT_TRUE(first.acquire());
  EXPECT_TRUE(first.is_first());

  SingleInstanceGuard second(program);
  EXPECT_FALSE(second.acquire());
  EXPECT_FALSE(second.is_first());
  EXPECT_TRUE(run_until([&] { return activations == 1; }));
}

TEST(SingleInstance, TheApplicationBringsItsMainWindowToTheFront) {
  test_app();
  QWidget window;
  test_app().set_main_window(&window);
  ASSERT_TRUE(test_app().check_single_instance());
  window.showMinimized();
  SingleInstanceGuard later(test_app().program()); // a second start of the same program
  EXPECT_FALSE(later.acquire());
  EXPECT_TRUE(run_until([&] { return window.isVisible() && !window.isMinimized(); }));
  test_app().set_main_window(nullptr);
}

TEST(SingleInstance, ASocketLeftByADeadInstanceIsTakenOver) {
  test_app();
  const std::string program = "zov_gui_stale_socket_test";
  const QString name = QString::fromStdString(SingleInstanceGuard::socket_name(program));
  {
    // A socket file bound by a process that died: nobody listens there.
    const std::string path = (QDir::tempPath() + QLatin1Char('/') + name).toStdString();
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", path.c_str());
    ::unlink(path.c_str());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(QString::fromStdString(path)));
  }
  SingleInstanceGuard guard(program);
  EXPECT_TRUE(guard.acquire());
  EXPECT_TRUE(guard.is_first());
}

TEST(SingleInstance, TheNameIsTheSameInEveryRunAndSafeForASocket) {
  EXPECT_EQ(SingleInstanceGuard::socket_name("Halvane"), SingleInstanceGuard::socket_name("Halvane"));
  const std::string name = SingleInstanceGuard::socket_name("../x y");
  EXPECT_EQ(name.find('/'), std::string::npos);
  EXPECT_EQ(name.find(' '), std::string::npos);
  EXPECT_NE(SingleInstanceGuard::socket_name("Halvane"), SingleInstanceGuard::socket_name("Kelvara"));
}

} // namespace
