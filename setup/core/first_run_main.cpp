// brenlow_first_run: the installation's step before the main program starts (tools/run.sh).
// It stores the no-password-yet marker when "PWD" does not exist and answers by its exit
// status: 0 when the set-up tool is to run now, 1 when a password checksum is stored (nothing
// was touched), 2 when the marker could not be stored (the store's reason on standard error;
// a store it could not read, or another user's store or lock file that the store does not
// use, is left as it is). Where the marker step could write, it also
// switches the main program's companion buttons on when both companion programs lie in its
// own folder and the store holds no choice of them yet; a failure of that is told on standard
// error and leaves the exit status. It takes no arguments.

#include "platform/loader/module_path.h"
#include "platform/registry/reg_file_store.h"
#include "setup/core/companion_buttons.h"
#include "setup/core/setup_marker.h"

#include <cstdio>

int main() {
  const brenlow::first_run step = brenlow::prepare_first_run();
  if (step != brenlow::first_run::failed &&
      brenlow::enable_companion_buttons(zov::program_folder()) == brenlow::companion_buttons::failed)
    std::fprintf(stderr, "The companion buttons could not be switched on: %s\n", zov::registry_write_failure().c_str());
  switch (step) {
  case brenlow::first_run::set_up: return 0;
  case brenlow::first_run::done: return 1;
  case brenlow::first_run::failed: break;
  }
  std::fprintf(stderr, "%s\n", zov::registry_write_failure().c_str());
  return 2;
}
