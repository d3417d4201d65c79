#pragma once
// Reading files that come from outside: only a regular file is opened, and what is not one
// (a folder, a FIFO, a device, a socket) is refused before it can block the reader, since
// the file is opened without waiting and looked at before the first read.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

struct stat;

namespace zov {

// What tells one version of a file from another without reading it: the file itself (device
// and inode: a file replaced by rename is another file), its size, and the times of its last
// change of content and of state (nanoseconds; the state changes with every write, also one
// that sets the content time back).
struct file_stamp {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modified_ns = 0;
  std::int64_t changed_ns = 0;

  bool operator==(const file_stamp&) const = default;
};

file_stamp stamp_of(const struct stat& info);

// A descriptor open for reading (close-on-exec), or -1 with errno set: EISDIR for a
// folder, EINVAL for another kind of file that is not a regular one.
int open_regular_file(const std::string& path);

// The same as a buffered stream ("rb"); null with errno set.
std::FILE* open_regular_stream(const std::string& path);

struct file_bytes {
  int error = 0; // 0, an errno value, or EFBIG when the file is larger than asked
  std::string bytes;
  file_stamp stamp; // of the file that was opened, taken before its first byte was read
};

// The whole file when it holds at most max_size bytes; bytes stay empty on an error.
file_bytes read_regular_file(const std::string& path, std::size_t max_size);

// The same from a regular file the caller has opened and looked at (info from fstat of it),
// read from where it stands.
file_bytes read_open_file(int descriptor, const struct stat& info, std::size_t max_size);

} // namespace zov
