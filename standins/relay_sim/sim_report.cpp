#include "standins/relay_sim/sim_report.h"

#include "platform/core/ui_port.h"

#include <cstdio>
#include <sys/syscall.h>
#include <unistd.h>

namespace relay_sim {
namespace {

// Message boxes belong to the thread of the user interface, the process's main thread;
// a bus scan asks for clients on a thread of its own.
bool on_main_thread() {
  return syscall(SYS_gettid) == getpid();
}

} // namespace

void report(const std::string& caption, const std::string& error) {
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), error.c_str());
  if (on_main_thread())
    zov::message_box(error, caption, zov::mb::Ok | zov::mb::IconError);
}

} // namespace relay_sim
