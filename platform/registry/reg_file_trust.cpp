#include "platform/registry/reg_file_trust.h"

#include "platform/core/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace zov {

std::string user_label(uid_t user) {
  const std::string number = std::to_string(user);
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !found->pw_name)
    return number;
  return std::string(found->pw_name) + " (" + number + ")";
}

std::optional<StoreText> distrust_reason(const struct stat& info) {
  if (info.st_uid != ::geteuid() && info.st_uid != 0)
    return StoreText(StoreTextId::OwnedByOtherUser, {user_label(info.st_uid)});
  if ((info.st_mode & (S_IWGRP | S_IWOTH)) != 0) {
    char mode[8];
    std::snprintf(mode, sizeof mode, "%04o", unsigned(info.st_mode & 07777));
    return StoreText(StoreTextId::OthersMayWrite, {std::string(mode)});
  }
  return std::nullopt;
}

opened_store_file::opened_store_file(opened_store_file&& other) noexcept
    : descriptor(std::exchange(other.descriptor, -1)), error(other.error), distrust(std::move(other.distrust)) {}

opened_store_file::~opened_store_file() {
  if (descriptor >= 0)
    ::close(descriptor);
}

namespace {

// Whose the file is where this user may not open it, looked at from the folder's handle without
// opening it: another user's file is named with its owner as any other of his files is.
std::optional<StoreText> distrust_of_unopened(const opened_in_folder& opened) {
  struct stat entry {};
  if (opened.folder.get() < 0 || ::fstatat(opened.folder.get(), opened.name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0 ||
      !S_ISREG(entry.st_mode))
    return std::nullopt;
  return distrust_reason(entry);
}

// The user's own file that others may write to, in his own folder that nobody else can reach
// (no search permission for his group or others): nobody else can have written to it, so it is
// tightened to his alone (on the handle) and used, as a file readable by others is.
bool tightened_in_private_folder(int file, int folder, struct stat& info) {
  struct stat place {};
  if (info.st_uid != ::geteuid() || ::fstat(folder, &place) != 0 || place.st_uid != ::geteuid() ||
      (place.st_mode & (S_IXGRP | S_IXOTH)) != 0)
    return false;
  return ::fchmod(file, info.st_mode & 0700) == 0 && ::fstat(file, &info) == 0;
}

} // namespace

opened_store_file open_store_file(const std::string& path, int flags, mode_t mode, struct stat& info) {
  opened_store_file file;
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  opened_in_folder opened = open_in_folder_by_writer_rules(path, flags | O_NONBLOCK | O_NOCTTY, mode);
  if (opened.file.get() < 0) {
    file.error = opened.error;
    if (file.error == EACCES || file.error == EPERM)
      file.distrust = distrust_of_unopened(opened);
    return file;
  }
  file.descriptor = opened.file.release();
  if (::fstat(file.descriptor, &info) != 0) {
    file.error = errno;
  } else if (!S_ISREG(info.st_mode)) {
    file.error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  } else {
    file.distrust = distrust_reason(info);
    if (file.distrust && tightened_in_private_folder(file.descriptor, opened.folder.get(), info))
      file.distrust = distrust_reason(info);
    if (!file.distrust && ::fcntl(file.descriptor, F_SETFL, flags & ~O_NONBLOCK) != 0)
      file.error = errno;
  }
  if (file.error != 0 || file.distrust) {
    ::close(std::exchange(file.descriptor, -1));
  }
  return file;
}

} // namespace zov
