#pragma once
// The relay's parameter sets on its flash disk: the system set in PARAMS/PARSYS0.CRC, the
// protection sets in PARAMS/PARSET1.CRC to PARSET4.CRC. A file holds the set's image:
// u32 image length, the image, u32 CRC-32 of the image (little-endian). A file whose length
// or checksum does not fit its set is not taken.

#include "offline/firmware/par_sets.h"

#include <cstdint>
#include <string>

namespace relay_sim {

class flash_disk;

class parameter_store {
public:
  static constexpr uint16_t set_count = 5; // set 0 system, 1..4 protection

  explicit parameter_store(const flash_disk& disk) : m_disk(disk) {}

  // The host path of a set's file below the flash folder.
  static std::string set_path(uint16_t set);

  // Reads each set's file into its active image. Answers the sets that were read (bit n
  // for set n); the other sets keep their images.
  uint16_t load(fw::par_sets& sets) const;

  // Writes the active images of all five sets; false when one could not be written.
  bool save(fw::par_sets& sets) const;

private:
  const flash_disk& m_disk;
};

} // namespace relay_sim
