#include "platform/core/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <unistd.h>

namespace zov::fuzz {
namespace {

class scratch_file {
public:
  scratch_file() {
    const char* folder = std::getenv("TMPDIR");
    m_path = std::string(folder && *folder ? folder : "/tmp") + "/zov-fuzz-XXXXXX";
    m_fd = ::mkstemp(m_path.data());
    if (m_fd < 0)
      m_path.clear();
  }
  ~scratch_file() {
    if (m_fd < 0)
      return;
    ::close(m_fd);
    ::unlink(m_path.c_str());
  }
  scratch_file(const scratch_file&) = delete;
  scratch_file& operator=(const scratch_file&) = delete;

  bool store(const std::uint8_t* data, std::size_t size) {
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0)
      return false;
    for (std::size_t done = 0; done < size;) {
      const ssize_t count = ::pwrite(m_fd, data + done, size - done, static_cast<off_t>(done));
      if (count <= 0)
        return false;
      done += static_cast<std::size_t>(count);
    }
    return true;
  }
  const std::string& path() const { return m_path; }

private:
  std::string m_path;
  int m_fd = -1;
};

} // namespace

std::string store_input(const std::uint8_t* data, std::size_t size) {
  static scratch_file file;
  return file.store(data, size) ? file.path() : std::string();
}

int write_seeds(int argc, char** argv, const std::function<bool(const std::string& folder)>& write) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  if (write(std::string(argv[1]) + "/"))
    return 0;
  std::fprintf(stderr, "%s: the seeds could not be written to %s\n", argv[0], argv[1]);
  return 1;
}

bool write_file(const std::string& path, std::string_view bytes) {
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bool(file);
}

} // namespace zov::fuzz
