#pragma once
// Which files of the store may be used: the store file, its lock file and the copy kept of a
// damaged file are trusted only when they are regular files that this user (or root) owns and
// that no other user may write to, as a careful program treats its configuration. In a folder
// shared with others (sticky and open to all, or a team folder) another user could have put
// any of them there first: a file he wrote could hold settings he chose, and a lock file he
// holds would make every program wait for him.

#include "platform/registry/store_texts.h"

#include <optional>
#include <string>
#include <sys/types.h>

struct stat;

namespace zov {

// Why the regular file looked at (fstat of the handle it is read from) cannot be trusted, for
// a message ("it belongs to the user nobody (65534)"); nothing when it can.
std::optional<StoreText> distrust_reason(const struct stat& info);

// The user's name and number, as a message names a file's owner: "nobody (65534)", or the
// number alone for a user the system does not know.
std::string user_label(uid_t user);

// A file of the store opened for the store's own use by the writer's rules (no link another
// user could have planted is followed, none appearing at its end meanwhile) and looked at on
// the handle.
struct opened_store_file {
  int descriptor = -1; // owned: closed when it goes; -1 when missing, refused or failed
  int error = 0;       // errno of the opening; ENOENT when there is no such file
  std::optional<StoreText> distrust; // the file is there but not to be used, and why
  opened_store_file() = default;
  opened_store_file(opened_store_file&& other) noexcept;
  opened_store_file& operator=(opened_store_file&&) = delete;
  ~opened_store_file();
};

// Opens path (flags as open(2); O_NOFOLLOW and O_CLOEXEC are added) and checks what it opened;
// info receives its fstat. What is not a regular file is refused without waiting on it (error
// EISDIR for a folder, EINVAL for any other kind). A file this user may not open (EACCES) is
// looked at from its folder's handle, so another user's file is distrusted with its owner named.
// The user's own file that others may write to, in his own folder that nobody else can reach, is
// made his alone (0600 for 0664) and trusted: nobody else can have written to it.
opened_store_file open_store_file(const std::string& path, int flags, mode_t mode, struct stat& info);

} // namespace zov
