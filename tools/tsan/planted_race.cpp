// A data race of the suite's own code against a Qt slot, planted on purpose: a thread of ours
// and a QTimer slot write one int without a lock. The thread build must report it with the
// suite's suppressions in force; if it does not, the suppressions hide races in our code.
#include "platform/core/tests/own_home.h"
#include <QCoreApplication>
#include <QTimer>

#include <thread>

namespace {

int shared_counter = 0;

__attribute__((noinline)) void planted_write_from_thread() { shared_counter = 2; }

__attribute__((noinline)) void planted_write_from_slot() { shared_counter = 1; }

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  QCoreApplication app(argc, argv);
  std::thread writer(planted_write_from_thread);
  QTimer::singleShot(0, &app, [&app] {
    planted_write_from_slot();
    app.quit();
  });
  const int code = app.exec();
  writer.join();
  return code == 0 && shared_counter != 0 ? 0 : 1;
}
