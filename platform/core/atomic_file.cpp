#include "platform/core/atomic_file.h"

#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace zov {
namespace {

std::string parent_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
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

} // namespace

std::FILE* create_beside(const std::string& target, std::string& temporary) {
  temporary = parent_of(target) + "/.w-XXXXXX";
  const int descriptor = ::mkostemp(temporary.data(), O_CLOEXEC);
  if (descriptor < 0)
    return nullptr;
  ::fchmod(descriptor, mode_for(target));
  std::FILE* file = ::fdopen(descriptor, "wb");
  if (!file) {
    const int error = errno;
    ::close(descriptor);
    ::unlink(temporary.c_str());
    errno = error;
  }
  return file;
}

int put_in_place(std::FILE* file, const std::string& temporary, const std::string& target) {
  errno = 0;
  int error = std::fflush(file) == 0 && ::fsync(::fileno(file)) == 0 ? 0 : last_error();
  if (std::fclose(file) != 0 && error == 0)
    error = last_error();
  if (error == 0 && ::rename(temporary.c_str(), target.c_str()) != 0)
    error = last_error();
  if (error != 0)
    ::unlink(temporary.c_str());
  return error;
}

int replace_file(const std::string& path, std::string_view bytes) {
  std::error_code ignored; // a folder that cannot be made fails the file's creation below
  std::filesystem::create_directories(parent_of(path), ignored);
  std::string temporary;
  std::FILE* file = create_beside(path, temporary);
  if (!file)
    return last_error();
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    const int error = last_error();
    std::fclose(file);
    ::unlink(temporary.c_str());
    return error;
  }
  return put_in_place(file, temporary, path);
}

} // namespace zov
