#include "plugin/core/c_para_file.h"

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_ffs.h"
#include "platform/core/atomic_file.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/service_ids.h"
#include "plugin/core/text_fill.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

namespace {

namespace text = plugin_ids::text;

constexpr uint16_t ffs_ok = 0;

std::string padded(std::string_view part, std::size_t width) {
  std::string field(part.substr(0, width));
  field.resize(width, ' ');
  return field;
}

// The record as a person reads it: "PARAMS\PARSET1.CRC".
std::string shown_name(const std::string& record) {
  const auto trimmed = [](std::string_view part) {
    const std::size_t end = part.find_last_not_of(' ');
    return std::string(end == std::string_view::npos ? std::string_view{} : part.substr(0, end + 1));
  };
  const std::string_view name(record.c_str());
  if (name.size() < 22)
    return trimmed(name);
  return trimmed(name.substr(0, 8)) + "\\" + trimmed(name.substr(11, 8)) + "." + trimmed(name.substr(19, 3));
}

bool fail(unsigned message, const std::string& name) {
  set_host_progress(100);
  zov::message_box(fill_placeholders(zov::load_string(message), {name}), "", zov::mb::Ok | zov::mb::IconError);
  return false;
}

bool call_ok(int result, uint16_t status) { return result == 0 && status == ffs_ok; }

// The whole device file, or nothing when it cannot be read within max_file_size.
std::optional<std::string> read_device_file(dt_rpc_ffs& ffs, const std::string& record, uint16_t volume,
                                            uint32_t expected_size) {
  uint16_t status = 0, handle = 0;
  if (!call_ok(ffs.open(volume, dt_rpc_ffs::mode_read, record.c_str(), status, handle), status))
    return std::nullopt;
  std::string bytes;
  std::vector<char> block(dt_rpc_ffs::max_transfer);
  bool ok = true;
  for (;;) {
    uint32_t count = 0;
    if (!call_ok(ffs.read(handle, dt_rpc_ffs::max_transfer, block.data(), count, status), status) ||
        count > dt_rpc_ffs::max_transfer || bytes.size() + count > c_para_file::max_file_size) {
      ok = false;
      break;
    }
    bytes.append(block.data(), count);
    if (expected_size > 0)
      set_host_progress(static_cast<int>(std::min<uint64_t>(99, uint64_t{bytes.size()} * 100 / expected_size)));
    if (count < dt_rpc_ffs::max_transfer)
      break;
  }
  ok = call_ok(ffs.close(handle, status), status) && ok;
  if (!ok)
    return std::nullopt;
  return bytes;
}

bool write_device_file(dt_rpc_ffs& ffs, const std::string& record, std::string_view bytes) {
  uint16_t status = 0, handle = 0;
  if (!call_ok(ffs.open(0, dt_rpc_ffs::mode_create, record.c_str(), status, handle), status))
    return false;
  bool ok = true;
  for (std::size_t at = 0; ok && at < bytes.size(); at += dt_rpc_ffs::max_transfer) {
    const auto count = static_cast<uint32_t>(std::min<std::size_t>(dt_rpc_ffs::max_transfer, bytes.size() - at));
    uint32_t written = 0;
    ok = call_ok(ffs.write(handle, count, bytes.data() + at, written, status), status) && written == count;
    set_host_progress(static_cast<int>(std::min<uint64_t>(99, uint64_t{at + count} * 100 / bytes.size())));
  }
  ok = call_ok(ffs.close(handle, status), status) && ok;
  if (!ok)
    ffs.remove(0, record.c_str(), status);
  return ok;
}

std::optional<std::string> read_pc_file(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file)
    return std::nullopt;
  std::string bytes;
  std::vector<char> block(dt_rpc_ffs::max_transfer);
  while (file.read(block.data(), static_cast<std::streamsize>(block.size())) || file.gcount() > 0) {
    bytes.append(block.data(), static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > c_para_file::max_file_size)
      return std::nullopt;
  }
  return bytes;
}

} // namespace

std::string c_para_file::parameter_set_record(std::string_view file_name) {
  std::string record = padded("PARAMS", 8) + padded("", 3) + padded(file_name, 8) + "CRC";
  record.push_back('\0');
  return record;
}

dt_rpc_ffs* c_para_file::flash_client() {
  c_exe_interface_v02* host = c_exe_interface_holder::get_interface_v02();
  return host ? host->get_rpc_ffs() : nullptr;
}

bool c_para_file::copy_device_to_pc(const std::string& name_record, const std::string& pc_path, uint16_t volume,
                                    uint32_t expected_size) {
  dt_rpc_ffs* ffs = flash_client();
  set_host_progress(0);
  const std::optional<std::string> bytes = ffs ? read_device_file(*ffs, name_record, volume, expected_size)
                                               : std::nullopt;
  if (!bytes)
    return fail(text::DeviceFileNotRead, shown_name(name_record));
  if (zov::replace_file(pc_path, *bytes) != 0)
    return fail(text::PcFileNotWritten, pc_path);
  set_host_progress(100);
  return true;
}

bool c_para_file::copy_pc_to_device(const std::string& pc_path, const std::string& name_record) {
  dt_rpc_ffs* ffs = flash_client();
  set_host_progress(0);
  const std::optional<std::string> bytes = read_pc_file(pc_path);
  if (!bytes)
    return fail(text::PcFileNotRead, pc_path);
  if (!ffs || !write_device_file(*ffs, name_record, *bytes))
    return fail(text::DeviceFileNotWritten, shown_name(name_record));
  set_host_progress(100);
  return true;
}
