/*
 * Writes a file's new content to a temporary file in the same folder, then renames it over the
 * target. replace_file runs the steps in order: create_beside opens the temporary file, the bytes
 * go in, and put_in_place finishes the swap. Each failure after creation deletes the temporary
 * file, so the target keeps its old content.
 */
#include "standins/relay_sim/atomic_file.h"

#include <filesystem>
#include <unistd.h>

namespace relay_sim {
namespace {

std::string parent_of(const std::string& path) {
  const size_t slash = path.rfind('/');
  // For "/a" this is empty, and the slash create_beside adds makes it the root.
  return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

} // namespace

std::FILE* create_beside(const std::string& target, std::string& temporary) {
  temporary = parent_of(target) + "/.w-XXXXXX";
  const int descriptor = mkstemp(temporary.data());
  if (descriptor < 0)
    return nullptr;
  std::FILE* file = fdopen(descriptor, "wb");
  if (!file) {
    ::close(descriptor);
    unlink(temporary.c_str());
  }
  return file;
}

bool put_in_place(std::FILE* file, const std::string& temporary, const std::string& target) {
  // The bytes must reach the disk before the rename makes them visible under the target's name.
  const bool written = std::fflush(file) == 0 && fsync(fileno(file)) == 0;
  const bool closed = std::fclose(file) == 0;
  if (written && closed && rename(temporary.c_str(), target.c_str()) == 0)
    return true;
  unlink(temporary.c_str());
  return false;
}

bool replace_file(const std::string& path, std::span<const uint8_t> bytes) {
  std::error_code ignored;
  std::filesystem::create_directories(parent_of(path), ignored);
  std::string temporary;
  std::FILE* file = create_beside(path, temporary);
  if (!file)
    return false;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    std::fclose(file);
    unlink(temporary.c_str());
    return false;
  }
  return put_in_place(file, temporary, path);
}

} // namespace relay_sim
