/*
 * Builds a folder tree under the invoking user's temp folder, points the environment at it, and
 * deletes it when the object goes. The constructor makes every folder before it sets a variable,
 * so a failure leaves the environment as it was. A filled m_folder together with m_owner tells the
 * destructor that there is something to remove and that this process may do it.
 */
#include "platform/core/tests/own_home.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <utility>
#include <unistd.h>

namespace zov::test {

namespace {

namespace fs = std::filesystem;

// The invoking user's TMPDIR (or /tmp): where the program's own folder is made.
fs::path invoking_temp_folder() {
  std::error_code ec;
  fs::path folder = fs::temp_directory_path(ec);
  return ec ? fs::path("/tmp") : folder;
}

// Succeeds also on a folder that already exists, as the root from mkdtemp does. The mode is set in
// a second step because the umask would trim one given at creation.
bool make_folder(const fs::path& folder, fs::perms mode) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec)
    return false;
  fs::permissions(folder, mode, ec);
  return !ec;
}

constexpr char marker[] = "ZOV_TEST_HOME";

void point_at(const char* variable, const fs::path& folder) { setenv(variable, folder.c_str(), 1); }

} // namespace

OwnHome::OwnHome() {
  // A home inherited from a parent program is used as it is; m_folder stays empty, so the
  // destructor here leaves it alone.
  if (const char* given = std::getenv(marker); given && *given)
    return;
  // Short names: socket paths made in TMPDIR have room for no more than 107 bytes.
  std::string pattern = (invoking_temp_folder() / "zov-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in pattern, which is why root is read from it
  // afterwards.
  if (!mkdtemp(pattern.data())) {
    std::perror("test program: no home of its own could be made");
    return;
  }
  const fs::path root = pattern;
  const fs::path home = root / "home";
  const fs::path runtime = root / "run";
  const fs::path temp = root / "tmp";
  constexpr fs::perms shared_temp = fs::perms::all | fs::perms::sticky_bit;
  // Others may pass through the root (0711) to reach tmp, but cannot list it.
  const std::pair<fs::path, fs::perms> folders[] = {
      {root, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec},
      {home, fs::perms::owner_all},
      {runtime, fs::perms::owner_all},
      {temp, shared_temp}};
  for (const auto& [folder, mode] : folders)
    if (!make_folder(folder, mode)) {
      std::fprintf(stderr, "test program: %s could not be made\n", folder.c_str());
      std::error_code ignored;
      fs::remove_all(root, ignored);
      return;
    }
  m_folder = root.string();
  m_owner = getpid();
  point_at(marker, root);
  point_at("HOME", home);
  point_at("XDG_CONFIG_HOME", home / ".config");
  point_at("XDG_DATA_HOME", home / ".local/share");
  point_at("XDG_CACHE_HOME", home / ".cache");
  point_at("XDG_STATE_HOME", home / ".local/state");
  point_at("XDG_RUNTIME_DIR", runtime);
  point_at("TMPDIR", temp);
  if (!std::getenv("ZOV_REGISTRY"))
    point_at("ZOV_REGISTRY", root / "registry");
}

OwnHome::~OwnHome() {
  if (m_folder.empty() || getpid() != m_owner)
    return;
  std::error_code ignored;
  fs::remove_all(m_folder, ignored);
}

} // namespace zov::test
