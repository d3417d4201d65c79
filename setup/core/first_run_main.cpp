// brenlow_first_run: the installation's step before the main program starts (tools/run.sh).
// It stores the no-password-yet marker when "PWD" does not exist and answers by its exit
// status: 0 when the set-up tool is to run now, 1 when a password checksum is stored (nothing
// was touched), 2 when the marker could not be stored. It takes no arguments.

#include "setup/core/setup_marker.h"

int main() {
  switch (brenlow::prepare_first_run()) {
  case brenlow::first_run::set_up: return 0;
  case brenlow::first_run::done: return 1;
  case brenlow::first_run::failed: break;
  }
  return 2;
}
