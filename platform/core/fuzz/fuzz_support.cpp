/*
 * Keeps one scratch file, one scratch folder and two ports per process, each a function-local
 * static built on first use. Preparing a registry file, whether by storing or removing it, first
 * passes a gate that silences the user interface and points ZOV_REGISTRY at the scratch folder.
 * Failures come back as false or an empty path, so callers have to test the result before using
 * it.
 */
#include "platform/core/fuzz/fuzz_support.h"

#include "platform/core/regular_file.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <utility>

namespace zov::fuzz {
namespace {

// Scratch files live in memory where the system offers a folder for that: the registry store
// syncs each write to the disk (the file and its folder), and on a busy disk those syncs took
// nearly all of an input's time in the targets that write the store (a dozen writes an
// input, about ten inputs a second). Nothing written here has to outlast the run.
std::string temporary_folder() {
  constexpr const char* in_memory = "/dev/shm";
  // Making a file in a folder needs both write and search permission; lacking either falls back to
  // the disk.
  if (::access(in_memory, W_OK | X_OK) == 0)
    return in_memory;
  const char* folder = std::getenv("TMPDIR");
  // An empty TMPDIR counts as unset, or the scratch path would start at the root folder.
  return folder && *folder ? folder : "/tmp";
}

class scratch_file {
public:
  scratch_file() {
    m_path = temporary_folder() + "/zov-fuzz-XXXXXX";
    // mkstemp replaces the X's in place, so m_path then holds the real name.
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
    // Truncating first drops the tail of a longer earlier input: 3 bytes stored after 10 leave 3,
    // and an empty input leaves an empty file.
    if (m_fd < 0 || ::ftruncate(m_fd, 0) != 0)
      return false;
    for (std::size_t done = 0; done < size;) {
      // The explicit offset makes the descriptor's position irrelevant between inputs. After a
      // short write the rest follows: if 60 of 100 bytes were taken, the next call writes 40 at
      // offset 60.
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

class scratch_tree {
public:
  scratch_tree() {
    m_path = temporary_folder() + "/zov-fuzz-XXXXXX";
    if (!::mkdtemp(m_path.data()))
      m_path.clear();
  }
  ~scratch_tree() {
    std::error_code ignored;
    if (!m_path.empty())
      std::filesystem::remove_all(m_path, ignored);
  }
  scratch_tree(const scratch_tree&) = delete;
  scratch_tree& operator=(const scratch_tree&) = delete;
  const std::string& path() const { return m_path; }

private:
  std::string m_path;
};

class quiet_port final : public UiPort {
public:
  int message_box(std::string_view, std::string_view, unsigned flags) override { return default_box_result(flags); }
  std::optional<std::string> choose_open_file(const FileChoice&) override { return std::nullopt; }
  std::optional<std::string> choose_save_file(const FileChoice&) override { return std::nullopt; }
  std::optional<std::string> choose_folder(std::string_view, std::string_view) override { return std::nullopt; }
};

class numbered_text_port final : public ResourceScopePort {
public:
  ResourceSet* current() override { return m_current; }
  ResourceSet* set_current(ResourceSet* set) override { return std::exchange(m_current, set); }
  std::optional<std::string> find_string(unsigned id) override { return "#" + std::to_string(id); }

private:
  ResourceSet* m_current = nullptr;
};

} // namespace

void numbered_texts() {
  // Static because the installed port is kept by pointer and has to outlive this call.
  static numbered_text_port port;
  install_resource_scope_port(&port);
}

void quiet_ui() {
  static quiet_port port;
  // Declared after the port, so at exit the scope is destroyed before the port it was given.
  static ScopedUiPort scope{port};
}

const std::string& scratch_folder() {
  static scratch_tree folder;
  return folder.path();
}

bool point_at_scratch_folder(const char* variable) {
  return !scratch_folder().empty() && ::setenv(variable, scratch_folder().c_str(), 1) == 0;
}

namespace {

bool registry_in_scratch_folder() {
  // The first outcome is kept, a failure included: later calls answer the same without trying
  // again.
  static const bool ready = [] {
    quiet_ui();
    return point_at_scratch_folder("ZOV_REGISTRY");
  }();
  return ready;
}

} // namespace

bool store_registry_file(const char* root_file, const std::uint8_t* data, std::size_t size) {
  // The gate has to come first: without a scratch folder the path would be "/" plus root_file.
  return registry_in_scratch_folder() && write_file(scratch_folder() + "/" + root_file,
                                                    std::string_view(reinterpret_cast<const char*>(data), size));
}

bool empty_registry_file(const char* root_file) {
  if (!registry_in_scratch_folder())
    return false;
  std::error_code error;
  // Removing a file that is not there sets no error, so an absent root counts as success.
  std::filesystem::remove(scratch_folder() + "/" + root_file, error);
  return !error;
}

bool write_registry_seed(const char* root_file, const std::string& path) {
  // 64 MiB, that is 67108864 bytes; a larger store gives EFBIG and no seed is written.
  constexpr std::size_t largest_store = std::size_t(64) << 20;
  const file_bytes store = read_regular_file(scratch_folder() + "/" + root_file, largest_store);
  return store.error == 0 && write_file(path, store.bytes);
}

std::vector<std::string> arguments_of(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0)
      arguments.emplace_back();
    else
      arguments.back() += char(data[i]);
  }
  return arguments;
}

std::string store_input(const std::uint8_t* data, std::size_t size) {
  static scratch_file file;
  // One file serves all calls, so the path stays the same and each input replaces the one before.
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
  // Opening truncates an existing file but makes no missing folder; a failed open stays in the
  // stream's state and is reported below.
  std::ofstream file(path, std::ios::binary);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return bool(file);
}

} // namespace zov::fuzz
