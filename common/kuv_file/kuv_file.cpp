/*
 * Writes and reads parameter files of one fixed layout, in which block order, lengths and file
 * size never vary. Saving builds the blocks in memory and then replaces the file at the path in
 * one call. Loading reads a bounded amount, compares size and headers with the layout table, reads
 * the blocks with their check sums, compares the keys, and only then fills the caller's image. A
 * change to the blocks must be made alike in the layout table, write_blocks and read_checked.
 */
#include "common/kuv_file/kuv_file.h"

#include "binfile/dt_block_reader.h"
#include "binfile/dt_block_writer.h"
#include "binfile/dt_file_object_memory.h"
#include "binfile/dt_file_object_pc.h"
#include "platform/core/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace kuv_file {
namespace {

constexpr std::uint32_t header_size = 10;
constexpr std::uint32_t index_size = 2;
constexpr std::uint32_t trailer_size = 4;
constexpr std::uint32_t system_length = system_count * entry_length;
constexpr std::uint32_t protection_length = protection_count * entry_length;
constexpr std::uint16_t index_flag = 4;
constexpr std::size_t title_text_size = 64;
constexpr std::size_t title_date_size = 32;

using bytes = std::vector<unsigned char>;

// Stores the low byte first whatever the byte order of the machine: 0x1234 becomes 0x34, 0x12.
void put16(unsigned char* at, std::uint16_t value) {
  at[0] = static_cast<unsigned char>(value);
  at[1] = static_cast<unsigned char>(value >> 8);
}

void put32(unsigned char* at, std::uint32_t value) {
  put16(at, static_cast<std::uint16_t>(value));
  put16(at + 2, static_cast<std::uint16_t>(value >> 16));
}

std::uint16_t get16(const unsigned char* at) { return static_cast<std::uint16_t>(at[0] | (at[1] << 8)); }

std::uint32_t get32(const unsigned char* at) { return get16(at) | (std::uint32_t(get16(at + 2)) << 16); }

// One block of the layout: its address and data length (without the index word).
struct block_slot {
  std::uint16_t type;
  std::uint16_t subtype;
  std::uint16_t index; // 0: none
  std::uint32_t length;
};

// The blocks in file order. has_layout walks this table to find each header, so write_blocks must
// write in the same order, with the protection sets numbered from 1.
constexpr block_slot layout[] = {
    {title_type, title_subtype, 0, title_length},
    {parameter_type, range_count_subtype, 0, range_count_length},
    {parameter_type, ident_subtype, 0, ident_length},
    {parameter_type, system_subtype, 0, system_length},
    {parameter_type, protection_subtype, 1, protection_length},
    {parameter_type, protection_subtype, 2, protection_length},
    {parameter_type, protection_subtype, 3, protection_length},
    {parameter_type, protection_subtype, 4, protection_length},
};

// Size of a block in the file: header, index word if there is one, data and trailer. An 18-byte
// block without index takes 10 + 18 + 4 = 32 bytes.
constexpr std::uint32_t stored_size(const block_slot& slot) {
  return header_size + (slot.index ? index_size : 0) + slot.length + trailer_size;
}

constexpr std::uint32_t layout_size() {
  std::uint32_t size = 0;
  for (const block_slot& slot : layout)
    size += stored_size(slot);
  return size;
}
// Stops the build when a length or the table changes without file_size, on which the size check
// and the read limit depend.
static_assert(layout_size() == file_size);

// The header bytes (with the index word) every block of the layout carries.
bytes expected_header(const block_slot& slot) {
  bytes header(header_size + (slot.index ? index_size : 0));
  put16(&header[0], slot.type);
  put16(&header[2], slot.subtype);
  // The length field counts the index word as data, so an indexed block states slot.length + 2,
  // while slot.length itself leaves it out.
  put32(&header[4], slot.length + (slot.index ? index_size : 0));
  put16(&header[8], slot.index ? checked | index_flag : checked);
  if (slot.index)
    put16(&header[10], slot.index);
  return header;
}

bytes title_block(std::string_view date) {
  bytes data(title_length, 0);
  std::memcpy(data.data(), title_text, sizeof title_text - 1);
  // The date starts at byte 64 and is cut to 31 bytes, so at least one zero of the cleared buffer
  // ends its field.
  std::memcpy(data.data() + title_text_size, date.data(), std::min(date.size(), title_date_size - 1));
  return data;
}

bytes ident_block(const ident& id) {
  bytes data(ident_length, 0);
  put32(&data[0], id.hardware_type);
  put32(&data[4], id.device_type);
  put16(&data[8], id.major);
  put16(&data[10], id.minor);
  put16(&data[12], id.bugfix);
  put16(&data[14], id.parameter_version_first);
  put16(&data[16], id.parameter_version_second);
  return data;
}

// Lays out each entry as parameter (2 bytes), element (2 bytes) and value (4 bytes). Keys and
// values are paired by position alone, so both arrays must be in the same order.
template <std::size_t Count>
bytes entries_block(const std::array<key, Count>& at, const std::array<std::int32_t, Count>& image) {
  bytes data(Count * entry_length);
  for (std::size_t i = 0; i < Count; ++i) {
    unsigned char* entry = &data[i * entry_length];
    put16(entry, at[i].parameter);
    put16(entry + 2, at[i].element);
    put32(entry + 4, static_cast<std::uint32_t>(image[i]));
  }
  return data;
}

// Compares keys by position, so the right keys in another order are refused too. The data must
// hold Count whole entries.
template <std::size_t Count>
bool entries_carry(const bytes& data, const std::array<key, Count>& expected) {
  for (std::size_t i = 0; i < Count; ++i)
    if (key{get16(&data[i * entry_length]), get16(&data[i * entry_length + 2])} != expected[i])
      return false;
  return true;
}

template <std::size_t Count>
void take_values(const bytes& data, std::array<std::int32_t, Count>& image) {
  for (std::size_t i = 0; i < Count; ++i)
    image[i] = static_cast<std::int32_t>(get32(&data[i * entry_length + 4]));
}

bool write_blocks(dt_block_writer& writer, const keys& at, const values& image, const ident& identification,
                  std::string_view date) {
  const std::uint16_t range_count = 1;
  unsigned char count[range_count_length];
  put16(count, range_count);
  const auto whole = [&](std::uint16_t subtype, const bytes& data) {
    return writer.write_block(parameter_type, subtype, std::uint32_t(data.size()), checked, data.data()) == 0;
  };
  // The && chain stops at the first block that fails, and the loop below then writes nothing more.
  bool written = writer.write_block(title_type, title_subtype, title_length, checked, title_block(date).data()) == 0 &&
                 writer.write_block(parameter_type, range_count_subtype, range_count_length, checked, count) == 0 &&
                 whole(ident_subtype, ident_block(identification)) &&
                 whole(system_subtype, entries_block(at.system, image.system));
  // Sets are numbered from 1 in the file, because index 0 means no index in the layout, and from 0
  // in the image. All sets carry the same keys.
  for (std::uint16_t set = 1; written && set <= protection_sets; ++set) {
    const bytes data = entries_block(at.protection, image.protection[set - 1]);
    written = writer.write_indexed_block(parameter_type, protection_subtype, set, protection_length, checked,
                                         data.data()) == 0;
  }
  return written;
}

// The whole file, when it is no longer than a file of the layout; an empty result for a
// file that cannot be read.
std::optional<bytes> read_bounded(const std::string& path) {
  dt_file_object_pc file;
  if (file.set_path(path.c_str()) != 0 || file.open_read() != 0)
    return std::nullopt;
  // One byte more than a valid file: a longer file then yields file_size + 1 bytes and fails the
  // size comparison in has_layout, without being read whole.
  bytes content(file_size + 1);
  int got = 0;
  const bool read = file.read(int(content.size()), content.data(), &got) == 0;
  file.close();
  if (!read)
    return std::nullopt;
  content.resize(std::size_t(got));
  return content;
}

bool has_layout(const bytes& content) {
  // This must come first: the comparisons below read at offsets taken from the table, which lie
  // inside the content only when its size is exactly file_size.
  if (content.size() != file_size)
    return false;
  std::size_t offset = 0;
  for (const block_slot& slot : layout) {
    const bytes header = expected_header(slot);
    if (std::memcmp(&content[offset], header.data(), header.size()) != 0)
      return false;
    // Data and trailer are skipped here; read_checked deals with them.
    offset += stored_size(slot);
  }
  return true;
}

// Reads every block of the layout through the block reader, each with its check sum.
struct file_blocks {
  bytes ident = bytes(ident_length);
  bytes system = bytes(system_length);
  std::array<bytes, protection_sets> protection;
};

// Expects content that has passed has_layout. After a failure some blocks may already be filled,
// so the caller must not use them.
bool read_checked(const bytes& content, file_blocks& blocks) {
  dt_file_object_memory file(std::string(content.begin(), content.end()));
  dt_block_reader reader;
  if (reader.attach(&file) != 0)
    return false;
  // Title and range count are read only for the checks made on the way; their contents are
  // dropped.
  bytes title(title_length);
  bytes count(range_count_length);
  bool sound = reader.read_block(title_type, title_subtype, title_length, title.data()) == 0 &&
               reader.read_block(parameter_type, range_count_subtype, range_count_length, count.data()) == 0 &&
               reader.read_block(parameter_type, ident_subtype, ident_length, blocks.ident.data()) == 0 &&
               reader.read_block(parameter_type, system_subtype, system_length, blocks.system.data()) == 0;
  for (std::uint16_t set = 1; sound && set <= protection_sets; ++set) {
    bytes& data = blocks.protection[set - 1];
    data.resize(protection_length);
    sound = reader.read_indexed_block(parameter_type, protection_subtype, set, protection_length, data.data()) == 0;
  }
  reader.detach();
  return sound;
}

} // namespace

