// ZOV_Comm_Dispatcher: the communication dispatcher with its window, on the user's session bus.

#include "dispatcher/app/c_dispatcher_app.h"
#include "dispatcher/core/server_connection.h"

int main(int argc, char** argv) {
  dispatcher::CIdleConnectionFactory connections;
  return dispatcher::app::dispatcher_main(argc, argv, connections);
}
