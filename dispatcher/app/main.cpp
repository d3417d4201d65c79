// ZOV_Comm_Dispatcher: the communication dispatcher on the user's session bus. Until its
// window comes it runs without one; SIGINT or SIGTERM end it.

#include "dispatcher/bus/dispatcher_service.h"
#include "dispatcher/bus/dispatcher_texts.h"
#include "dispatcher/core/dispatcher_text_ids.h"
#include "dispatcher/core/server_connection.h"

#include <QCoreApplication>

#include <iostream>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  dispatcher::texts::install();
  dispatcher::CIdleConnectionFactory connections;
  std::string reason;
  switch (dispatcher::bus::run_dispatcher_service(connections, &reason)) {
  case dispatcher::bus::ServiceResult::ended: return 0;
  case dispatcher::bus::ServiceResult::no_bus:
    std::cerr << dispatcher::texts::format(dispatcher::text::ServiceNoBus, {reason}) << '\n';
    return 1;
  case dispatcher::bus::ServiceResult::name_taken:
    std::cerr << dispatcher::texts::text(dispatcher::text::AlreadyRunning) << '\n';
    return 1;
  case dispatcher::bus::ServiceResult::out_of_memory:
    std::cerr << dispatcher::texts::text(dispatcher::text::OutOfMemory) << '\n';
    return 1;
  }
  return 1;
}
