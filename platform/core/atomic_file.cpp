#include "platform/core/atomic_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <deque>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zov {
namespace {

constexpr int max_link_hops = 40;          // as the kernel follows them
constexpr int max_folder_attempts = 40;    // a folder made, then found gone or replaced, again
constexpr std::size_t max_name_part = 200; // of the target's name in a hidden file's name
constexpr std::size_t random_length = 6;
constexpr int create_attempts = 100;
constexpr mode_t private_file_mode = 0600;
constexpr mode_t private_folder_mode = 0700;

// errno when it tells why, else a general input/output error.
int last_error() { return errno != 0 ? errno : EIO; }

int open_entry(int folder, const char* name) { return ::openat(folder, name, O_PATH | O_NOFOLLOW | O_CLOEXEC); }

// The name that opens what descriptor holds, through the process's own table of open files.
std::string name_of_descriptor(int descriptor) { return "/proc/self/fd/" + std::to_string(descriptor); }

// Anyone may plant a link in a folder others may write to (/tmp, a team folder) or in a folder
// of his own, pointing at another user's file or folder. A link is followed when it belongs to
// this user or to root; a link of another user only where no other user could have made it (a
// folder of this user's or root's that no one else may write to). In a sticky folder open to all, the
// kernel itself follows no link but the user's own and the folder owner's.
bool may_follow(int folder_handle, const struct stat& link_info) {
  struct stat folder {};
  if (::fstat(folder_handle, &folder) != 0)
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

// Changes the mode of what descriptor holds (a handle of O_PATH too) only where it differs, so
// a file or folder already right needs no rights.
int set_mode(int descriptor, mode_t mode) {
  struct stat info {};
  if (::fstat(descriptor, &info) != 0)
    return errno;
  if ((info.st_mode & 07777) != mode && ::chmod(name_of_descriptor(descriptor).c_str(), mode) != 0)
    return errno;
  return 0;
}

// What a walk does with a folder on the way that is missing.
enum class on_missing {
  keep_named,   // only a name is wanted: the rest of the path stays as named
  refuse,       // ENOENT
  make,         // made as a new folder is, under the process's file mode mask
  make_private, // made for the user alone (0700)
};

// A path taken apart into its names and walked one name after the other as the kernel walks
// it, each folder held open and the next name opened relative to it, never followed: a link
// on the way is read through the handle that opened it and followed by its text, only where
// may_follow allows it. The walk ends in the folder of the last name, held open; the last
// name itself (after its chain of links) is what a writer makes or replaces there.
class path_walk {
public:
  path_walk(const std::string& path, on_missing missing)
      : m_missing(missing), m_empty(path.empty()), m_absolute(!path.empty() && path.front() == '/') {
    push_front(path);
  }

  // 0, or the errno of the step where the walk stopped.
  int walk() {
    if (m_empty)
      return ENOENT;
    m_folder = FileDescriptor(::open(m_absolute ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (m_folder.get() < 0)
      return last_error();
    int hops = 0, folders_made = 0;
    while (!m_pending.empty()) {
      std::string name = std::move(m_pending.front());
      m_pending.pop_front();
      if (name == "..") {
        if (const int error = step_up())
          return error;
        continue;
      }
      const bool last = m_pending.empty();
      FileDescriptor entry(open_entry(m_folder.get(), name.c_str()));
      struct stat info {};
      if (entry.get() < 0 || ::fstat(entry.get(), &info) != 0) {
        const int error = last_error();
        if (error == ENOENT && last)
          return take_last(std::move(name)); // a file made by the writing itself
        if (error == ENOENT && (m_missing == on_missing::make || m_missing == on_missing::make_private)) {
          if (++folders_made > max_folder_attempts)
            return ELOOP;
          if (const int made = make_folder(name))
            return made;
          m_pending.push_front(std::move(name)); // opened as any other folder next
          continue;
        }
        if (m_missing == on_missing::keep_named) {
          m_done.push_back(std::move(name));
          keep_rest_as_named();
          return 0;
        }
        return error;
      }
      if (S_ISLNK(info.st_mode)) {
        if (++hops > max_link_hops)
          return ELOOP;
        if (const int error = follow(entry.get(), info, last))
          return error;
        continue;
      }
      if (last)
        return take_last(std::move(name));
      if (!S_ISDIR(info.st_mode))
        return ENOTDIR;
      m_folder = std::move(entry);
      m_done.push_back(std::move(name));
    }
    return EISDIR; // the path ends in a folder ("/", "..")
  }

  // The path of the file the walk ended at, links followed.
  std::string path() const {
    std::string path = joined();
    if (!m_last.empty())
      path = path == "/" ? "/" + m_last : path + "/" + m_last;
    return path;
  }

  FileDescriptor take_folder() { return std::move(m_folder); }
  const std::string& last_name() const { return m_last; }
  bool last_name_was_a_link() const { return m_last_was_a_link; }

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

  int take_last(std::string name) {
    m_last = std::move(name);
    return 0;
  }

  // ".." of a folder reached is its parent (the names walked hold no links); above the start
  // of a relative path it stays "..".
  int step_up() {
    if (!m_done.empty())
      m_done.pop_back();
    else if (!m_absolute)
      ++m_leading_ups;
    m_folder = FileDescriptor(::openat(m_folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    return m_folder.get() < 0 ? last_error() : 0;
  }

  // The link held by link_handle, whose state is info, followed where the rule allows it: its
  // text is walked next, a relative one from the link's folder.
  int follow(int link_handle, const struct stat& info, bool last) {
    if (!may_follow(m_folder.get(), info))
      return EACCES;
    std::string link(std::size_t(PATH_MAX), '\0');
    const ssize_t length = ::readlinkat(link_handle, "", link.data(), link.size());
    if (length <= 0 || std::size_t(length) >= link.size())
      return length < 0 ? last_error() : ENAMETOOLONG;
    link.resize(std::size_t(length));
    m_last_was_a_link = m_last_was_a_link || last;
    if (link.front() == '/') {
      m_absolute = true;
      m_done.clear();
      m_leading_ups = 0;
      m_folder = FileDescriptor(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
      if (m_folder.get() < 0)
        return last_error();
    }
    push_front(link);
    return 0;
  }

  int make_folder(const std::string& name) {
    const bool private_folder = m_missing == on_missing::make_private;
    if (::mkdirat(m_folder.get(), name.c_str(), private_folder ? private_folder_mode : 0777) != 0)
      return errno == EEXIST ? 0 : errno;
    if (!private_folder)
      return 0;
    // The mode mask may have taken bits the user needs.
    const FileDescriptor made(open_entry(m_folder.get(), name.c_str()));
    struct stat info {};
    if (made.get() < 0 || ::fstat(made.get(), &info) != 0)
      return last_error();
    return S_ISDIR(info.st_mode) ? set_mode(made.get(), private_folder_mode) : 0;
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

  on_missing m_missing;
  bool m_empty;
  bool m_absolute;
  int m_leading_ups = 0;
  std::deque<std::string> m_pending;
  std::vector<std::string> m_done;
  FileDescriptor m_folder;
  std::string m_last;
  bool m_last_was_a_link = false;
};

// The folder and the name a writer writes for path, or the errno of the walk.
struct write_place {
  int error = 0;
  FileDescriptor folder;
  std::string name;
  bool name_was_a_link = false;
};

write_place find_write_place(const std::string& path, on_missing missing) {
  path_walk walk(path, missing);
  write_place place;
  place.error = walk.walk();
  if (place.error == 0) {
    place.folder = walk.take_folder();
    place.name = walk.last_name();
    place.name_was_a_link = walk.last_name_was_a_link();
  }
  return place;
}

// A readable handle of the folder a walk held (for listing and syncing it); none where the
// user may not read it.
FileDescriptor readable_folder(int folder) {
  return FileDescriptor(::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

void sync_folder(int folder) {
  const FileDescriptor readable = readable_folder(folder);
  if (readable.get() >= 0)
    ::fsync(readable.get());
}

// The permissions of the file that will be replaced, or those a new file gets under the
// process's file mode mask (a temporary file is made private, which must not outlive it).
mode_t mode_for(int folder, const std::string& name) {
  struct stat existing {};
  if (::fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0)
    return existing.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

std::string temporary_prefix(const std::string& name) { return "." + name.substr(0, max_name_part) + ".w-"; }

std::string random_part() {
  static constexpr std::string_view letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[random_length] = {};
  if (::getrandom(bytes, sizeof bytes, 0) != ssize_t(sizeof bytes))
    return {};
  std::string part;
  for (const unsigned char byte : bytes)
    part += letters[byte % letters.size()];
  return part;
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

void clear_abandoned(int folder_handle, const std::string& target_name) {
  FileDescriptor readable = readable_folder(folder_handle);
  DIR* folder = readable.get() < 0 ? nullptr : ::fdopendir(readable.get());
  if (!folder)
    return;
  readable.release(); // the listing owns it now
  const int listed = ::dirfd(folder);
  const std::string prefix = temporary_prefix(target_name);
  while (const dirent* entry = ::readdir(folder)) {
    const std::string_view name = entry->d_name;
    if (name.size() == prefix.size() + random_length && name.starts_with(prefix))
      remove_if_abandoned(listed, entry->d_name);
  }
  ::closedir(folder);
}

// Makes the hidden file in folder and takes its lock. Another writer clearing abandoned files
// may have removed it before the lock was taken; then it is made again.
int create_locked(int folder, const std::string& target_name, std::string& hidden) {
  for (int attempt = 0; attempt < create_attempts; ++attempt) {
    hidden = temporary_prefix(target_name) + random_part();
    const int descriptor =
        ::openat(folder, hidden.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, private_file_mode);
    if (descriptor < 0 && errno == EEXIST)
      continue;
    if (descriptor < 0)
      return -1;
    struct stat held {}, named {};
    if (::flock(descriptor, LOCK_EX) == 0 && ::fstat(descriptor, &held) == 0 &&
        ::fstatat(folder, hidden.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && held.st_ino == named.st_ino &&
        held.st_dev == named.st_dev)
      return descriptor;
    ::close(descriptor);
  }
  errno = EAGAIN;
  return -1;
}

} // namespace

std::string write_target(const std::string& path) {
  path_walk walk(path, on_missing::keep_named);
  if (const int error = walk.walk(); error != 0 && error != EISDIR) {
    errno = error;
    return {};
  }
  return walk.path();
}

file_replacement::file_replacement(file_replacement&& other) noexcept
    : m_folder(std::move(other.m_folder)), m_name(std::move(other.m_name)), m_hidden(std::move(other.m_hidden)),
      m_file(std::exchange(other.m_file, nullptr)) {}

file_replacement& file_replacement::operator=(file_replacement&& other) noexcept {
  if (this != &other) {
    discard();
    m_folder = std::move(other.m_folder);
    m_name = std::move(other.m_name);
    m_hidden = std::move(other.m_hidden);
    m_file = std::exchange(other.m_file, nullptr);
  }
  return *this;
}

file_replacement::~file_replacement() { discard(); }

std::string file_replacement::reopening_name() const {
  return m_file ? name_of_descriptor(::fileno(m_file)) : std::string();
}

void file_replacement::discard() {
  if (!m_file)
    return;
  ::unlinkat(m_folder.get(), m_hidden.c_str(), 0);
  std::fclose(std::exchange(m_file, nullptr));
}

// What the writers of this file do with a replacement beyond what its users may.
struct replacement_steps {
  static file_replacement create(const std::string& path, on_missing missing, std::optional<mode_t> mode);

  // Renames the hidden file, already written through to the disk, over the target and closes
  // it, without syncing anything; on failure the hidden file is removed. The lock on the hidden
  // file is held until it has its new name.
  static int rename_into_place(file_replacement& replacement) {
    errno = 0;
    const int folder = replacement.m_folder.get();
    int error = 0;
    if (::renameat(folder, replacement.m_hidden.c_str(), folder, replacement.m_name.c_str()) != 0) {
      error = last_error();
      ::unlinkat(folder, replacement.m_hidden.c_str(), 0);
    }
    if (std::fclose(std::exchange(replacement.m_file, nullptr)) != 0 && error == 0)
      error = last_error();
    return error;
  }

  static int folder(const file_replacement& replacement) { return replacement.m_folder.get(); }
  static const std::string& name(const file_replacement& replacement) { return replacement.m_name; }
};

file_replacement replacement_steps::create(const std::string& path, on_missing missing, std::optional<mode_t> mode) {
  write_place place = find_write_place(path, missing);
  file_replacement made;
  if (place.error != 0) {
    errno = place.error;
    return made;
  }
  clear_abandoned(place.folder.get(), place.name);
  std::string hidden;
  const int descriptor = create_locked(place.folder.get(), place.name, hidden);
  if (descriptor < 0)
    return made;
  ::fchmod(descriptor, mode ? *mode : mode_for(place.folder.get(), place.name));
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (!file) {
    const int error = errno;
    ::unlinkat(place.folder.get(), hidden.c_str(), 0);
    ::close(descriptor);
    errno = error;
    return made;
  }
  made.m_folder = std::move(place.folder);
  made.m_name = std::move(place.name);
  made.m_hidden = std::move(hidden);
  made.m_file = file;
  return made;
}

int file_replacement::put_in_place() {
  if (!m_file)
    return EBADF;
  errno = 0;
  if (std::fflush(m_file) != 0 || ::fsync(::fileno(m_file)) != 0) {
    const int error = last_error();
    discard();
    return error;
  }
  if (const int error = replacement_steps::rename_into_place(*this))
    return error;
  sync_folder(m_folder.get());
  return 0;
}

file_replacement create_beside(const std::string& path, std::optional<mode_t> mode) {
  return replacement_steps::create(path, on_missing::refuse, mode);
}

namespace {

int replace_with_mode(const std::string& path, std::string_view bytes, on_missing folders,
                      std::optional<mode_t> mode) {
  file_replacement replacement = replacement_steps::create(path, folders, mode);
  if (!replacement)
    return last_error();
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), replacement.file()) != bytes.size()) {
    const int error = last_error();
    replacement.discard();
    return error;
  }
  return replacement.put_in_place();
}

} // namespace

int replace_file(const std::string& path, std::string_view bytes, missing_folders folders) {
  return replace_with_mode(path, bytes, folders == missing_folders::make ? on_missing::make : on_missing::refuse,
                           std::nullopt);
}

// A folder that exists keeps its mode; the missing ones are made 0700.
int make_private(const std::string& path) {
  const write_place place = find_write_place(path, on_missing::make_private);
  if (place.error != 0)
    return place.error;
  const FileDescriptor file(open_entry(place.folder.get(), place.name.c_str()));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
    return errno == ENOENT ? 0 : last_error();
  if (S_ISLNK(info.st_mode))
    return ELOOP; // put at the place since the walk: not the file to change
  return set_mode(file.get(), private_file_mode);
}

opened_in_folder open_in_folder_by_writer_rules(const std::string& path, int flags, mode_t mode) {
  write_place place = find_write_place(path, on_missing::refuse);
  opened_in_folder opened;
  opened.error = place.error;
  if (place.error != 0)
    return opened;
  if ((flags & O_CREAT) != 0 && place.name_was_a_link)
    flags &= ~(O_CREAT | O_EXCL); // a link of the user's own leads to a file that is there, or to none
  opened.file = FileDescriptor(::openat(place.folder.get(), place.name.c_str(), flags | O_NOFOLLOW | O_CLOEXEC, mode));
  opened.error = opened.file.get() < 0 ? errno : 0;
  opened.folder = std::move(place.folder);
  opened.name = std::move(place.name);
  return opened;
}

int open_by_writer_rules(const std::string& path, int flags, mode_t mode) {
  opened_in_folder opened = open_in_folder_by_writer_rules(path, flags, mode);
  if (opened.file.get() < 0) {
    errno = opened.error;
    return -1;
  }
  return opened.file.release();
}

int replace_private_file(const std::string& path, std::string_view bytes) {
  if (const int error = make_private(path))
    return error;
  return replace_with_mode(path, bytes, on_missing::refuse, private_file_mode);
}

int link_into_place(const std::string& path, const std::string& copy, mode_t mode) {
  const write_place from = find_write_place(path, on_missing::refuse);
  if (from.error != 0)
    return from.error;
  const FileDescriptor file(open_entry(from.folder.get(), from.name.c_str()));
  struct stat info {};
  if (file.get() < 0 || ::fstat(file.get(), &info) != 0)
    return last_error();
  if (!S_ISREG(info.st_mode))
    return S_ISLNK(info.st_mode) ? ELOOP : EINVAL;
  const write_place to = find_write_place(copy, on_missing::refuse);
  if (to.error != 0)
    return to.error;
  const std::string temporary = to.name + ".tmp";
  ::unlinkat(to.folder.get(), temporary.c_str(), 0);
  // Linked from the handle: the file checked is the file that gets the second name.
  if (::linkat(AT_FDCWD, name_of_descriptor(file.get()).c_str(), to.folder.get(), temporary.c_str(),
               AT_SYMLINK_FOLLOW) != 0)
    return last_error();
  int error = set_mode(file.get(), mode);
  if (error == 0 && ::renameat(to.folder.get(), temporary.c_str(), to.folder.get(), to.name.c_str()) != 0)
    error = last_error();
  // Also where copy was a name of the file already: that rename changes nothing, both names stay.
  ::unlinkat(to.folder.get(), temporary.c_str(), 0);
  return error;
}

namespace {

// A new file of a group, written whole and synced beside its target, not yet in its place.
int stage_member(const file_in_group& member, file_replacement& staged) {
  errno = 0;
  staged = create_beside(member.path);
  if (!staged || std::fwrite(member.bytes.data(), 1, member.bytes.size(), staged.file()) != member.bytes.size() ||
      std::fflush(staged.file()) != 0 || ::fsync(::fileno(staged.file())) != 0)
    return last_error();
  return 0;
}

void discard_staged(std::span<file_replacement> group) {
  for (file_replacement& staged : group)
    staged.discard();
}

// The file a target names now, held open: a file whose last name goes is freed (its blocks
// given back to the disk) only when nothing holds it any more, so while held, its removal
// and its replacement are renames only and take no time.
FileDescriptor hold_file(const file_replacement& staged) {
  return FileDescriptor(open_entry(replacement_steps::folder(staged), replacement_steps::name(staged).c_str()));
}

void sync_folders_of(std::span<const file_replacement> group) {
  std::vector<std::pair<dev_t, ino_t>> synced;
  for (const file_replacement& staged : group) {
    struct stat folder {};
    if (::fstat(replacement_steps::folder(staged), &folder) != 0)
      continue;
    const std::pair identity{folder.st_dev, folder.st_ino};
    if (std::find(synced.begin(), synced.end(), identity) == synced.end()) {
      sync_folder(replacement_steps::folder(staged));
      synced.push_back(identity);
    }
  }
}

// The renames of a staged group, first file's old version removed first and the first file
// renamed last.
int place_group(std::vector<file_replacement>& group) {
  // A group of one is a plain replacement: its rename is the one step.
  const file_replacement& first = group.front();
  if (group.size() > 1 &&
      ::unlinkat(replacement_steps::folder(first), replacement_steps::name(first).c_str(), 0) != 0 &&
      errno != ENOENT) {
    const int error = last_error();
    discard_staged(group);
    return error;
  }
  for (std::size_t i = 1; i <= group.size(); ++i)
    if (const int error = replacement_steps::rename_into_place(group[i % group.size()])) {
      discard_staged(group);
      return error;
    }
  sync_folders_of(group);
  return 0;
}

} // namespace

int replace_file_group(std::span<const file_in_group> files) {
  if (files.empty())
    return 0;
  std::vector<file_replacement> group(files.size());
  for (std::size_t i = 0; i < files.size(); ++i)
    if (const int error = stage_member(files[i], group[i])) {
      discard_staged(group);
      return error;
    }
  std::vector<FileDescriptor> old_files;
  for (const file_replacement& staged : group)
    old_files.push_back(hold_file(staged));
  return place_group(group);
}

} // namespace zov
