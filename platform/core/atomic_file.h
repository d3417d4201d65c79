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

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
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
std::string write_target(const std::string& path);

// A new hidden file beside the target, open for writing, with the permissions of the target
// (or those of a new file when there is none); its path goes to temporary. Null, with errno
// set, when it cannot be made.
std::FILE* create_beside(const std::string& target, std::string& temporary);

// Writes the file's buffers through to the disk, renames it over the target and closes it;
// on failure the hidden file is removed.
int put_in_place(std::FILE* file, const std::string& temporary, const std::string& target);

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
// the path is taken through write_target (no link another user could have planted is
// followed), no file is made where a link points (a link of the user's own opens the file it
// leads to only when that is there), and a link that appears at the end meanwhile is neither
// followed nor written through (O_NOFOLLOW). The descriptor, or -1 with errno set.
int open_by_writer_rules(const std::string& path, int flags, mode_t mode);

} // namespace zov

namespace zov {

// For a writer that puts several files in place together (a pair whose one file names the
// other), so that the moment between them holds renames only. The hidden file of
// create_beside, already written through to the disk by the caller (fflush and fsync), is
// renamed over target (a path write_target answered) and closed, without syncing anything;
// on failure the hidden file is removed. 0 or the errno of the step that failed.
int rename_synced_into_place(std::FILE* file, const std::string& temporary, const std::string& target);

// Syncs the folder that holds path, so the renames done in it are on the disk.
void sync_folder_of(const std::string& path);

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
