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

uint16_t parameter_store::load(fw::par_sets& sets) const {
  uint16_t loaded = 0;
  for (uint16_t set = 0; set < set_count; ++set) {
    const std::span<uint8_t> image = sets.active(kind_of(set), set);
    const auto file = m_disk.load(set_path(set), image.size() + frame_size);
    if (!file || file->size() != image.size() + frame_size)
      continue;
    const std::span<const uint8_t> bytes(*file);
    const std::span<const uint8_t> stored = bytes.subspan(4, image.size());
    if (get_u32(bytes) != image.size() || get_u32(bytes.subspan(4 + image.size())) != checksum(stored))
      continue;
    std::copy(stored.begin(), stored.end(), image.begin());
    loaded |= static_cast<uint16_t>(1u << set);
  }
  return loaded;
}

bool parameter_store::save(fw::par_sets& sets) const {
  bool saved = true;
  for (uint16_t set = 0; set < set_count; ++set) {
    const std::span<const uint8_t> image = sets.active(kind_of(set), set);
    std::vector<uint8_t> file;
    file.reserve(image.size() + frame_size);
    put_u32(file, static_cast<uint32_t>(image.size()));
    file.insert(file.end(), image.begin(), image.end());
    put_u32(file, checksum(image));
    saved = m_disk.store(set_path(set), file) && saved;
  }
  return saved;
}

} // namespace relay_sim
