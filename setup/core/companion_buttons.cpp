/*
 * Checks the folder for both companion programs before it opens the registry, so an incomplete
 * installation leaves the store untouched.
 */
#include "setup/core/companion_buttons.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"

#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace brenlow {
namespace {

bool is_program(const std::string& path) {
  std::error_code error;
  // The error_code overload makes a missing or unreadable path answer false instead of throwing.
  return std::filesystem::is_regular_file(path, error) && ::access(path.c_str(), X_OK) == 0;
}

} // namespace

companion_buttons enable_companion_buttons(const std::string& program_folder) {
  for (const char* program : companion_programs)
    if (program_folder.empty() || !is_program(program_folder + "/" + program))
      return companion_buttons::not_installed;
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path))
    return companion_buttons::failed;
  companion_buttons result = companion_buttons::kept;
  // Only existence is tested, so a stored 0 also counts as a choice. Zero from this Write means
  // success.
  if (!registry.VerifyValue(prefs::kelvara))
    result = registry.Write(prefs::kelvara, 1ul) == 0 ? companion_buttons::switched_on : companion_buttons::failed;
  registry.Close();
  return result;
}

} // namespace brenlow