// The names of the C locale, whatever locale the program runs in.
std::string title_date(std::time_t when) {
  static const char* const days[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
  static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                       "July",    "August",   "September", "October", "November", "December"};
  std::tm local{};
  // A time that cannot be converted, or a name index outside the tables, gives an empty string.
  if (!localtime_r(&when, &local) || local.tm_wday < 0 || local.tm_wday > 6 || local.tm_mon < 0 || local.tm_mon > 11)
    return {};
  char text[title_date_size] = {};
  // The longest names with a four-digit year, as in "Wednesday, September 30, 2026", take 29
  // characters and fit the 31 available; anything longer is cut.
  std::snprintf(text, sizeof text, "%s, %s %02d, %04d", days[local.tm_wday], months[local.tm_mon], local.tm_mday,
                local.tm_year + 1900);
  return text;
}

bool write(const std::string& path, const keys& at, const values& image, const ident& identification,
           std::string_view date) {
  dt_file_object_memory stream;
  dt_block_writer writer;
  bool written = writer.attach(&stream) == 0;
  written = written && write_blocks(writer, at, image, identification, date);
  // detach stands on the left so that it runs even when an earlier step failed, and its own
  // failure also fails the save.
  written = writer.detach() == 0 && written;
  // The path is touched only once the whole image has been built, so a failure while building
  // leaves an existing file as it was.
  const int error = written ? zov::replace_file(path, stream.bytes(), zov::missing_folders::refuse) : 0;
  // Set on every return: 0 after success or a failure while building the blocks, otherwise the
  // error of replacing the file. A caller can thus tell the two kinds of failure apart.
  errno = error;
  return written && error == 0;
}

