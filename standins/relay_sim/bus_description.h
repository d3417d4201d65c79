#pragma once
// The simulated CAN bus: which relays answer on which identifier rows, and what each of
// them is. It is read from a small text file named by the environment variable
// ZOV_RELAY_BUS; without it the bus holds one model T relay, software 3.0.2, on the first
// identifier row 606/607/602/603.
//
// The file, one section per relay ('#' starts a comment):
//
//   relay 606 607 602 603       # KUV transmit, KUV receive, FFS transmit, FFS receive
//   profile T_3.00              # the parameter engine profile
//   type 6                      # device type: 1 F1, 2 F3, 3 F5, 4 L, 5 DS, 6 T
//   software 0 3 0 2 0 3 0 2    # ss, major, minor, bugfix, then the second group
//   hardware 1 0 3 0 0          # hardware type word, then four hardware words
//   language 2                  # language number of the relay's texts (1 English, 2 German)
//   block_time 40               # milliseconds each flash-file block takes on the bus (0..10000)
//
// One line outside the sections, before the first relay, sets the bus's time-out: how long a
// device client on identifiers where no relay answers waits before it gives up (0, the
// default, gives up at once):
//
//   timeout 200                 # milliseconds, at most 10000
//
// Every line but "relay" is optional: type, software and hardware default to the profile's
// identity, the profile to the default profile, the language to 2, the block time to 0 (a
// block is there at once).

#include "offline/firmware/par_profile.h"
#include "standins/relay_sim/sim_texts.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace relay_sim {

inline constexpr char bus_variable[] = "ZOV_RELAY_BUS";
inline constexpr size_t max_relays = 16;
inline constexpr uint16_t max_can_identifier = 0x7FF;
inline constexpr uint32_t max_device_type = 6; // the device types: 1 F1 .. 6 T

// The four CAN identifiers of one relay.
struct can_row {
  uint16_t kuv_transmit = 0;
  uint16_t kuv_receive = 0;
  uint16_t ffs_transmit = 0;
  uint16_t ffs_receive = 0;

  // The name of the relay's folder: "606-607-602-603".
  std::string folder_name() const;

  bool operator==(const can_row&) const = default;
};

// The row of the CAN identifier table that CAN device number 1..16 selects (the first row for
// another number), and the number of a row; nothing for identifiers that are no row of the table.
can_row row_of_can_number(int32_t number);
std::optional<int32_t> can_number_of_row(const can_row& row);

struct relay_description {
  can_row row;
  const fw::par_profile* profile = nullptr; // never null in a parsed description
  uint32_t device_type = 0;
  std::array<uint16_t, 8> software_words{};
  int32_t hardware_type = 0;
  std::array<uint16_t, 4> hardware_words{};
  int32_t language = 2;
  int64_t block_time_ms = 0; // each read or write of a flash-file block takes this long
};

inline constexpr int64_t max_timeout_ms = 10000;
inline constexpr int64_t max_block_time_ms = 10000;

struct bus_description {
  std::vector<relay_description> relays;
  int64_t timeout_ms = 0; // the wait for an answer where no relay is

  // The relay whose KUV (FFS) identifiers are this pair; nullptr when none is.
  const relay_description* find_kuv(uint16_t transmit, uint16_t receive) const;
  const relay_description* find_ffs(uint16_t transmit, uint16_t receive) const;
};

// A bus description as read; with an error the bus holds no relay.
struct bus_reading {
  bus_description bus;
  // Empty when read; else one line "<source> line <n>: <what went wrong>" per bad line (the
  // first 20, then "<source>: <count> more bad lines"), or the reason the file was not read.
  std::string error;
};

// The profile a relay runs on when its section names none: T_3.00, or L_2.09 in a build
// without the model T profile.
const fw::par_profile& default_profile();

// Parses a description; `source` names it in errors, which are written in language.
bus_reading parse_bus(std::string_view text, std::string_view source, sim_language language = sim_language::english);

// Reads and parses a description file.
bus_reading read_bus_file(const std::string& path, sim_language language = sim_language::english);

// The file named by ZOV_RELAY_BUS, else the default bus; errors in the main program's language.
bus_reading configured_bus();

} // namespace relay_sim
