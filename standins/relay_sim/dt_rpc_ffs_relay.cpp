/*
 * Puts a flash_disk behind the client interface and separates two answers: the return value tells
 * whether a relay is there, the status how its disk took the request. The disk exists only when
 * the constructor got a folder, so a null m_disk is the relay that does not answer. File
 * operations go through on_disk, which checks for the relay, then the drive, and keeps disk
 * failures from reaching the caller.
 */
#include "standins/relay_sim/dt_rpc_ffs_relay.h"

#include "platform/core/boundary_guard.h"
#include "standins/relay_sim/flash_disk.h"
#include "standins/relay_sim/transfer_time.h"

namespace {

constexpr int interface_version = 1;
constexpr uint16_t only_drive = 0;

} // namespace

dt_rpc_ffs_relay::dt_rpc_ffs_relay(const std::string& flash_folder, int64_t block_time_ms)
    : m_disk(flash_folder.empty() ? nullptr : std::make_unique<relay_sim::flash_disk>(flash_folder)),
      m_block_time_ms(block_time_ms) {}

// Defined here, where flash_disk is a complete type: the header only declares it, and unique_ptr
// needs the whole class to delete it.
dt_rpc_ffs_relay::~dt_rpc_ffs_relay() = default;

template <typename Operation>
int dt_rpc_ffs_relay::on_disk(uint16_t drive, uint16_t& status, Operation&& operation) {
  if (!m_disk) {
    status = no_answer;
    return no_answer;
  }
  // A failure of the disk is reported and answered as a denied access.
  status = zov::guard_boundary(
      "RPC_FFS_002",
      [&]() -> uint16_t { return drive == only_drive ? operation(*m_disk) : relay_sim::ffs_status::invalid_drive; },
      relay_sim::ffs_status::access_denied);
  // The call counts as answered even when the status is an error: drive 1 gives the result 0 and
  // the status invalid_drive.
  return 0;
}

int dt_rpc_ffs_relay::get_version() {
  return m_disk ? interface_version : no_answer;
}

int dt_rpc_ffs_relay::open(uint16_t drive, uint16_t mode, const char* device_path, uint16_t& status,
                           uint16_t& handle) {
  return on_disk(drive, status,
                 [&](relay_sim::flash_disk& disk) { return disk.open(mode, device_path, handle); });
}

int dt_rpc_ffs_relay::read(uint16_t handle, uint32_t max_count, void* buffer, uint32_t& count, uint16_t& status) {
  // Set before on_disk, because without a relay the operation does not run and would leave the
  // caller's old count standing.
  count = 0;
  const int result =
      on_disk(only_drive, status, [&](relay_sim::flash_disk& disk) { return disk.read(handle, max_count, buffer, count); });
  // The bus time is spent whatever the status was, since a relay that refuses a block has still
  // answered; without a relay there is no transfer to wait for.
  if (m_disk)
    relay_sim::spend_transfer_time(m_block_time_ms);
  return result;
}

int dt_rpc_ffs_relay::write(uint16_t handle, uint32_t count, const void* data, uint32_t& written,
                            uint16_t& status) {
  written = 0;
  const int result =
      on_disk(only_drive, status, [&](relay_sim::flash_disk& disk) { return disk.write(handle, count, data, written); });
  if (m_disk)
    relay_sim::spend_transfer_time(m_block_time_ms);
  return result;
}

int dt_rpc_ffs_relay::close(uint16_t handle, uint16_t& status) {
  return on_disk(only_drive, status, [&](relay_sim::flash_disk& disk) { return disk.close(handle); });
}

int dt_rpc_ffs_relay::find_first(uint16_t drive, const char* pattern, uint16_t& search_handle, char* name,
                                 uint16_t& status) {
  return on_disk(drive, status,
                 [&](relay_sim::flash_disk& disk) { return disk.find_first(pattern, search_handle, name); });
}

int dt_rpc_ffs_relay::find_next(uint16_t search_handle, char* name, uint16_t& status) {
  return on_disk(only_drive, status,
                 [&](relay_sim::flash_disk& disk) { return disk.find_next(search_handle, name); });
}

int dt_rpc_ffs_relay::remove(uint16_t drive, const char* device_path, uint16_t& status) {
  return on_disk(drive, status, [&](relay_sim::flash_disk& disk) { return disk.remove(device_path); });
}

int dt_rpc_ffs_relay::rename(uint16_t drive, const char* from_path, const char* to_path, uint16_t& status) {
  return on_disk(drive, status, [&](relay_sim::flash_disk& disk) { return disk.rename(from_path, to_path); });
}

int dt_rpc_ffs_relay::reserved_slot_2() {
  // This call has no status argument, so the status code itself is the result.
  return m_disk ? relay_sim::ffs_status::invalid_parameter : no_answer;
}

int dt_rpc_ffs_relay::get_disk_info(uint16_t drive, dt_ffs_disk_info& info, uint16_t& status) {
  return on_disk(drive, status, [&](relay_sim::flash_disk& disk) {
    // Filled only on this path: without a relay or for another drive the caller's info stays as it
    // was.
    info = disk.disk_info();
    return relay_sim::ffs_status::ok;
  });
}
