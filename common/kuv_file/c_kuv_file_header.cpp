/*
 * Reads the device identification and the data version from a parameter file without loading its
 * parameter values. Both public methods hand the address and exact length of one block to
 * read_exact_block, which opens the file, finds the block and copies its data to a local buffer.
 * Outputs are assigned only after that has succeeded, so a failure leaves them untouched.
 */
#include "common/kuv_file/c_kuv_file_header.h"

#include "binfile/dt_block_reader.h"
#include "binfile/dt_file_object_pc.h"
#include "common/kuv_file/kuv_file.h"

#include <array>
#include <cstddef>

namespace {

constexpr uint16_t ParameterBlockType = kuv_file::parameter_type;
constexpr uint16_t RangeCountSubtype = kuv_file::range_count_subtype;
constexpr uint16_t IdentSubtype = kuv_file::ident_subtype;
constexpr uint32_t IdentLength = kuv_file::ident_length;
constexpr uint32_t RangeCountLength = kuv_file::range_count_length;

// Joins two bytes, low byte first: 0x34, 0x12 gives 0x1234. The offset is not checked; the caller
// keeps offset + 1 inside the buffer.
uint16_t u16_at(const unsigned char* bytes, std::size_t offset) {
  return uint16_t(bytes[offset] | (bytes[offset + 1] << 8));
}

uint32_t u32_at(const unsigned char* bytes, std::size_t offset) {
  return uint32_t(u16_at(bytes, offset)) | (uint32_t(u16_at(bytes, offset + 2)) << 16);
}

// Reads the data of block (type, subtype), which must be exactly length bytes, into out;
// its trailer is not checked.
bool read_exact_block(const char* path, uint16_t type, uint16_t subtype, uint32_t length, unsigned char* out) {
  dt_file_object_pc file;
  if (file.set_path(path) != 0)
    return false;
  dt_block_reader reader;
  if (reader.attach(&file) != 0)
    return false;
  uint32_t found = 0;
  uint32_t got = 0;
  // The length is compared before reading because out has room for exactly length bytes; got then
  // catches data cut short. The result is kept in a variable so that detach also runs after a
  // failure.
  const bool read = reader.find_block(type, subtype, &found) == 0 && found == length &&
                    reader.read(length, out, &got) == 0 && got == length;
  reader.detach();
  return read;
}

} // namespace

c_kuv_file_header::c_kuv_file_header() = default;

c_kuv_file_header::~c_kuv_file_header() = default;

int c_kuv_file_header::read_device_ident(const char* path, uint32_t& device_type, dt_sw_version& version) const {
  std::array<unsigned char, IdentLength> data{};
  if (!read_exact_block(path, ParameterBlockType, IdentSubtype, IdentLength, data.data()))
    return 0;
  device_type = u32_at(data.data(), 4);
  // The file's version words start at byte 8 and include no ss, which is therefore set to 0.
  version = {0, u16_at(data.data(), 8), u16_at(data.data(), 10), u16_at(data.data(), 12)};
  return 1;
}

int c_kuv_file_header::read_range_count(const char* path, uint16_t& value) const {
  std::array<unsigned char, RangeCountLength> data{};
  if (!read_exact_block(path, ParameterBlockType, RangeCountSubtype, RangeCountLength, data.data()))
    return 0;
  value = u16_at(data.data(), 0);
  return 1;
}
