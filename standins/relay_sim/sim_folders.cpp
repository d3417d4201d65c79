/*
 * Builds the folder paths by nesting: the relay's folder extends the simulator's, and the flash
 * disk extends the relay's.
 */
#include "standins/relay_sim/sim_folders.h"

#include "platform/text/paths.h"
#include "standins/relay_sim/bus_description.h"

#include <cstdlib>

namespace relay_sim {

std::string simulator_folder() {
  const char* configured = std::getenv(folder_variable);
  // An unset, empty or relative value falls through to the data folder.
  if (configured && configured[0] == '/')
    return configured;
  return zov::data_folder() + "/relay-sim";
}

std::string relay_folder(const can_row& row) {
  return simulator_folder() + "/" + row.folder_name();
}

std::string flash_folder(const can_row& row) {
  return relay_folder(row) + "/" + flash_subfolder;
}

} // namespace relay_sim
