#pragma once
// Where the simulated relays keep what must survive a reconnect: one folder per relay,
// named after its identifier row, below $ZOV_RELAY_SIM_DIR when that names an absolute
// folder, else below the user's data folder ("relay-sim").

#include <string>

namespace relay_sim {

struct can_row;

inline constexpr char folder_variable[] = "ZOV_RELAY_SIM_DIR";

// The relay's flash disk, inside its folder.
inline constexpr char flash_subfolder[] = "flash";
// The relay's non-volatile memory (relay_memory), inside its folder.
inline constexpr char memory_file_name[] = "relay.state";

// The folder that holds every relay's folder.
std::string simulator_folder();

// The folder of the relay on that row (not created here).
std::string relay_folder(const can_row& row);

// The flash disk of the relay on that row.
std::string flash_folder(const can_row& row);

} // namespace relay_sim
