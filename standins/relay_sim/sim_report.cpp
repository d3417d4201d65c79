#include "standins/relay_sim/sim_report.h"

#include "platform/core/ui_port.h"

#include <cstdio>

namespace relay_sim {

// The user-interaction port shows a box asked for on another thread (a bus scan asks for
// clients on a thread of its own) on the thread of the user interface.
void report(const std::string& caption, const std::string& error) {
  std::fprintf(stderr, "[%s] %s\n", caption.c_str(), error.c_str());
  zov::message_box(error, caption, zov::mb::Ok | zov::mb::IconError);
}

} // namespace relay_sim
