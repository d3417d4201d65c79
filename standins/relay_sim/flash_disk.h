#pragma once
// The relay's flash disk, kept in a folder: open files and directory searches by 16-bit
// handle, whole-file access for the relay itself, and the disk's size. Each flash-file
// client has its own flash_disk (its own handles) on the relay's folder.
//
// A file written through a handle appears under its name only when the handle is closed
// (it is written to a hidden file first and renamed), so a reader never sees half a file
// and a client that goes away in the middle of a write leaves the old file as it was.

#include "interfaces/dt_rpc_ffs.h"
#include "platform/core/atomic_file.h"

#include <cstdint>
#include <cstdio>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace relay_sim {

// Status words of the flash-file operations (0 is success).
namespace ffs_status {
inline constexpr uint16_t ok = 0;
inline constexpr uint16_t file_not_found = 2;
inline constexpr uint16_t path_not_found = 3;
inline constexpr uint16_t too_many_open_files = 4;
inline constexpr uint16_t access_denied = 5;
inline constexpr uint16_t invalid_handle = 6;
inline constexpr uint16_t invalid_access = 12;
inline constexpr uint16_t invalid_drive = 15;
inline constexpr uint16_t no_more_files = 18;
inline constexpr uint16_t write_fault = 29;
inline constexpr uint16_t disk_full = 39;
inline constexpr uint16_t invalid_parameter = 87;
inline constexpr uint16_t invalid_name = 123;
} // namespace ffs_status

class flash_disk {
public:
  static constexpr int32_t bytes_per_sector = 512;
  static constexpr int32_t sectors_per_cluster = 4;
  static constexpr int32_t total_clusters = 2048; // 4 MiB
  static constexpr size_t max_open = 8;
  static constexpr uint32_t max_write = 64 * 1024; // the most bytes one write takes

  // The disk in `root`; the root and its folder PARAMS are made when missing.
  explicit flash_disk(std::string root);
  ~flash_disk();
  flash_disk(const flash_disk&) = delete;
  flash_disk& operator=(const flash_disk&) = delete;

  const std::string& root() const { return m_root; }

  // --- the flash-file operations; each answers a status ---
  uint16_t open(uint16_t mode, const char* device_path, uint16_t& handle);
  uint16_t read(uint16_t handle, uint32_t max_count, void* buffer, uint32_t& count);
  uint16_t write(uint16_t handle, uint32_t count, const void* data, uint32_t& written);
  uint16_t close(uint16_t handle);
  // The entry goes to name (name_buffer_size bytes: 11 characters, then zeros).
  uint16_t find_first(const char* pattern, uint16_t& handle, char* name);
  uint16_t find_next(uint16_t handle, char* name);
  uint16_t remove(const char* device_path);
  // Renames a plain file within its folder, replacing a plain file of the new name in one step.
  uint16_t rename(const char* from_path, const char* to_path);
  dt_ffs_disk_info disk_info() const;

  // --- the disk filling up, for trying what a full disk does ---
  // Takes all free space but clusters_left (a hidden file that no device name reaches).
  void fill_up(int32_t clusters_left = 0);
  // Gives the space taken by fill_up back.
  void unfill();

  // --- whole files, by host path below the root ("PARAMS/PARSYS0.CRC") ---
  enum class file_state { read, missing, not_plain, unreadable, too_large };
  struct whole_file {
    file_state state = file_state::missing;
    std::vector<uint8_t> bytes; // when read
  };
  // What tells one version of a file from another: a file is replaced by renaming a new one
  // over it, which gives it another inode, and a change in place gives it another time.
  struct file_stamp {
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified_ns = 0;
    bool operator==(const file_stamp&) const = default;
  };
  // The stamp of what stands at path; nothing when nothing does.
  std::optional<file_stamp> stamp(const std::string& path) const;
  // The file's bytes when it is a plain file of at most max_size bytes; else why not.
  whole_file read_whole(const std::string& path, size_t max_size) const;
  // The file's bytes; nothing when it is missing, not a plain file or larger than max_size.
  std::optional<std::vector<uint8_t>> load(const std::string& path, size_t max_size) const;
  // Moves what stands at path (a damaged file, or a folder in a file's place) to copy,
  // replacing a plain file there; false when it cannot be moved.
  bool keep_aside(const std::string& path, const std::string& copy) const;
  // Replaces the file in one step; false when it cannot be written.
  bool store(const std::string& path, std::span<const uint8_t> bytes) const;

private:
  enum class use { reading, writing, searching };
  struct open_entry {
    use kind = use::reading;
    std::FILE* file = nullptr;         // reading
    zov::file_replacement written;     // writing: the hidden file, put in its place on close
    std::vector<std::string> entries;  // searching: the matching entries
    size_t next = 0;                   // searching: the entry find_next gives
  };

  // The host path of a device path whose folders all exist as real folders (a link to
  // elsewhere is not followed); else the status that refuses it.
  uint16_t resolve(const char* device_path, std::string& full_path) const;
  uint16_t open_reading(const std::string& path, open_entry& entry) const;
  uint16_t open_writing(const std::string& path, open_entry& entry) const;
  std::optional<uint16_t> free_handle() const;
  open_entry* find(uint16_t handle, use kind);
  int64_t used_clusters() const;
  static void drop(open_entry& entry);

  std::string filler_path() const { return m_root + "/.filled"; }

  std::string m_root;
  std::map<uint16_t, open_entry> m_open;
  uint16_t m_last_handle = 0;
};

} // namespace relay_sim
