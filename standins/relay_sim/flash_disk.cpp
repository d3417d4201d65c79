/*
 * Serves flash-file requests from a host folder: a device path is turned into a host path, checked
 * with lstat, and then opened, removed or renamed. Opens and searches share one handle table,
 * m_open, whose entries carry a kind, so a handle works only with the operations of its kind until
 * close takes it out. Space is not tracked in a counter but measured from the folder on each
 * request, which is why a sparse filler file is enough to make the disk full. The whole-file
 * functions at the end bypass handles, device names and the space check, and take host paths below
 * the root.
 */
#include "standins/relay_sim/flash_disk.h"

#include "offline/client/client_output.h"
#include "platform/core/atomic_file.h"
#include "platform/core/regular_file.h"
#include "standins/relay_sim/flash_names.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace relay_sim {
namespace {

constexpr int64_t cluster_size = int64_t{flash_disk::bytes_per_sector} * flash_disk::sectors_per_cluster;

// Rounds up to whole clusters of 2048 bytes: 0 bytes take 0 clusters, 1 and 2048 take 1, 2049 take
// 2.
int64_t clusters_for(int64_t bytes) {
  return (bytes + cluster_size - 1) / cluster_size;
}

// Uses lstat, so a link to a folder does not count as a folder; resolve relies on this to stay
// below the root.
bool is_folder(const std::string& path) {
  struct stat info {};
  return lstat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

void put_entry(char* name, std::string_view entry) {
  offline_output::copy_text(name, dt_rpc_ffs::name_buffer_size, entry);
}

} // namespace

flash_disk::flash_disk(std::string root) : m_root(std::move(root)) {
  std::error_code ignored;
  std::filesystem::create_directories(m_root + "/PARAMS", ignored);
}

flash_disk::~flash_disk() {
  // Files still being written are discarded, not put in place, so the old file of that name stays.
  for (auto& [handle, entry] : m_open)
    drop(entry);
}

// open_entry has no destructor that closes its stream, so a reading entry must pass through here
// or through close. Clearing the pointer keeps a second drop from closing the stream twice.
void flash_disk::drop(open_entry& entry) {
  if (entry.file)
    std::fclose(entry.file);
  entry.written.discard();
  entry.file = nullptr;
}

// Counts on from the last handle given out, so a handle just closed is not reused at once. After
// 65535 the counter wraps to 0, which is skipped, and goes on with 1. The loop ends because fewer
// than max_open handles are taken.
std::optional<uint16_t> flash_disk::free_handle() const {
  if (m_open.size() >= max_open)
    return std::nullopt;
  uint16_t handle = m_last_handle;
  do
    ++handle;
  while (handle == 0 || m_open.count(handle));
  return handle;
}

// Gives null both for an unknown handle and for one of another kind; read and write tell the two
// apart with m_open.count.
flash_disk::open_entry* flash_disk::find(uint16_t handle, use kind) {
  const auto it = m_open.find(handle);
  return it == m_open.end() || it->second.kind != kind ? nullptr : &it->second;
}

uint16_t flash_disk::open_reading(const std::string& path, open_entry& entry) const {
  struct stat info {};
  if (lstat(path.c_str(), &info) != 0)
    return ffs_status::file_not_found;
  if (!S_ISREG(info.st_mode))
    return ffs_status::access_denied;
  // The path may change after lstat: O_NOFOLLOW refuses a link put there meanwhile, and O_NONBLOCK
  // keeps a pipe from blocking the open.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  entry.file = descriptor < 0 ? nullptr : fdopen(descriptor, "rb");
  if (!entry.file) {
    // fdopen takes over the descriptor only when it succeeds, so after a failure it is closed
    // here.
    if (descriptor >= 0)
      ::close(descriptor);
    return ffs_status::access_denied;
  }
  entry.kind = use::reading;
  return ffs_status::ok;
}

uint16_t flash_disk::open_writing(const std::string& path, open_entry& entry) const {
  struct stat info {};
  // A missing file is fine, since writing creates it; a folder, link or device at the path is
  // refused.
  if (lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    return ffs_status::access_denied;
  entry.written = zov::create_beside(path);
  if (!entry.written)
    return ffs_status::access_denied;
  entry.kind = use::writing;
  return ffs_status::ok;
}

uint16_t flash_disk::resolve(const char* device_path, std::string& full_path) const {
  const auto path = flash_names::host_path(device_path);
  if (!path)
    return ffs_status::invalid_name;
  full_path = m_root;
  size_t start = 0;
  // Checks each folder level before going deeper. For PARAMS/PARSYS0.CRC the loop tests
  // root/PARAMS; the last component is appended unchecked, so callers look at it themselves.
  for (size_t slash = path->find('/'); slash != std::string::npos; slash = path->find('/', start)) {
    full_path += "/" + path->substr(start, slash - start);
    if (!is_folder(full_path))
      return ffs_status::path_not_found;
    start = slash + 1;
  }
  full_path += "/" + path->substr(start);
  return ffs_status::ok;
}

uint16_t flash_disk::open(uint16_t mode, const char* device_path, uint16_t& handle) {
  if (mode != dt_rpc_ffs::mode_read && mode != dt_rpc_ffs::mode_create)
    return ffs_status::invalid_access;
  std::string full_path;
  uint16_t status = resolve(device_path, full_path);
  if (status != ffs_status::ok)
    return status;
  // Taken before any file is touched, so a full handle table does not leave a hidden file behind.
  const auto new_handle = free_handle();
  if (!new_handle)
    return ffs_status::too_many_open_files;
  open_entry entry;
  status = mode == dt_rpc_ffs::mode_read ? open_reading(full_path, entry) : open_writing(full_path, entry);
  if (status != ffs_status::ok)
    return status;
  m_open.emplace(*new_handle, std::move(entry));
  m_last_handle = handle = *new_handle;
  return ffs_status::ok;
}

uint16_t flash_disk::read(uint16_t handle, uint32_t max_count, void* buffer, uint32_t& count) {
  count = 0;
  open_entry* entry = find(handle, use::reading);
  if (!entry)
    return m_open.count(handle) ? ffs_status::access_denied : ffs_status::invalid_handle;
  const size_t wanted = std::min(max_count, dt_rpc_ffs::max_transfer);
  if (wanted > 0 && !buffer)
    return ffs_status::invalid_parameter;
  // At the end of the file fread gives fewer bytes or none without an error, so the caller sees ok
  // with a short or zero count.
  count = static_cast<uint32_t>(std::fread(buffer, 1, wanted, entry->file));
  return std::ferror(entry->file) ? ffs_status::access_denied : ffs_status::ok;
}

uint16_t flash_disk::write(uint16_t handle, uint32_t count, const void* data, uint32_t& written) {
  written = 0;
  open_entry* entry = find(handle, use::writing);
  if (!entry)
    return m_open.count(handle) ? ffs_status::access_denied : ffs_status::invalid_handle;
  if (count == 0)
    return ffs_status::ok;
  if (!data || count > max_write)
    return ffs_status::invalid_parameter;
  std::FILE* file = entry->written.file();
  // Data is only ever appended, so the stream position is also the length written so far.
  const int64_t size = std::ftell(file);
  // Only clusters the write adds are charged: growing from 2000 to 2100 bytes goes from 1 cluster
  // to 2 and needs one free, while growing from 100 to 200 needs none.
  const int64_t more_clusters = clusters_for(size + count) - clusters_for(size);
  if (size < 0 || more_clusters > total_clusters - used_clusters())
    return ffs_status::disk_full;
  written = static_cast<uint32_t>(std::fwrite(data, 1, count, file));
  return written == count ? ffs_status::ok : ffs_status::write_fault;
}

uint16_t flash_disk::close(uint16_t handle) {
  const auto it = m_open.find(handle);
  if (it == m_open.end())
    return ffs_status::invalid_handle;
  // The entry leaves the table before the file is put in place, so the handle is gone even when
  // that fails and the caller gets write_fault. Erasing does not close the stream, which now
  // belongs to the local entry.
  open_entry entry = std::move(it->second);
  m_open.erase(it);
  if (entry.kind == use::writing)
    return entry.written.put_in_place() == 0 ? ffs_status::ok : ffs_status::write_fault;
  if (entry.file)
    std::fclose(entry.file);
  return ffs_status::ok;
}

// Takes a sorted snapshot of the matching names directly in the root, folders such as PARAMS
// included; later changes on the disk do not show in the search. When nothing matches, the answer
// is no_more_files, but the handle is open all the same and holds a place until close.
uint16_t flash_disk::find_first(const char* pattern, uint16_t& handle, char* name) {
  if (!pattern || !name)
    return ffs_status::invalid_parameter;
  const auto new_handle = free_handle();
  if (!new_handle)
    return ffs_status::too_many_open_files;
  open_entry search;
  search.kind = use::searching;
  std::error_code error;
  for (const auto& item : std::filesystem::directory_iterator(m_root, error)) {
    // Host files without a device name, such as the filler, are passed over here.
    const auto entry = flash_names::entry_name(item.path().filename().string());
    if (entry && flash_names::matches(*entry, pattern))
      search.entries.push_back(*entry);
  }
  if (error)
    return ffs_status::path_not_found;
  std::sort(search.entries.begin(), search.entries.end());
  m_open.emplace(*new_handle, std::move(search));
  m_last_handle = handle = *new_handle;
  return find_next(handle, name);
}

uint16_t flash_disk::find_next(uint16_t handle, char* name) {
  open_entry* search = find(handle, use::searching);
  if (!search)
    return ffs_status::invalid_handle;
  if (!name)
    return ffs_status::invalid_parameter;
  // The position stays at the end, so further calls repeat the empty name and no_more_files.
  if (search->next >= search->entries.size()) {
    put_entry(name, "");
    return ffs_status::no_more_files;
  }
  put_entry(name, search->entries[search->next++]);
  return ffs_status::ok;
}

uint16_t flash_disk::remove(const char* device_path) {
  std::string full_path;
  const uint16_t status = resolve(device_path, full_path);
  if (status != ffs_status::ok)
    return status;
  struct stat info {};
  if (lstat(full_path.c_str(), &info) != 0)
    return ffs_status::file_not_found;
  if (!S_ISREG(info.st_mode) || unlink(full_path.c_str()) != 0)
    return ffs_status::access_denied;
  return ffs_status::ok;
}

uint16_t flash_disk::rename(const char* from_path, const char* to_path) {
  std::string from, to;
  uint16_t status = resolve(from_path, from);
  if (status == ffs_status::ok)
    status = resolve(to_path, to);
  if (status != ffs_status::ok)
    return status;
  // Gives the folder part of a path, without its last component; differing folders mean a move,
  // which is refused.
  const auto slash = [](const std::string& path) { return path.substr(0, path.rfind('/')); };
  if (slash(from) != slash(to))
    return ffs_status::invalid_parameter;
  struct stat info {};
  if (lstat(from.c_str(), &info) != 0)
    return ffs_status::file_not_found;
  // The target may be missing, but if something stands there it must be a plain file.
  if (!S_ISREG(info.st_mode) || (lstat(to.c_str(), &info) == 0 && !S_ISREG(info.st_mode)))
    return ffs_status::access_denied;
  return std::rename(from.c_str(), to.c_str()) == 0 ? ffs_status::ok : ffs_status::access_denied;
}

void flash_disk::fill_up(int32_t clusters_left) {
  // An earlier filler has to go first, or it would count as used space and the new one would come
  // out too small.
  unfill();
  // With one cluster used and clusters_left 5, the filler takes 2048 - 1 - 5 = 2042 clusters, or
  // 4182016 bytes. A negative clusters_left counts as 0.
  const int64_t clusters = total_clusters - used_clusters() - std::max(0, clusters_left);
  if (clusters <= 0)
    return;
  // A sparse file: it counts with its length and takes no room on the host. Made by the
  // writer's rules: a link at its place is neither followed nor written through.
  const int filler = zov::open_by_writer_rules(filler_path(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (filler < 0)
    return;
  const int failed = ftruncate(filler, clusters * cluster_size);
  close(filler);
  if (failed != 0)
    unfill();
}

void flash_disk::unfill() { unlink(filler_path().c_str()); }

// Adds up everything below the root, hidden files included: one cluster for a folder, the
// rounded-up length for anything else. The root itself is not counted.
int64_t flash_disk::used_clusters() const {
  int64_t used = 0;
  std::error_code error;
  for (auto it = std::filesystem::recursive_directory_iterator(m_root, error);
       !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
    struct stat info {};
    // An entry can vanish between the walk and this call; it is then left out.
    if (lstat(it->path().c_str(), &info) != 0)
      continue;
    used += S_ISDIR(info.st_mode) ? 1 : clusters_for(info.st_size);
  }
  return used;
}

dt_ffs_disk_info flash_disk::disk_info() const {
  // The host folder can hold more than the simulated disk, so the difference is kept from going
  // below zero.
  const int64_t free = std::max<int64_t>(0, total_clusters - used_clusters());
  return {bytes_per_sector, sectors_per_cluster, total_clusters, static_cast<int32_t>(free)};
}

std::optional<flash_disk::file_stamp> flash_disk::stamp(const std::string& path) const {
  struct stat status {};
  if (::lstat((m_root + "/" + path).c_str(), &status) != 0)
    return std::nullopt;
  return file_stamp{static_cast<uint64_t>(status.st_ino), static_cast<int64_t>(status.st_size),
                    int64_t{status.st_mtim.tv_sec} * 1000000000 + status.st_mtim.tv_nsec};
}

flash_disk::whole_file flash_disk::read_whole(const std::string& path, size_t max_size) const {
  const std::string full_path = m_root + "/" + path;
  struct stat info {};
  // Only ENOENT means missing; other failures, such as a denied folder, are reported as unreadable
  // so that callers can tell them apart.
  if (lstat(full_path.c_str(), &info) != 0)
    return {errno == ENOENT ? file_state::missing : file_state::unreadable, {}};
  if (!S_ISREG(info.st_mode))
    return {file_state::not_plain, {}};
  const zov::file_bytes file = zov::read_regular_file(full_path, max_size);
  if (file.error != 0)
    return {file.error == EFBIG ? file_state::too_large : file_state::unreadable, {}};
  return {file_state::read, std::vector<uint8_t>(file.bytes.begin(), file.bytes.end())};
}

std::optional<std::vector<uint8_t>> flash_disk::load(const std::string& path, size_t max_size) const {
  whole_file file = read_whole(path, max_size);
  if (file.state != file_state::read)
    return std::nullopt;
  return std::move(file.bytes);
}

bool flash_disk::keep_aside(const std::string& path, const std::string& copy) const {
  const std::string from = m_root + "/" + path;
  const std::string to = m_root + "/" + copy;
  struct stat info {};
  // A folder at copy is left alone; the rename then succeeds only if path is a folder too and the
  // one at copy is empty.
  if (lstat(to.c_str(), &info) == 0 && !S_ISDIR(info.st_mode))
    unlink(to.c_str()); // a folder cannot replace a file in one step
  return std::rename(from.c_str(), to.c_str()) == 0;
}

bool flash_disk::store(const std::string& path, std::span<const uint8_t> bytes) const {
  return zov::replace_file(m_root + "/" + path, bytes) == 0;
}

} // namespace relay_sim
