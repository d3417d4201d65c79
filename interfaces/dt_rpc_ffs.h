#pragma once
// The flash-file client: access to the relay's flash file system. The online
// communication library "RPC_FFS_002" creates it with GetRpcFFSClient and releases it
// with RemoveRpcFFSClient; callers only borrow it. Offline there is no such client.
//
// Every operation returns 0 when the call went through; its out-word status must also be
// 0 for success. Handles and drive numbers are 16-bit; the drive is always 0 here.
// Device paths are 11-character names (8 name and 3 extension characters, upper case,
// blank-padded), each folder level one such component.

#include <cstdint>

struct dt_ffs_disk_info {
  int32_t bytes_per_sector;
  int32_t sectors_per_cluster;
  int32_t total_clusters;
  int32_t free_clusters;
};
static_assert(sizeof(dt_ffs_disk_info) == 16);

class dt_rpc_ffs {
public:
  enum : uint16_t { mode_read = 0, mode_create = 3 };
  static constexpr uint32_t max_transfer = 8192; // the most bytes one read moves
  static constexpr int name_buffer_size = 32;    // find_first/find_next name buffers

  /// The interface version of this client.
  virtual int get_version() = 0;
  virtual ~dt_rpc_ffs() = default;

  /// Opens a file: mode 0 reads, mode 3 creates it or empties it for writing.
  virtual int open(uint16_t drive, uint16_t mode, const char* device_path, uint16_t& status,
                   uint16_t& handle) = 0;
  /// Reads at most max_count bytes; a count below max_count means the end of the file.
  virtual int read(uint16_t handle, uint32_t max_count, void* buffer, uint32_t& count,
                   uint16_t& status) = 0;
  /// Writes count bytes (0 is accepted).
  virtual int write(uint16_t handle, uint32_t count, const void* data, uint32_t& written,
                    uint16_t& status) = 0;
  /// Completes the file, or ends a directory search.
  virtual int close(uint16_t handle, uint16_t& status) = 0;
  /// Starts a search of the root folder; pattern is 11 bytes (blank name and extension:
  /// every entry); the first entry's 11-character name goes to name (32 bytes).
  virtual int find_first(uint16_t drive, const char* pattern, uint16_t& search_handle, char* name,
                         uint16_t& status) = 0;
  /// The next entry of a search; a non-zero result or status ends it.
  virtual int find_next(uint16_t search_handle, char* name, uint16_t& status) = 0;
  /// Deletes a file.
  virtual int remove(uint16_t drive, const char* device_path, uint16_t& status) = 0;
  /// Renames a file in its folder, replacing a file of the new name in one step, so that
  /// the old contents stay whole until the new ones are in place. A device that cannot do
  /// this answers a non-zero result or status and changes nothing.
  virtual int rename(uint16_t drive, const char* from_path, const char* to_path, uint16_t& status) = 0;
  /// Not used by this system.
  virtual int reserved_slot_2() = 0;
  /// The four numbers of the drive's size and free space.
  virtual int get_disk_info(uint16_t drive, dt_ffs_disk_info& info, uint16_t& status) = 0;
};

// The exports of the flash-file library, by the names the system resolves.
using GetRpcFFSClient_fn = dt_rpc_ffs* (*)(const char* application, const char* service,
                                          uint16_t transmit_id, uint16_t receive_id);
using RemoveRpcFFSClient_fn = void (*)(dt_rpc_ffs* client);
using CleanFFSUpForExit_fn = void (*)();
inline constexpr char GetRpcFFSClient_export[] = "?GetRpcFFSClient@@YAPAVdt_rpc_ffs@@PBD0GG@Z";
inline constexpr char RemoveRpcFFSClient_export[] = "?RemoveRpcFFSClient@@YAXPAVdt_rpc_ffs@@@Z";
inline constexpr char CleanFFSUpForExit_export[] = "?CleanFFSUpForExit@@YAXXZ";
