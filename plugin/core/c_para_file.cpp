/*
 * Copies files between the PC and the relay's flash disk through the dt_rpc_ffs client that the
 * host hands out. Device files are addressed by records, fixed-width names that the record
 * functions build. Plain copies move bytes unchanged and show their own errors, while the set
 * copies put a header before the bytes on the PC and check and remove it on the way back,
 * returning an error text that is empty on success. Device files are written through
 * write_device_file, which tries a temporary file and a rename first. Files are held whole in
 * memory.
 */
#include "plugin/core/c_para_file.h"

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_ffs.h"
#include "platform/core/atomic_file.h"
#include "platform/core/regular_file.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_fct_file.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/transfer_pump.h"
#include "platform/text/text_fill.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <optional>
#include <unistd.h>

namespace {

namespace text = plugin_ids::text;

constexpr uint16_t ffs_ok = 0;
// A record is a chain of such components, each an 8-character name and a 3-character extension
// padded with blanks and written without a dot.
constexpr std::size_t component_length = 11;
constexpr std::size_t type_text_offset = 32;
constexpr std::size_t version_offset = 64;

std::string padded(std::string_view part, std::size_t width) {
  std::string field(part.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// The record as a person reads it: "PARAMS\PARSET1.CRC", "FEEDER1.SL".
std::string shown_name(const std::string& record) {
  const std::string_view name(record.c_str());
  std::string shown;
  // PARAMS with five blanks followed by PARSET1, a blank and CRC is 22 characters, so two rounds
  // give PARAMS\PARSET1.CRC. A name shorter than one component gives no round and is shown as it
  // is, less its trailing blanks.
  for (std::size_t at = 0; at + component_length <= name.size(); at += component_length) {
    const std::string extension = c_para_file::without_padding(name.substr(at + 8, 3));
    shown += (shown.empty() ? "" : "\\") + c_para_file::without_padding(name.substr(at, 8)) +
             (extension.empty() ? "" : "." + extension);
  }
  return shown.empty() ? c_para_file::without_padding(name) : shown;
}

std::string message(unsigned id, const std::string& value = {}) {
  return zov::fill_placeholders(zov::load_string(id), {value});
}

bool tell(const std::string& shown) {
  set_host_progress(100);
  zov::message_box(shown, "", zov::mb::Ok | zov::mb::IconError);
  return false;
}

bool call_ok(int result, uint16_t status) { return result == 0 && status == ffs_ok; }

// The flash-file client, or the text that says why there is none.
dt_rpc_ffs* client_or_text(std::string& why) {
  c_exe_interface_v02* host = c_exe_interface_holder::get_interface_v02();
  dt_rpc_ffs* ffs = host ? host->get_rpc_ffs() : nullptr;
  if (!ffs)
    why = zov::load_string(host ? text::SetFileInternalError : text::SetFileInterfaceTooOld);
  return ffs;
}

void show_progress(uint64_t done, uint64_t total) {
  // The cap of 99 leaves 100 to the caller, which sets it when the whole transfer is done; 50 of
  // 200 bytes give 25. A total of 0 shows nothing, which also avoids the division.
  if (total > 0)
    set_host_progress(static_cast<int>(std::min<uint64_t>(99, done * 100 / total)));
}

// The whole device file, or nothing when it cannot be read within max_file_size.
std::optional<std::string> read_device_file(dt_rpc_ffs& ffs, const std::string& record, uint16_t volume,
                                            uint32_t expected_size) {
  uint16_t status = 0, handle = 0;
  if (!call_ok(ffs.open(volume, dt_rpc_ffs::mode_read, record.c_str(), status, handle), status))
    return std::nullopt;
  std::string bytes;
  std::vector<char> block(dt_rpc_ffs::max_transfer);
  bool ok = true;
  // A block shorter than max_transfer marks the end, so a file of exactly two full blocks takes a
  // third read that returns 0 bytes.
  for (;;) {
    uint32_t count = 0;
    // The count is checked before the append, which would otherwise read beyond block if the
    // device reported more than was asked for.
    if (!call_ok(ffs.read(handle, dt_rpc_ffs::max_transfer, block.data(), count, status), status) ||
        count > dt_rpc_ffs::max_transfer || bytes.size() + count > c_para_file::max_file_size) {
      ok = false;
      break;
    }
    bytes.append(block.data(), count);
    show_progress(bytes.size(), expected_size);
    pump_between_blocks();
    if (count < dt_rpc_ffs::max_transfer)
      break;
  }
  // The close stands first in the condition so that the handle is released even after a failed
  // read.
  ok = call_ok(ffs.close(handle, status), status) && ok;
  if (!ok)
    return std::nullopt;
  return bytes;
}

// Writes bytes through a handle into the file record names; an incomplete file is removed.
bool write_through_handle(dt_rpc_ffs& ffs, const std::string& record, std::string_view bytes) {
  uint16_t status = 0, handle = 0;
  if (!call_ok(ffs.open(0, dt_rpc_ffs::mode_create, record.c_str(), status, handle), status))
    return false;
  bool ok = true;
  // Empty bytes skip the loop and leave an empty file. A write that takes fewer bytes than offered
  // is a failure, not a reason to continue with the rest.
  for (std::size_t at = 0; ok && at < bytes.size(); at += dt_rpc_ffs::max_transfer) {
    const auto count = static_cast<uint32_t>(std::min<std::size_t>(dt_rpc_ffs::max_transfer, bytes.size() - at));
    uint32_t written = 0;
    ok = call_ok(ffs.write(handle, count, bytes.data() + at, written, status), status) && written == count;
    show_progress(at + count, bytes.size());
    pump_between_blocks();
  }
  ok = call_ok(ffs.close(handle, status), status) && ok;
  if (!ok)
    ffs.remove(0, record.c_str(), status);
  return ok;
}

// The record of the temporary file beside record: the last component with the extension TMP.
std::string temporary_record(const std::string& record) {
  std::string temporary(record.c_str());
  // A record that is not made of whole components comes back unchanged, which tells
  // write_device_file that there is no temporary name and that it has to write directly.
  if (temporary.size() < component_length || temporary.size() % component_length != 0)
    return record;
  temporary.replace(temporary.size() - 3, 3, "TMP");
  temporary.push_back('\0');
  return temporary;
}

// False when the device reports less free room than bytes need (also for the temporary copy).
bool room_for(dt_rpc_ffs& ffs, std::size_t bytes) {
  dt_ffs_disk_info info{};
  uint16_t status = 0;
  if (!call_ok(ffs.get_disk_info(0, info, status), status) || info.bytes_per_sector <= 0 ||
      info.sectors_per_cluster <= 0)
    return true; // the device does not say; the write will tell
  const int64_t cluster = int64_t{info.bytes_per_sector} * info.sectors_per_cluster;
  // Rounded up to whole clusters: 2049 bytes on clusters of 2048 need two. The 64-bit arithmetic
  // keeps the products of large disks from overflowing.
  return int64_t{info.free_clusters} >= (static_cast<int64_t>(bytes) + cluster - 1) / cluster;
}

// What is not a regular file (a FIFO, a device) is refused without waiting on it.
std::optional<std::string> read_pc_file(const std::string& path) {
  zov::file_bytes file = zov::read_regular_file(path, c_para_file::max_file_size + c_para_file::header_size);
  if (file.error != 0)
    return std::nullopt;
  return std::move(file.bytes);
}

// Whether a PC file can be read; what is not a regular file is not waited on.
bool pc_file_readable(const std::string& path) {
  const int descriptor = zov::open_regular_file(path);
  if (descriptor >= 0)
    ::close(descriptor);
  return descriptor >= 0;
}

bool ends_with_crc(const std::string& path, std::size_t min_length) {
  if (path.size() < min_length || path.size() < 4)
    return false;
  std::string end = path.substr(path.size() - 4);
  std::transform(end.begin(), end.end(), end.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return end == ".crc";
}

uint16_t word_at(std::string_view bytes, std::size_t at) {
  // Low byte first, so 01 02 gives 0x0201. The casts keep a negative char from filling the high
  // bits; the caller makes sure that both bytes exist.
  return uint16_t(uint8_t(bytes[at]) | (uint8_t(bytes[at + 1]) << 8));
}

void put_word(char* at, uint16_t value) {
  at[0] = char(value & 0xFF);
  at[1] = char(value >> 8);
}

// A zero-terminated text field of the header (at most 32 bytes).
std::string_view header_text(std::string_view bytes, std::size_t at) {
  // substr throws when at lies beyond the data, so the caller tests for a complete header first. A
  // field without a zero is taken at its full width.
  const std::string_view field = bytes.substr(at, 32);
  return field.substr(0, std::min(field.find('\0'), field.size()));
}

} // namespace

std::string c_para_file::parameter_set_record(std::string_view file_name) {
  // Two components and a zero that counts as part of the string, 23 characters in all. Comparing
  // it with a name that lacks the zero fails unless c_str() is used.
  std::string record = padded("PARAMS", 8) + padded("", 3) + padded(file_name, 8) + "CRC";
  record.push_back('\0');
  return record;
}

std::string c_para_file::set_record(int set) {
  return parameter_set_record((set == system_set ? "PARSYS" : "PARSET") + std::to_string(set));
}

// Only trailing blanks go; a part made of blanks alone becomes empty, which shown_name uses to
// leave out the dot.
std::string c_para_file::without_padding(std::string_view part) {
  const std::size_t end = part.find_last_not_of(' ');
  return std::string(end == std::string_view::npos ? std::string_view{} : part.substr(0, end + 1));
}

std::string c_para_file::root_record(std::string_view name, std::string_view extension) {
  std::string record = padded(name, 8) + padded(extension, 3);
  record.push_back('\0');
  return record;
}

dt_rpc_ffs* c_para_file::flash_client() {
  c_exe_interface_v02* host = c_exe_interface_holder::get_interface_v02();
  return host ? host->get_rpc_ffs() : nullptr;
}

// The device file is read completely before replace_file runs, so a failed read leaves an existing
// PC file as it was. A missing client is told like a failed read.
bool c_para_file::copy_device_to_pc(const std::string& name_record, const std::string& pc_path, uint16_t volume,
                                    uint32_t expected_size) {
  dt_rpc_ffs* ffs = flash_client();
  set_host_progress(0);
  const std::optional<std::string> bytes = ffs ? read_device_file(*ffs, name_record, volume, expected_size)
                                               : std::nullopt;
  if (!bytes)
    return tell(message(text::DeviceFileNotRead, shown_name(name_record)));
  if (const int error = zov::replace_file(pc_path, *bytes))
    return tell(zov::with_reason(message(text::PcFileNotWritten, pc_path), error));
  set_host_progress(100);
  return true;
}

bool c_para_file::copy_pc_to_device(const std::string& pc_path, const std::string& name_record) {
  set_host_progress(0);
  const std::optional<std::string> bytes = read_pc_file(pc_path);
  if (!bytes || bytes->size() > max_file_size)
    return tell(message(text::PcFileNotRead, pc_path));
  const std::string failure = write_device_file(name_record, *bytes);
  if (!failure.empty())
    return tell(failure);
  set_host_progress(100);
  return true;
}

// The failure is returned, not shown, which lets load_set_copies put files back first. The bytes
// go into a temporary file and a rename puts them in place, so the old file stays untouched up to
// that point.
std::string c_para_file::write_device_file(const std::string& name_record, std::string_view bytes) {
  std::string failure;
  dt_rpc_ffs* ffs = client_or_text(failure);
  if (!ffs)
    return failure;
  const std::string shown = shown_name(name_record);
  if (!room_for(*ffs, bytes.size()))
    return message(text::DeviceDiskFull, shown);
  const std::string temporary = temporary_record(name_record);
  uint16_t status = 0;
  if (temporary != name_record) {
    if (!write_through_handle(*ffs, temporary, bytes))
      return message(text::DeviceFileNotWritten, shown);
    if (call_ok(ffs->rename(0, temporary.c_str(), name_record.c_str(), status), status))
      return {};
    ffs->remove(0, temporary.c_str(), status);
    // Agreeing means writing straight into the target, and write_through_handle removes that file
    // when the write breaks off; hence the warning and No as the preselected answer.
    if (zov::message_box(message(text::ReplaceInOneStepImpossible, shown), "",
                         zov::mb::YesNo | zov::mb::IconWarning | zov::mb::DefButton2) != zov::IdYes)
      return message(text::DeviceFileNotWritten, shown);
  }
  return write_through_handle(*ffs, name_record, bytes) ? std::string() : message(text::DeviceFileNotWritten, shown);
}

// Device type 2 gives KUV 1 F3 PAR1 for a protection set and KUV 1 F3 PARO for the system set;
// type 5 has one text for both. check_set_copy_bytes compares the text exactly, so changing one
// here makes files already saved be refused.
std::string c_para_file::header_type_text(int32_t device_type, int kind) {
  static constexpr const char* models[] = {"F1", "F3", "F5", "DL"};
  const char* set_part = kind == system_set ? " PARO" : " PAR1";
  if (device_type >= 1 && device_type <= 4)
    return std::string("KUV 1 ") + models[device_type - 1] + set_part;
  if (device_type == 5)
    return "KUV 1 DS";
  if (device_type == 6)
    return std::string("KUV 1 T") + set_part;
  return std::string(unknown_type_text);
}

std::array<char, c_para_file::header_size> c_para_file::make_header(int32_t device_type, int kind,
                                                                    const dt_sw_version& version) {
  std::array<char, header_size> header{};
  std::memcpy(header.data(), header_name.data(), header_name.size());
  const std::string type_text = header_type_text(device_type, kind);
  std::memcpy(header.data() + type_text_offset, type_text.data(), std::min<std::size_t>(type_text.size(), 31));
  char* words = header.data() + version_offset;
  put_word(words, version.ss);
  put_word(words + 2, version.major);
  put_word(words + 4, version.minor);
  put_word(words + 6, version.bugfix);
  put_word(words + 8, 0xFFFF);
  return header;
}

bool c_para_file::is_version_compatible(const dt_sw_version& file, const dt_sw_version& device) {
  if (file.ss == device.ss && file.major == device.major && file.minor == device.minor &&
      file.bugfix == device.bugfix)
    return true;
  if (file.ss != 0 || file.major != 0 || file.minor != 0 || device.ss != 0 || device.major != 0 ||
      device.minor != 0)
    return false;
  // Reached only when ss, major and minor are 0 on both sides. Bugfix 0, 1 and 5 fit one another,
  // as do 8 to 11: 9 with 11 passes, 5 with 8 does not, and 6 fits only itself through the
  // equality test above.
  const auto group = [](uint16_t bugfix) {
    if (bugfix == 0 || bugfix == 1 || bugfix == 5)
      return 1;
    return bugfix >= 8 && bugfix <= 11 ? 2 : 0;
  };
  return group(file.bugfix) != 0 && group(file.bugfix) == group(device.bugfix);
}

std::vector<c_para_file::set_copy> c_para_file::all_set_copies(const std::string& pc_path, bool choose_any) {
  if (!ends_with_crc(pc_path, choose_any ? 6 : 5))
    return {};
  std::string base = pc_path.substr(0, pc_path.size() - 4);
  const std::string extension = pc_path.substr(pc_path.size() - 4);
  // With choose_any the path may name one of the five copies: sets_3.crc is cut back to sets and
  // then gives sets_0.crc to sets_4.crc. Without it the same path gives sets_3_0.crc and so on.
  if (choose_any && base.size() >= 2 && base[base.size() - 2] == '_' && base.back() >= '0' && base.back() <= '4')
    base.resize(base.size() - 2);
  std::vector<set_copy> copies;
  // Sets 1 to 4 carry all_sets as their kind, which here just means not the system set when the
  // header text is chosen.
  for (int set = 0; set <= 4; ++set)
    copies.push_back({set_record(set), base + "_" + std::to_string(set) + extension, set == 0 ? system_set : all_sets});
  return copies;
}

std::string c_para_file::copy_sets_to_pc(const std::string& name_record, const std::string& pc_path, int kind) {
  const c_exe_wait_cursor wait;
  if (kind < system_set || kind > all_sets)
    return zov::load_string(text::SetFileInternalError);
  if (kind != all_sets)
    return save_set_copies({{name_record, pc_path, kind}});
  const std::vector<set_copy> copies = all_set_copies(pc_path, false);
  return copies.empty() ? zov::load_string(text::WrongFileName) : save_set_copies(copies);
}

std::string c_para_file::save_set_copies(const std::vector<set_copy>& copies) {
  int32_t device_type = 0;
  dt_sw_version version;
  if (!c_fct_file().get_device_ident(device_type, version))
    return zov::load_string(text::DeviceReadError);
  if (header_type_text(device_type, system_set) == unknown_type_text)
    return zov::load_string(text::DeviceTypeUnknown);
  std::string failure;
  dt_rpc_ffs* ffs = client_or_text(failure);
  if (!ffs)
    return failure;
  // Every set is read before the first PC file is written, so a failed read changes no file.
  std::vector<std::string> contents;
  for (const set_copy& copy : copies) {
    const std::optional<std::string> bytes = read_device_file(*ffs, copy.record, 0, 0);
    if (!bytes)
      return message(text::DeviceFileNotRead, shown_name(copy.record));
    const auto header = make_header(device_type, copy.kind, version);
    contents.push_back(std::string(header.data(), header.size()) + *bytes);
  }
  // The copies belong together: a kill while they are written leaves the old ones, or the
  // first one missing so that loading them all refuses, never old sets beside new ones.
  std::vector<zov::file_in_group> group;
  for (std::size_t i = 0; i < copies.size(); ++i)
    group.push_back({copies[i].pc_path, contents[i]});
  if (const int error = zov::replace_file_group(group))
    return zov::with_reason(message(text::PcFileNotWritten, copies.front().pc_path), error);
  return {};
}

std::string c_para_file::copy_sets_to_device(const std::string& name_record, const std::string& pc_path, int kind) {
  const c_exe_wait_cursor wait;
  if (kind < system_set || kind > all_sets)
    return zov::load_string(text::SetFileInternalError);
  if (kind != all_sets)
    return load_set_copies({{name_record, pc_path, kind}});
  const std::vector<set_copy> copies = all_set_copies(pc_path, true);
  if (copies.empty())
    return zov::load_string(text::WrongFileName);
  // Looking for all five files first lets the message name the missing one; check_set_copy would
  // only say that a file name is wrong.
  for (const set_copy& copy : copies)
    if (!pc_file_readable(copy.pc_path))
      return message(text::FileMissing, copy.pc_path);
  return load_set_copies(copies);
}

std::string c_para_file::check_set_copy(const set_copy& copy, int32_t device_type, const dt_sw_version& version,
                                        std::string& contents) const {
  const std::optional<std::string> bytes = read_pc_file(copy.pc_path);
  if (!bytes)
    return zov::load_string(text::WrongFileName);
  return check_set_copy_bytes(*bytes, copy.kind, device_type, version, contents);
}

std::string c_para_file::check_set_copy_bytes(std::string_view bytes, int kind, int32_t device_type,
                                              const dt_sw_version& version, std::string& contents) {
  // The length test has to come first, as header_text and word_at rely on a complete header.
  // contents is set only when each check has passed.
  if (bytes.size() < header_size || header_text(bytes, 0) != header_name)
    return zov::load_string(text::WrongFile);
  const std::string wanted_type = header_type_text(device_type, kind);
  if (wanted_type == unknown_type_text)
    return zov::load_string(text::DeviceTypeUnknown);
  if (header_text(bytes, type_text_offset) != wanted_type)
    return zov::load_string(text::WrongTypeOrSet);
  const dt_sw_version file_version{word_at(bytes, version_offset), word_at(bytes, version_offset + 2),
                                   word_at(bytes, version_offset + 4), word_at(bytes, version_offset + 6)};
  if (!is_version_compatible(file_version, version))
    return zov::load_string(text::WrongSoftwareVersion);
  contents = bytes.substr(header_size);
  return {};
}

std::string c_para_file::load_set_copies(const std::vector<set_copy>& copies) {
  std::string failure;
  if (!client_or_text(failure))
    return failure;
  int32_t device_type = 0;
  dt_sw_version version;
  const bool identified = c_fct_file().get_device_ident(device_type, version) != 0;
  // Every copy is checked before the first set file is written.
  std::vector<std::string> contents(copies.size());
  for (std::size_t i = 0; i < copies.size(); ++i) {
    // A device that did not identify itself is reported only when the file can be read; otherwise
    // check_set_copy refuses the file first, so the user learns of that problem.
    if (!identified && pc_file_readable(copies[i].pc_path))
      return zov::load_string(text::DeviceReadError);
    failure = check_set_copy(copies[i], device_type, version, contents[i]);
    if (!failure.empty())
      return failure;
  }
  // Several sets go in together or not at all: the files they replace are read first and
  // put back when a later one cannot be written.
  std::vector<std::string> previous;
  if (copies.size() > 1) {
    dt_rpc_ffs* ffs = flash_client();
    for (const set_copy& copy : copies) {
      const std::optional<std::string> bytes = read_device_file(*ffs, copy.record, 0, 0);
      if (!bytes)
        return message(text::DeviceFileNotRead, shown_name(copy.record));
      previous.push_back(*bytes);
    }
  }
  set_host_progress(0);
  // If index 3 fails, 0, 1 and 2 are written again from previous, and the failure text ends the
  // outer loop. With one copy the inner loop never runs, so the empty previous is not indexed.
  for (std::size_t i = 0; i < copies.size() && failure.empty(); ++i) {
    failure = write_device_file(copies[i].record, contents[i]);
    for (std::size_t j = 0; !failure.empty() && j < i; ++j)
      write_device_file(copies[j].record, previous[j]);
  }
  set_host_progress(100);
  return failure;
}

bool c_para_file::list_panel_pictures(std::vector<std::string>& names) {
  names.clear();
  std::string failure;
  dt_rpc_ffs* ffs = client_or_text(failure);
  if (!ffs)
    return tell(failure);
  const char every_entry[component_length] = {};
  char name[dt_rpc_ffs::name_buffer_size] = {};
  uint16_t status = 0, search = 0;
  int result = ffs->find_first(0, every_entry, search, name, status);
  const bool searching = result == 0;
  while (call_ok(result, status)) {
    // strnlen stays within the buffer when a name fills it without a zero. Only the first two
    // characters of the extension are compared, so the third may be anything.
    const std::string_view entry(name, strnlen(name, sizeof name));
    if (entry.size() >= component_length && entry.substr(8, 2) == "SL")
      names.emplace_back(entry.substr(0, component_length));
    result = ffs->find_next(search, name, status);
  }
  // A find_first that returned 0 may hold a search even when its status ends the loop at once, so
  // the close depends on the result alone.
  if (searching)
    ffs->close(search, status);
  return true;
}

bool c_para_file::delete_panel_pictures(std::string_view keep) {
  // The list is complete and its search closed before the first removal, so the directory does not
  // change under a running search. keep has to be exactly 11 characters without a closing zero to
  // match an entry.
  std::vector<std::string> entries;
  if (!list_panel_pictures(entries))
    return false;
  dt_rpc_ffs* ffs = flash_client();
  for (const std::string& entry : entries) {
    uint16_t status = 0;
    if (entry != keep)
      ffs->remove(0, entry.c_str(), status);
  }
  return true;
}
