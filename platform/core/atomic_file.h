#pragma once
// Files that are replaced in one step: written to a new hidden file beside the target and
// renamed over the target once complete and synced to the disk, so a reader sees the old or
// the new file whole, never a part, and a crash leaves the old file as it was.
//
// A target that is a symbolic link keeps its link: the file at the end of the link gets the
// new bytes (write_target says which links are refused). The hidden file is named after the
// target (".<name>.w-XXXXXX") and locked while it is written; hidden files of the same
// target that a writer left behind when it was killed (no lock on them) are removed by the
// next replacement of that target.
// Results are 0 for success, else the errno value of the step that failed.

#include "platform/core/file_descriptor.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <sys/types.h>

namespace zov {

// The file that replacing path writes: path with every symbolic link on its way followed, those
// of its folders and the chain of its last name (a relative link is taken from the link's
// folder); what is missing stays as named. Empty, with errno ELOOP, for a chain that does not
// end, ENOTDIR for a folder on the way that is none, and EACCES for a link anywhere on the way
// that another user could have planted: a link is followed when it belongs to this user or to
// root, or stands in a folder of this user's that no other user may write to; in a sticky
// folder every user may write to (/tmp), as the kernel, only this user's and the folder owner's.
// A name only, for messages and tests: the writers below walk the path themselves and write
// relative to the folder they hold, never by this name.
std::string write_target(const std::string& path);

// A new file written beside its target and put in its place in one step. The target's path is
// walked once, folder by folder, each opened relative to the one before and the link rule
// applied to the entry actually opened; the hidden file is then made, renamed and removed
// relative to the folder that walk ended in. A folder on the way swapped for a link meanwhile
// changes nothing of where the file goes.
class file_replacement {
public:
  file_replacement() = default;
  file_replacement(file_replacement&& other) noexcept;
  file_replacement& operator=(file_replacement&& other) noexcept;
  file_replacement(const file_replacement&) = delete;
  file_replacement& operator=(const file_replacement&) = delete;
  ~file_replacement(); // what was not put in place is removed

  explicit operator bool() const { return m_file != nullptr; }
  // The hidden file, open for writing.
  std::FILE* file() const { return m_file; }
  // A name that opens the hidden file itself, wherever its folder is meanwhile, for a writer
  // that opens its output by name (a printer).
  std::string reopening_name() const;

  // Writes the file's buffers through to the disk, renames it over the target, closes it and
  // syncs the folder; on failure the hidden file is removed. 0 or the errno of the step that
  // failed.
  int put_in_place();
  // Removes the hidden file and closes it.
  void discard();

private:
  friend struct replacement_steps;

  FileDescriptor m_folder;  // the folder the walk of the target's path ended in
  std::string m_name;       // the target's name in it
  std::string m_hidden;     // the hidden file's name in it
  std::FILE* m_file = nullptr;
};

// A new hidden file beside the file that replacing path writes (write_target), open for
// writing, with mode or else the permissions of the target (or those of a new file when there
// is none). Missing folders are refused. Empty, with errno set, when it cannot be made.
file_replacement create_beside(const std::string& path, std::optional<mode_t> mode = std::nullopt);

enum class missing_folders { make, refuse };

// Replaces the file at path with bytes, making its folders when missing unless told not to
// (a file the user named goes only into a folder that exists).
int replace_file(const std::string& path, std::string_view bytes, missing_folders folders = missing_folders::make);
inline int replace_file(const std::string& path, std::span<const std::uint8_t> bytes) {
  return replace_file(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Keeps a file for its user alone: makes its missing folders with mode 0700 and gives the file,
// when it exists, mode 0600 (tightened when found looser). A folder that exists keeps its mode:
// a program changes no folder it did not make (a shared or sticky folder stays open to others,
// the file in it is still the user's alone). 0 or the errno of the step that failed.
int make_private(const std::string& path);

// replace_file for a file only its user may read: make_private, and the new file gets 0600.
int replace_private_file(const std::string& path, std::string_view bytes);

// open(2) of a file outside replace_file (a lock file, a log appended to) by the writer's rules:
// the path is walked as for a replacement (no link another user could have planted is
// followed) and the file opened relative to the folder the walk ended in; no file is made where
// a link points (a link of the user's own opens the file it leads to only when that is there),
// and a link that appears at the end meanwhile is neither followed nor written through
// (O_NOFOLLOW). The descriptor, or -1 with errno set.
int open_by_writer_rules(const std::string& path, int flags, mode_t mode);

// open_by_writer_rules, keeping the handle of the folder the walk ended in and the file's name
// there: what stands at the name can be looked at from that folder (fstatat) also where the
// file itself may not be opened, and so can the folder (fstat).
struct opened_in_folder {
  FileDescriptor file;   // -1 when the opening failed
  int error = 0;         // errno of the step that failed
  FileDescriptor folder; // -1 when the walk failed
  std::string name;
};
opened_in_folder open_in_folder_by_writer_rules(const std::string& path, int flags, mode_t mode);

// Gives the file at path a second name, copy, replacing what copy named (no bytes are copied),
// and mode: both names are taken by the writer's rules, the file is linked from the handle the
// walk of path opened and the new name made relative to the folder the walk of copy ended in.
// 0 or the errno of the step that failed.
int link_into_place(const std::string& path, const std::string& copy, mode_t mode);

} // namespace zov

namespace zov {

// One file of a group that replace_file_group puts in place together.
struct file_in_group {
  std::string path;
  std::string_view bytes;
};

// Replaces files that belong together (the first one the file a reader starts from), so that
// a reader finds the old group or the new group whole, or the first file missing while the
// others are renamed in, never a mix of old and new: every new file is written and synced
// beside its target first, the first file's old version is removed, the others are renamed
// over theirs in turn, the first file last, and the folders are synced (a group of one file is
// renamed over its old version). Missing folders are refused. A writer killed between these
// steps leaves its hidden files, which the next writing of the same files removes.
// 0, or the errno of the step that failed (nothing of the group changed when a file could
// not be written).
int replace_file_group(std::span<const file_in_group> files);

} // namespace zov
