#pragma once
// The relay's parameter sets on its flash disk: the system set in PARAMS/PARSYS0.CRC, the
// protection sets in PARAMS/PARSET1.CRC to PARSET4.CRC. A file holds the set's image:
// u32 image length, the image, u32 CRC-32 of the image (little-endian).
//
// A set file that is there but cannot be taken (another length, a wrong length word or
// checksum, a folder or another kind of file in its place) is damaged. As a relay treats a
// damaged flash file, the set runs with its defaults and the damaged file is moved aside to
// PARAMS/PARSYS0.BAD or PARSETn.BAD (replacing an older one), so its bytes survive the next
// save; the loader says which files were damaged and where they went.

#include "offline/firmware/par_sets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace relay_sim {

class flash_disk;

class parameter_store {
public:
  static constexpr uint16_t set_count = 5; // set 0 system, 1..4 protection
  static constexpr uint16_t all_sets = (1u << set_count) - 1;

  struct damaged_file {
    std::string path;    // below the flash folder
    std::string reason;  // what is wrong with it
    std::string kept_as; // where it went; empty when it could not be moved (then it stays)
  };

  struct loading {
    uint16_t loaded = 0;   // bit n: set n was read from its file
    uint16_t writable = 0; // bit n: set n's file may be written (read, missing, or moved aside)
    std::vector<damaged_file> damaged;
  };

  explicit parameter_store(const flash_disk& disk) : m_disk(disk) {}

  // The host path of a set's file below the flash folder, and of its damaged copy.
  static std::string set_path(uint16_t set);
  static std::string damaged_path(uint16_t set);

  // Reads the file of each set in mask into its active image; the other sets keep their images.
  loading load(fw::par_sets& sets, uint16_t mask = all_sets) const;

  // Writes the active images of the sets in mask; false when one could not be written.
  bool save(fw::par_sets& sets, uint16_t mask = all_sets) const;

private:
  const flash_disk& m_disk;
};

} // namespace relay_sim
