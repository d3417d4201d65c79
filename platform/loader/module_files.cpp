/*
 * Turns a system library name into the name of a ".so" file and looks that up among the entries of
 * one folder. Both lookups first refuse a relative folder or a name with a folder part, then
 * translate the name, search the folder and drop entries that are not regular files.
 */
#include "platform/loader/module_files.h"

#include "platform/loader/module_path.h"
#include "platform/text/folder_search.h"

#include <filesystem>
#include <system_error>

namespace zov {
namespace {

constexpr std::string_view WindowsExtension = ".dll";
constexpr std::string_view ModuleExtension = ".so";

bool is_plain_file_name(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string_view::npos;
}

// The error_code overload does not throw: a path that cannot be queried counts as no regular file.
bool is_regular_file(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}

} // namespace

std::string module_file_name(std::string_view system_name) {
  if (ends_with_ignoring_case(system_name, ModuleExtension))
    return std::string(system_name);
  // One extension is cut at most: "x.DLL.dll" becomes "x.DLL.so".
  if (ends_with_ignoring_case(system_name, WindowsExtension))
    system_name.remove_suffix(WindowsExtension.size());
  return std::string(system_name) + std::string(ModuleExtension);
}

std::optional<std::string> find_module_file(const std::string& folder, std::string_view system_name) {
  if (!is_absolute_path(folder) || !is_plain_file_name(system_name))
    return std::nullopt;
  const auto entry = find_entry_ignoring_case(folder, module_file_name(system_name));
  if (!entry)
    return std::nullopt;
  // The path takes the spelling found on disk, not the one asked for.
  std::string path = folder + '/' + *entry;
  return is_regular_file(path) ? std::optional(path) : std::nullopt;
}

std::vector<std::string> find_module_files(const std::string& folder, std::string_view system_pattern) {
  std::vector<std::string> paths;
  if (!is_absolute_path(folder) || !is_plain_file_name(system_pattern))
    return paths;
  for (const std::string& entry : find_entries_matching(folder, module_file_name(system_pattern))) {
    std::string path = folder + '/' + entry;
    if (is_regular_file(path))
      paths.push_back(std::move(path));
  }
  return paths;
}

} // namespace zov
