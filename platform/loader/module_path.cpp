/*
 * Finds the files behind the running code: the executable through /proc/self/exe, a module through
 * the dynamic loader's entry for an address inside it. The folder functions cut the last part off
 * such a path, and failed lookups come back as empty strings.
 */
#include "platform/loader/module_path.h"

#include <cstdlib>
#include <dlfcn.h>
#include <filesystem>
#include <link.h>
#include <system_error>

namespace zov {

std::string executable_path() {
  std::error_code ec;
  auto path = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::string() : path.string();
}

std::string program_folder() {
  const char* configured = std::getenv("ZOV_PROGRAM_DIR");
  // A relative value is ignored like an unset one; whether the folder exists is not checked.
  if (configured && is_absolute_path(configured))
    return configured;
  return folder_of(executable_path());
}

std::string module_path_of(const void* address) {
  Dl_info info{};
  link_map* map = nullptr;
  // The lookup fails for an address that lies in no loaded module, null included.
  if (!dladdr1(address, &info, reinterpret_cast<void**>(&map), RTLD_DL_LINKMAP) || !map)
    return {};
  // The executable's own entry has no name (dladdr would give argv[0], which may be relative).
  if (!map->l_name || map->l_name[0] == '\0')
    return executable_path();
  std::error_code ec;
  // A relative l_name is completed with the working folder of this moment.
  auto path = std::filesystem::absolute(map->l_name, ec);
  return ec ? std::string() : path.string();
}

std::string module_folder_of(const void* address) {
  const std::string path = module_path_of(address);
  return path.empty() ? std::string() : folder_of(path);
}

bool is_absolute_path(std::string_view path) { return !path.empty() && path.front() == '/'; }

std::string folder_of(const std::string& path) {
  return std::filesystem::path(path).parent_path().string();
}

} // namespace zov
