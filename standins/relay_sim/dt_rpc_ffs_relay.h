#pragma once
// The flash-file client of the relay simulator: the flash disk of the simulated relay on
// the client's FFS identifiers, with handles of its own. With no relay on them nothing
// answers: every operation returns 1 and sets its status to 1. Only drive 0 exists.

#include "interfaces/dt_rpc_ffs.h"

#include <cstdint>
#include <memory>
#include <string>

namespace relay_sim {
class flash_disk;
}

class dt_rpc_ffs_relay final : public dt_rpc_ffs {
public:
  static constexpr int no_answer = 1;

  // A client of the flash disk in `flash_folder`, or of an identifier pair where no relay
  // answers (empty folder). Each block read or written takes block_time_ms on the bus
  // (relay_sim::spend_transfer_time).
  explicit dt_rpc_ffs_relay(const std::string& flash_folder, int64_t block_time_ms = 0);
  ~dt_rpc_ffs_relay() override;

  int get_version() override;
  int open(uint16_t drive, uint16_t mode, const char* device_path, uint16_t& status, uint16_t& handle) override;
  int read(uint16_t handle, uint32_t max_count, void* buffer, uint32_t& count, uint16_t& status) override;
  int write(uint16_t handle, uint32_t count, const void* data, uint32_t& written, uint16_t& status) override;
  int close(uint16_t handle, uint16_t& status) override;
  int find_first(uint16_t drive, const char* pattern, uint16_t& search_handle, char* name, uint16_t& status) override;
  int find_next(uint16_t search_handle, char* name, uint16_t& status) override;
  int remove(uint16_t drive, const char* device_path, uint16_t& status) override;
  int rename(uint16_t drive, const char* from_path, const char* to_path, uint16_t& status) override;
  int reserved_slot_2() override;
  int get_disk_info(uint16_t drive, dt_ffs_disk_info& info, uint16_t& status) override;

private:
  // Runs `operation` on the disk: its status goes to `status`, the result is 0; without a
  // relay the result and status are 1; another drive than 0 gives the invalid-drive status.
  template <typename Operation>
  int on_disk(uint16_t drive, uint16_t& status, Operation&& operation);

  std::unique_ptr<relay_sim::flash_disk> m_disk;
  int64_t m_block_time_ms;
};
