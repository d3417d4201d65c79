/*
 * Small helpers around server calls: a clock that really sleeps, the text of a server's exception,
 * back-end calls led by the process id, and a thread's priority.
 */
#include "dispatcher/servers/connection_environment.h"

#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace dispatcher::servers {

void CSystemClock::Sleep(std::chrono::milliseconds duration) { std::this_thread::sleep_for(duration); }

std::string server_exception_text(const ServerException& failure, const std::string& unknownText) {
  const std::string& what = failure.description.empty() ? unknownText : failure.description;
  return failure.source.empty() ? what : failure.source + " - " + what;
}

int32_t current_process_id() { return int32_t(::getpid()); }

// The list is a copy, so a variant the server changes in it is lost to the caller.
bool call_server(CAutomationDriver& driver, int32_t dispid, ServerArguments arguments) {
  arguments.insert(arguments.begin(), long_argument(current_process_id()));
  return driver.invoke(dispid, arguments);
}

void lower_thread_priority() {
  const auto self = id_t(::gettid());
  setpriority(PRIO_PROCESS, self, getpriority(PRIO_PROCESS, self) + 1);
}

} // namespace dispatcher::servers
