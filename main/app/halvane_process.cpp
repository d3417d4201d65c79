#include "main/app/halvane_process.h"

#include "main/app/halvane_app.h"
#include "main/hostservices/c_exe_interface.h"
#include "main/loaders/c_dll_loader.h"
#include "main/loaders/c_rpc_loader.h"
#include "platform/gui/application.h"

#include <string>
#include <vector>

int halvane_main(int argc, char** argv) {
  zov::gui::Application gui(argc, argv, "Halvane");
  const std::vector<std::string> args(argv, argv + argc); // what Qt left of the command line

  // The process-wide objects, made in this order and destroyed in the reverse one: the
  // plug-in loader, the host services, the communication library loader, the application.
  c_dll_loader plugins;
  c_exe_interface host;
  c_rpc_loader communication;
  host.set_client_source(&communication);
  CHalvaneApp app(host);
  app.set_loaders(&communication, &plugins);

  int result = 0;
  if (app.InitInstance(args))
    result = gui.exec();
  const int exit_result = app.ExitInstance();
  return result ? result : exit_result;
}
