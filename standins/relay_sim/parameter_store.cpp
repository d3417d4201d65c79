/*
 * Moves parameter sets between their images in memory and framed files on the flash disk, where a
 * length word and a checksum show whether a file is intact. Loading changes an image only after
 * its file has passed the whole check, and reports per set whether it was read and whether its
 * file may be overwritten. Saving writes the sets its mask names without looking at that report,
 * so it is up to the caller to carry it over into the mask.
 */
#include "standins/relay_sim/parameter_store.h"

#include "binfile/dt_crc.h"
#include "standins/relay_sim/flash_disk.h"

#include <algorithm>
#include <vector>

namespace relay_sim {
namespace {

constexpr size_t frame_size = 8; // length word and checksum

fw::set_kind kind_of(uint16_t set) {
  return set == 0 ? fw::set_kind::system : fw::set_kind::protection;
}

uint32_t checksum(std::span<const uint8_t> image) {
  dt_crc32 crc;
  return crc.compute(image.data(), static_cast<int>(image.size()));
}

void put_u32(std::vector<uint8_t>& bytes, uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    bytes.push_back(static_cast<uint8_t>(value >> shift));
}

uint32_t get_u32(std::span<const uint8_t> bytes) {
  return uint32_t{bytes[0]} | uint32_t{bytes[1]} << 8 | uint32_t{bytes[2]} << 16 | uint32_t{bytes[3]} << 24;
}

} // namespace

std::string parameter_store::set_path(uint16_t set) {
  return set == 0 ? "PARAMS/PARSYS0.CRC" : "PARAMS/PARSET" + std::to_string(set) + ".CRC";
}

std::string parameter_store::damaged_path(uint16_t set) {
  std::string path = set_path(set);
  // Swaps the last three characters, so a set path has to end in a three-letter extension:
  // PARAMS/PARSET2.CRC becomes PARAMS/PARSET2.BAD.
  return path.replace(path.size() - 3, 3, "BAD");
}

namespace {

// Why the file's bytes are not the framed image of its set; empty when they are.
std::string damage_of(std::span<const uint8_t> bytes, size_t image_size) {
  // The size is checked first because the reads below index into the bytes unchecked. For an image
  // of 100 bytes the file must hold 108, with the checksum at offset 104.
  if (bytes.size() != image_size + frame_size)
    return "it holds " + std::to_string(bytes.size()) + " bytes instead of " + std::to_string(image_size + frame_size);
  if (get_u32(bytes) != image_size)
    return "its length word does not match the set";
  if (get_u32(bytes.subspan(4 + image_size)) != checksum(bytes.subspan(4, image_size)))
    return "its checksum does not match its contents";
  return {};
}

} // namespace

parameter_store::loading parameter_store::load(fw::par_sets& sets, uint16_t mask) const {
  loading result;
  for (uint16_t set = 0; set < set_count; ++set) {
    const uint16_t bit = static_cast<uint16_t>(1u << set);
    if ((mask & bit) == 0)
      continue;
    const std::span<uint8_t> image = sets.active(kind_of(set), set);
    const flash_disk::whole_file file = m_disk.read_whole(set_path(set), image.size() + frame_size);
    std::string damage;
    if (file.state == flash_disk::file_state::missing) {
      // A missing file is no damage: the image keeps what it held, and the set counts as writable
      // so that a save can create the file.
      result.writable |= bit;
      continue;
    }
    if (file.state == flash_disk::file_state::not_plain)
      damage = "it is not a plain file";
    else if (file.state == flash_disk::file_state::unreadable)
      damage = "it cannot be read";
    else if (file.state == flash_disk::file_state::too_large)
      damage = "it is larger than the set";
    else
      damage = damage_of(file.bytes, image.size());
    if (damage.empty()) {
      const std::span<const uint8_t> stored = std::span<const uint8_t>(file.bytes).subspan(4, image.size());
      std::copy(stored.begin(), stored.end(), image.begin());
      result.loaded |= bit;
      result.writable |= bit;
      continue;
    }
    damaged_file damaged{set_path(set), damage, {}};
    // When the move fails the writable bit stays clear, so a save masked with it leaves the
    // damaged file and its bytes in place.
    if (m_disk.keep_aside(set_path(set), damaged_path(set))) {
      damaged.kept_as = damaged_path(set);
      result.writable |= bit;
    }
    result.damaged.push_back(std::move(damaged));
  }
  return result;
}

bool parameter_store::save(fw::par_sets& sets, uint16_t mask) const {
  bool saved = true;
  for (uint16_t set = 0; set < set_count; ++set) {
    if ((mask & (1u << set)) == 0)
      continue;
    const std::span<const uint8_t> image = sets.active(kind_of(set), set);
    std::vector<uint8_t> file;
    file.reserve(image.size() + frame_size);
    put_u32(file, static_cast<uint32_t>(image.size()));
    file.insert(file.end(), image.begin(), image.end());
    put_u32(file, checksum(image));
    // The store stands before saved in the expression, so one failed set does not keep the later
    // ones from being written.
    saved = m_disk.store(set_path(set), file) && saved;
  }
  return saved;
}

} // namespace relay_sim
