/*
 * Works out the user's folders and turns Windows paths into native ones. home_folder supplies the
 * base both for the XDG fallbacks and for paths with a drive. native_path only rewrites text,
 * whereas resolve_below looks up each component on disk and takes over the spelling found there.
 * Nothing is cached, so a changed environment variable counts from the next call.
 */
#include "platform/text/paths.h"

#include "platform/text/folder_search.h"

#include <cctype>
#include <cstdlib>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace zov {
namespace {

constexpr std::string_view ProgramExtension = ".exe";

// The value of an environment variable when it holds an absolute path.
std::optional<std::string> absolute_env(const char* name) {
  // A relative or empty value counts as unset.
  const char* value = std::getenv(name);
  if (value && value[0] == '/')
    return std::string(value);
  return std::nullopt;
}

std::optional<std::string> account_home() {
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // getpwuid_r also returns 0 when the account has no entry, and then leaves found null. pw_dir
  // points into buffer, so it is copied before the buffer goes.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
      found->pw_dir && found->pw_dir[0] == '/')
    return std::string(found->pw_dir);
  return std::nullopt;
}

std::string user_folder(const char* xdg_variable, std::string_view below_home) {
  const auto base = absolute_env(xdg_variable);
  return (base ? *base : home_folder() + std::string(below_home)) + "/zov";
}

bool starts_with_drive(std::string_view path) {
  return path.size() >= 2 && std::isalpha(static_cast<unsigned char>(path[0])) && path[1] == ':';
}

bool is_separator(char c) { return c == '\\' || c == '/'; }

std::vector<std::string_view> split_components(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  // Runs one step past the end to close the last part. Empty parts are dropped, so
  // "\Kelvara\\Kelvara.exe" gives two. The parts are views into the caller's text and must not
  // outlive it.
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i == path.size() || is_separator(path[i])) {
      if (i > start)
        parts.push_back(path.substr(start, i - start));
      start = i + 1;
    }
  }
  return parts;
}

// The entry of `folder` that a program's name ("Kelvara.exe") stands for.
std::optional<std::string> find_program(const std::string& folder, std::string_view name) {
  // A bare ".exe" is not shortened, since that would leave an empty name to look for.
  if (name.size() > ProgramExtension.size() && ends_with_ignoring_case(name, ProgramExtension))
    if (auto found = find_entry_ignoring_case(folder, name.substr(0, name.size() - ProgramExtension.size())))
      return found;
  return find_entry_ignoring_case(folder, name);
}

} // namespace

std::string home_folder() {
  if (auto home = absolute_env("HOME"))
    return *home;
  if (auto home = account_home())
    return *home;
  return "/tmp";
}

std::string data_folder() { return user_folder("XDG_DATA_HOME", "/.local/share"); }

std::string cache_folder() { return user_folder("XDG_CACHE_HOME", "/.cache"); }

std::string config_folder() { return user_folder("XDG_CONFIG_HOME", "/.config"); }

std::string native_path(std::string_view system_path) {
  std::string path;
  if (starts_with_drive(system_path)) {
    // The letter itself is dropped, so "C:\Data" and "D:\Data" give the same folder. "C:Data" has
    // no separator of its own and gets one below.
    system_path.remove_prefix(2);
    path = home_folder();
    if (!system_path.empty() && !is_separator(system_path.front()))
      path += '/';
  }
  for (char c : system_path)
    path += c == '\\' ? '/' : c;
  return path;
}

std::optional<std::string> resolve_below(const std::string& base, std::string_view system_path) {
  const auto parts = split_components(system_path);
  std::string path = base;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (parts[i] == ".")
      continue;
    // Refused wherever it stands, even in "a\..\b", which would stay below base.
    if (parts[i] == "..")
      return std::nullopt;
    const bool last = i + 1 == parts.size();
    // Only the last component may lose its ".exe"; a folder's name is looked up as given.
    const auto entry = last ? find_program(path, parts[i]) : find_entry_ignoring_case(path, parts[i]);
    if (!entry)
      return std::nullopt;
    path += '/' + *entry;
  }
  return path;
}

bool names_a_pattern(std::string_view path) {
  // Only '/' separates here, so the path should already be native. A '*' in a folder's name does
  // not count: "/a*b/c.dra" is no pattern.
  const size_t slash = path.rfind('/');
  return path.find_first_of("*?", slash == std::string_view::npos ? 0 : slash + 1) != std::string_view::npos;
}

} // namespace zov
