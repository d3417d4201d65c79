// A dispatcher on the session bus whose ten connections echo every frame sent to them back
// as if their server had answered it: a running dispatcher through which frames go round,
// for the end-to-end tests and the benchmark.

#include "dispatcher/bus/dispatcher_service.h"
#include "dispatcher/core/tests/fake_connections.h"

#include <QCoreApplication>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  dispatcher::fakes::FakeConnectionFactory connections(dispatcher::fakes::FrameHandling::echo);
  std::string reason;
  return dispatcher::bus::run_dispatcher_service(connections, &reason) == dispatcher::bus::ServiceResult::ended ? 0 : 1;
}
