#include "platform/core/atomic_file.h"

#include "platform/core/file_descriptor.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zov {
namespace {

constexpr int max_link_hops = 40;       // as the kernel follows them
constexpr std::size_t max_name_part = 200; // of the target's name in a hidden file's name
constexpr std::string_view random_part = "XXXXXX";
constexpr int create_attempts = 8;

std::string folder_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// errno when it tells why, else a general input/output error.
int last_error() { return errno != 0 ? errno : EIO; }

// The permissions of the file that will be replaced, or those a new file gets under the
// process's file mode mask (a temporary file is made private, which must not outlive it).
mode_t mode_for(const std::string& target) {
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0)
    return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string temporary_prefix(const std::string& target) {
  return "." + name_of(target).substr(0, max_name_part) + ".w-";
}

// A hidden file that nobody holds locked belongs to a writer that ended before it put the
// file in place.
void remove_if_abandoned(int folder, const char* name) {
  const FileDescriptor file(::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
    return;
  if (::flock(file.get(), LOCK_EX | LOCK_NB) == 0)
    ::unlinkat(folder, name, 0);
}

void clear_abandoned(const std::string& target) {
  DIR* folder = ::opendir(folder_of(target).c_str());
  if (!folder)
    return;
  const std::string prefix = temporary_prefix(target);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + random_part.size() && name.starts_with(prefix))
      remove_if_abandoned(::dirfd(folder), entry->d_name);
  }
  ::closedir(folder);
}

// Makes the hidden file and takes its lock. Another writer clearing abandoned files may
// have removed it before the lock was taken; then it is made again.
int create_locked(const std::string& target, std::string& temporary) {
  for (int attempt = 0; attempt < create_attempts; ++attempt) {
    temporary = folder_of(target) + "/" + temporary_prefix(target) + std::string(random_part);
    const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (descriptor < 0)
      return -1;
    struct stat held {}, named {};
    if (::flock(descriptor, LOCK_EX) == 0 && ::fstat(descriptor, &held) == 0 &&
        ::stat(temporary.c_str(), &named) == 0 && held.st_ino == named.st_ino && held.st_dev == named.st_dev)
      return descriptor;
    ::close(descriptor);
  }
  errno = EAGAIN;
  return -1;
}

void sync_folder(const std::string& folder) {
  const FileDescriptor descriptor(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (descriptor.get() >= 0)
    ::fsync(descriptor.get());
}

} // namespace

