#pragma once
// Reading files that come from outside: only a regular file is opened, and what is not one
// (a folder, a FIFO, a device, a socket) is refused before it can block the reader, since
// the file is opened without waiting and looked at before the first read.

#include <cstddef>
#include <cstdio>
#include <string>

namespace zov {

// A descriptor open for reading (close-on-exec), or -1 with errno set: EISDIR for a
// folder, EINVAL for another kind of file that is not a regular one.
int open_regular_file(const std::string& path);

// The same as a buffered stream ("rb"); null with errno set.
std::FILE* open_regular_stream(const std::string& path);

struct file_bytes {
  int error = 0; // 0, an errno value, or EFBIG when the file is larger than asked
  std::string bytes;
};

// The whole file when it holds at most max_size bytes; bytes stay empty on an error.
file_bytes read_regular_file(const std::string& path, std::size_t max_size);

} // namespace zov
