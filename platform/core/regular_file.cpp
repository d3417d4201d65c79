/*
 * Opens a path without waiting, checks the open descriptor with fstat and hands on only a regular
 * file, as a descriptor, a stream or its bytes. Checking the descriptor instead of the path means
 * that the file examined is the one read, even if the name is given to another file meanwhile.
 */
#include "platform/core/regular_file.h"

#include "platform/core/file_descriptor.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

int open_regular(const std::string& path, struct stat& info) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (descriptor < 0)
    return -1;
  int error = 0;
  // The last test also takes O_NONBLOCK off again, as only the open needed it; close-on-exec is a
  // descriptor flag, which F_SETFL leaves alone.
  if (::fstat(descriptor, &info) != 0)
    error = errno;
  else if (!S_ISREG(info.st_mode))
    error = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
  else if (::fcntl(descriptor, F_SETFL, O_RDONLY) != 0)
    error = errno;
  if (error != 0) {
    ::close(descriptor);
    // close may change errno, so the first failure is put back after it.
    errno = error;
    return -1;
  }
  return descriptor;
}

} // namespace

file_stamp stamp_of(const struct stat& info) {
  constexpr std::int64_t second_ns = 1000000000;
  return {std::uint64_t(info.st_dev), std::uint64_t(info.st_ino), std::uint64_t(info.st_size),
          std::int64_t(info.st_mtim.tv_sec) * second_ns + info.st_mtim.tv_nsec,
          std::int64_t(info.st_ctim.tv_sec) * second_ns + info.st_ctim.tv_nsec};
}

int open_regular_file(const std::string& path) {
  struct stat info {};
  return open_regular(path, info);
}

std::FILE* open_regular_stream(const std::string& path) {
  const int descriptor = open_regular_file(path);
  if (descriptor < 0)
    return nullptr;
  // On success the stream owns the descriptor and fclose closes it; on failure it is still ours to
  // close.
  std::FILE* file = ::fdopen(descriptor, "rb");
  if (!file) {
    const int error = errno;
    ::close(descriptor);
    errno = error;
  }
  return file;
}

file_bytes read_regular_file(const std::string& path, std::size_t max_size) {
  struct stat info {};
  const FileDescriptor file(open_regular(path, info));
  if (file.get() < 0) {
    file_bytes result;
    result.error = errno;
    return result;
  }
  return read_open_file(file.get(), info, max_size);
}

file_bytes read_open_file(int descriptor, const struct stat& info, std::size_t max_size) {
  file_bytes result;
  result.stamp = stamp_of(info);
  char block[65536];
  for (;;) {
    const ssize_t count = ::read(descriptor, block, sizeof block);
    if (count < 0 && errno == EINTR)
      continue;
    // Tested before appending, so bytes never outgrows max_size. With a limit of 10, a file of 10
    // bytes passes, as the final read adds 0, while 11 bytes give EFBIG.
    if (count < 0 || result.bytes.size() + std::size_t(count) > max_size) {
      result.error = count < 0 ? errno : EFBIG;
      result.bytes.clear();
      return result;
    }
    if (count == 0)
      return result;
    result.bytes.append(block, std::size_t(count));
  }
}

} // namespace zov