namespace {

// Anyone may plant a link in a folder others may write to (/tmp, a team folder) or in a folder
// of his own, pointing at another user's file or folder. A link is followed when it belongs to
// this user or to root; a link of another user only where no other user could have made it (a
// folder of this user's or root's that no one else may write to). In a sticky folder open to all, the
// kernel itself follows no link but the user's own and the folder owner's.
bool may_follow(const std::string& folder_path, const struct stat& link_info) {
  struct stat folder {};
  if (::stat(folder_path.c_str(), &folder) != 0)
    return false;
  const uid_t me = ::geteuid();
  const bool sticky_open_to_all = (folder.st_mode & S_ISVTX) != 0 && (folder.st_mode & S_IWOTH) != 0;
  if (sticky_open_to_all && link_info.st_uid != me && link_info.st_uid != folder.st_uid)
    return false;
  if (link_info.st_uid == me || link_info.st_uid == 0)
    return true;
  const bool others_may_write = (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0;
  return (folder.st_uid == me || folder.st_uid == 0) && !others_may_write;
}

// A path taken apart into its names, walked one name after the other as the kernel walks it.
class path_walk {
public:
  explicit path_walk(const std::string& path) : m_absolute(!path.empty() && path.front() == '/') { push_front(path); }

  // Follows every link on the way, each only where may_follow allows it; what is missing is
  // kept as named. Empty, with errno, where the walk stops.
  std::string resolve() {
    int hops = 0;
    while (!m_pending.empty()) {
      std::string name = std::move(m_pending.front());
      m_pending.pop_front();
      if (name == "..") {
        step_up();
        continue;
      }
      const std::string at = joined_with(name);
      struct stat info {};
      if (::lstat(at.c_str(), &info) != 0) {
        m_done.push_back(std::move(name)); // missing or unreadable: made or refused by the writing itself
        keep_rest_as_named();
        break;
      }
      if (!S_ISLNK(info.st_mode)) {
        if (!m_pending.empty() && !S_ISDIR(info.st_mode)) {
          errno = ENOTDIR;
          return {};
        }
        m_done.push_back(std::move(name));
        continue;
      }
      if (++hops > max_link_hops) {
        errno = ELOOP;
        return {};
      }
      if (!may_follow(joined(), info)) {
        errno = EACCES;
        return {};
      }
      std::string link(std::size_t(PATH_MAX), '\0');
      const ssize_t length = ::readlink(at.c_str(), link.data(), link.size());
      if (length <= 0 || std::size_t(length) >= link.size()) {
        errno = length < 0 ? errno : ENAMETOOLONG;
        return {};
      }
      link.resize(std::size_t(length));
      if (link.front() == '/') { // a relative link is taken from the link's folder
        m_absolute = true;
        m_done.clear();
        m_leading_ups = 0;
      }
      push_front(link);
    }
    return joined();
  }

private:
  void push_front(const std::string& path) {
    std::deque<std::string> names;
    std::size_t start = 0;
    while (start <= path.size()) {
      const std::size_t slash = std::min(path.find('/', start), path.size());
      if (slash > start && path.compare(start, slash - start, ".") != 0)
        names.push_back(path.substr(start, slash - start));
      start = slash + 1;
    }
    m_pending.insert(m_pending.begin(), names.begin(), names.end());
  }

  // ".." of a folder reached is its parent (the names walked hold no links); above the start
  // of a relative path it stays "..".
  void step_up() {
    if (!m_done.empty())
      m_done.pop_back();
    else if (!m_absolute)
      ++m_leading_ups;
  }

  void keep_rest_as_named() {
    for (std::string& name : m_pending)
      m_done.push_back(std::move(name));
    m_pending.clear();
  }

  std::string joined() const {
    std::string path = m_absolute ? "/" : "";
    for (int up = 0; up < m_leading_ups; ++up)
      path += "../";
    for (const std::string& name : m_done)
      path += name + "/";
    if (path.size() > 1 && path.back() == '/')
      path.pop_back();
    return path.empty() ? "." : path;
  }

  std::string joined_with(const std::string& name) const {
    const std::string folder = joined();
    return folder == "/" ? "/" + name : folder + "/" + name;
  }

  bool m_absolute;
  int m_leading_ups = 0;
  std::deque<std::string> m_pending;
  std::vector<std::string> m_done;
};

} // namespace

std::string write_target(const std::string& path) {
  if (path.empty()) {
    errno = ENOENT;
    return {};
  }
  return path_walk(path).resolve();
}

namespace {

std::FILE* create_with_mode(const std::string& path, std::string& temporary, std::optional<mode_t> mode) {
  const std::string target = write_target(path);
  if (target.empty())
    return nullptr;
  clear_abandoned(target);
  const int descriptor = create_locked(target, temporary);
  if (descriptor < 0)
    return nullptr;
  ::fchmod(descriptor, mode ? *mode : mode_for(target));
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (!file) {
    const int error = errno;
    ::unlink(temporary.c_str());
    ::close(descriptor);
    errno = error;
  }
  return file;
}

} // namespace

std::FILE* create_beside(const std::string& path, std::string& temporary) {
  return create_with_mode(path, temporary, std::nullopt);
}

int put_in_place(std::FILE* file, const std::string& temporary, const std::string& path) {
  errno = 0;
  const std::string target = write_target(path);
  int error = target.empty() ? last_error() : 0;
  if (error == 0 && (std::fflush(file) != 0 || ::fsync(::fileno(file)) != 0))
    error = last_error();
  // The lock on the hidden file is held until it has its new name.
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
    error = last_error();
  if (error != 0)
    ::unlink(temporary.c_str());
  if (std::fclose(file) != 0 && error == 0)
    error = last_error();
  if (error == 0)
    sync_folder(folder_of(target));
  return error;
}

namespace {

int replace_with_mode(const std::string& path, std::string_view bytes, missing_folders folders,
                      std::optional<mode_t> mode) {
  const std::string target = write_target(path);
  if (target.empty())
    return last_error();
  std::error_code ignored; // a folder that cannot be made fails the file's creation below
  if (folders == missing_folders::make)
    std::filesystem::create_directories(folder_of(target), ignored);
  std::string temporary;
  std::FILE* file = create_with_mode(target, temporary, mode);
  if (!file)
    return last_error();
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    const int error = last_error();
    ::unlink(temporary.c_str());
    std::fclose(file);
    return error;
  }
  return put_in_place(file, temporary, target);
}

constexpr mode_t private_file_mode = 0600;
constexpr mode_t private_folder_mode = 0700;

// Changes the mode only where it differs, so a file or folder already right needs no rights.
int set_mode(const std::string& path, mode_t mode) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0)
    return errno;
  if ((info.st_mode & 07777) != mode && ::chmod(path.c_str(), mode) != 0)
    return errno;
  return 0;
}

