// brenlow_first_run: the installation's step before the main program starts (tools/run.sh).
// It stores the no-password-yet marker when "PWD" does not exist and answers by its exit
// status: 0 when the set-up tool is to run now, 1 when a password checksum is stored (nothing
// was touched), 2 when the marker could not be stored (the store's reason on standard error;
// a store it could not read is left as it is). It takes no arguments.

#include "platform/registry/reg_file_store.h"
#include "setup/core/setup_marker.h"

#include <cstdio>

int main() {
  switch (brenlow::prepare_first_run()) {
  case brenlow::first_run::set_up: return 0;
  case brenlow::first_run::done: return 1;
  case brenlow::first_run::failed: break;
  }
  std::fprintf(stderr, "%s\n", zov::registry_write_failure().c_str());
  return 2;
}