namespace {

// The order gives each result its meaning: bad_check is reported only for a file whose size and
// headers are already right.
read_result read_sound(const std::string& path, file_blocks& blocks) {
  const std::optional<bytes> content = read_bounded(path);
  if (!content)
    return read_result::cannot_open;
  if (!has_layout(*content))
    return read_result::bad_layout;
  return read_checked(*content, blocks) ? read_result::done : read_result::bad_check;
}

} // namespace

// Judges layout and check sums only; a file with other keys still gives done here, while read
// answers other_keys.
read_result check(const std::string& path) {
  auto blocks = std::make_unique<file_blocks>();
  return read_sound(path, *blocks);
}

read_result read(const std::string& path, const keys& expected, values& image, ident& identification) {
  auto blocks = std::make_unique<file_blocks>();
  if (const read_result sound = read_sound(path, *blocks); sound != read_result::done)
    return sound;
  // All keys, those of every protection set included, are compared before the first value is
  // copied, so a refused file leaves image and identification unchanged.
  if (!entries_carry(blocks->system, expected.system))
    return read_result::other_keys;
  for (const bytes& set : blocks->protection)
    if (!entries_carry(set, expected.protection))
      return read_result::other_keys;
  take_values(blocks->system, image.system);
  for (int set = 0; set < protection_sets; ++set)
    take_values(blocks->protection[set], image.protection[set]);
  const unsigned char* id = blocks->ident.data();
  // The offsets mirror ident_block; a field moved in one must be moved in the other.
  identification = {get32(id), get32(id + 4), get16(id + 8), get16(id + 10), get16(id + 12), get16(id + 14),
                    get16(id + 16)};
  return read_result::done;
}

} // namespace kuv_file