// Makes the missing folders of folder, each for its user alone; a folder that exists keeps its
// mode, however open to others it is.
int make_private_folders(const std::string& folder) {
  struct stat info {};
  if (::stat(folder.c_str(), &info) == 0)
    return S_ISDIR(info.st_mode) ? 0 : ENOTDIR;
  if (errno != ENOENT)
    return errno;
  if (folder != "." && folder != "/")
    if (const int error = make_private_folders(folder_of(folder)))
      return error;
  if (::mkdir(folder.c_str(), private_folder_mode) != 0)
    return errno == EEXIST ? 0 : errno;
  return set_mode(folder, private_folder_mode); // the mode mask may have taken bits the user needs
}

} // namespace

int replace_file(const std::string& path, std::string_view bytes, missing_folders folders) {
  return replace_with_mode(path, bytes, folders, std::nullopt);
}

int make_private(const std::string& path) {
  const std::string target = write_target(path);
  if (target.empty())
    return last_error();
  if (const int error = make_private_folders(folder_of(target)))
    return error;
  const int error = set_mode(target, private_file_mode);
  return error == ENOENT ? 0 : error;
}

int open_by_writer_rules(const std::string& path, int flags, mode_t mode) {
  const std::string target = write_target(path);
  if (target.empty())
    return -1;
  struct stat named {};
  if ((flags & O_CREAT) != 0 && ::lstat(path.c_str(), &named) == 0 && S_ISLNK(named.st_mode))
    flags &= ~(O_CREAT | O_EXCL); // a link of the user's own leads to a file that is there, or to none
  return ::open(target.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode);
}

int replace_private_file(const std::string& path, std::string_view bytes) {
  if (const int error = make_private(path))
    return error;
  return replace_with_mode(path, bytes, missing_folders::refuse, private_file_mode);
}

} // namespace zov

namespace zov {

int rename_synced_into_place(std::FILE* file, const std::string& temporary, const std::string& target) {
  errno = 0;
  // The lock on the hidden file is held until it has its new name.
  int error = ::rename(temporary.c_str(), target.c_str()) == 0 ? 0 : last_error();
  if (error != 0)
    ::unlink(temporary.c_str());
  if (std::fclose(file) != 0 && error == 0)
    error = last_error();
  return error;
}

void sync_folder_of(const std::string& path) { sync_folder(folder_of(path)); }

} // namespace zov

namespace zov {
namespace {

// A new file of a group, written whole and synced beside its target, not yet in its place.
struct staged_member {
  std::string target;
  std::string temporary;
  std::FILE* file = nullptr;
};

int stage_member(const file_in_group& member, staged_member& staged) {
  errno = 0;
  staged.target = write_target(member.path);
  staged.file = staged.target.empty() ? nullptr : create_beside(staged.target, staged.temporary);
  if (!staged.file || std::fwrite(member.bytes.data(), 1, member.bytes.size(), staged.file) != member.bytes.size() ||
      std::fflush(staged.file) != 0 || ::fsync(::fileno(staged.file)) != 0)
    return last_error();
  return 0;
}

void discard_staged(std::span<staged_member> group) {
  for (staged_member& staged : group)
    if (staged.file) {
      ::unlink(staged.temporary.c_str());
      std::fclose(std::exchange(staged.file, nullptr));
    }
}

// The file a target names now, held open: a file whose last name goes is freed (its blocks
// given back to the disk) only when nothing holds it any more, so while held, its removal
// and its replacement are renames only and take no time.
int hold_file(const std::string& target) { return ::open(target.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC); }

void sync_folders_of(std::span<const staged_member> group) {
  std::vector<std::string> synced;
  for (const staged_member& staged : group) {
    std::string folder = folder_of(staged.target);
    if (std::find(synced.begin(), synced.end(), folder) == synced.end()) {
      sync_folder(folder);
      synced.push_back(std::move(folder));
    }
  }
}

// The renames of a staged group, first file's old version removed first and the first file
// renamed last.
int place_group(std::vector<staged_member>& group) {
  // A group of one is a plain replacement: its rename is the one step.
  if (group.size() > 1 && ::unlink(group.front().target.c_str()) != 0 && errno != ENOENT) {
    const int error = last_error();
    discard_staged(group);
    return error;
  }
  for (std::size_t i = 1; i <= group.size(); ++i) {
    staged_member& staged = group[i % group.size()];
    if (const int error = rename_synced_into_place(std::exchange(staged.file, nullptr), staged.temporary, staged.target)) {
      discard_staged(group);
      return error;
    }
  }
  sync_folders_of(group);
  return 0;
}

} // namespace

int replace_file_group(std::span<const file_in_group> files) {
  if (files.empty())
    return 0;
  std::vector<staged_member> group(files.size());
  for (std::size_t i = 0; i < files.size(); ++i)
    if (const int error = stage_member(files[i], group[i])) {
      discard_staged(group);
      return error;
    }
  std::deque<FileDescriptor> old_files;
  for (const staged_member& staged : group)
    old_files.emplace_back(hold_file(staged.target));
  return place_group(group);
}

} // namespace zov
