/*
 * Answers questions about a module's version record and lists the modules loaded beside it. A
 * module given by name is turned into a file path by module_file, one given by instance by
 * GetFileNameFromInstance; read_record then fetches the record and the method picks its part. A
 * path that is not found travels on as an empty string and a record that cannot be read as an
 * empty optional, so each method needs only one check to give its empty answer. Listing starts
 * from loaded_module_path instead, since a file that is merely on disk has no modules beside it in
 * the process. The object keeps nothing between calls.
 */
#include "common/version/version_info.h"

#include "common/version/language_table.h"
#include "platform/loader/module_files.h"
#include "platform/loader/module_path.h"
#include "platform/loader/version_record.h"
#include "platform/text/folder_search.h"

#include <filesystem>
#include <link.h>
#include <optional>
#include <system_error>

namespace {

// Counts bytes. The longest name in the language table's regions, "English (United Kingdom)", has
// 24, so the limit cuts none of the present names.
constexpr std::size_t MaxLanguageNameLength = 40;

struct SplitPath {
  std::string folder;
  std::string name;
};

// Splits at the last slash. A path without one has no folder and gives nothing, which also covers
// the empty path of an unknown module.
std::optional<SplitPath> split_path(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos)
    return std::nullopt;
  // The folder is normalised as text so that two spellings compare equal: "/a/b/../lib" becomes
  // "/a/lib". Symbolic links are not resolved.
  return SplitPath{std::filesystem::path(path.substr(0, slash)).lexically_normal().string(), path.substr(slash + 1)};
}

// Called by dl_iterate_phdr once for each loaded module; data is the vector that
// loaded_module_paths passes in. Returning 0 continues the walk, and any other value would end it
// early.
int collect_module(dl_phdr_info* info, size_t, void* data) {
  auto& paths = *static_cast<std::vector<std::string>*>(data);
  const char* name = info->dlpi_name;
  if (!name || name[0] == '\0') {
    // Only an unnamed entry that comes before any stored path is taken as the program; later
    // unnamed ones are dropped, so the program is not listed twice.
    if (paths.empty()) // the program itself comes first and carries no name
      paths.push_back(zov::executable_path());
    return 0;
  }
  if (name[0] == '/') // the kernel's virtual library has no file
    paths.emplace_back(name);
  return 0;
}

// The full paths of the modules of this process, the program first, then in load order.
std::vector<std::string> loaded_module_paths() {
  std::vector<std::string> paths;
  dl_iterate_phdr(collect_module, &paths);
  return paths;
}

// A backslash counts as a separator too, so a name like "sub\x.dll" is not taken for a plain file
// name.
bool is_plain_name(std::string_view name) { return name.find_first_of("/\\") == std::string_view::npos; }

// The loaded module named module (null: the program), compared by file name without case as
// the system compares module names; an absolute path must match exactly.
std::string loaded_module_path(const char* module) {
  if (!module)
    return zov::executable_path();
  const std::string wanted(module);
  for (const std::string& path : loaded_module_paths()) {
    // An absolute path is compared whole and with case, so a module of the same file name in
    // another folder does not match.
    if (zov::is_absolute_path(wanted)) {
      if (path == wanted)
        return path;
      continue;
    }
    // The wanted name is tried as written and then as module_file_name turns it into a library's
    // file name, which is how "fixture_one.DLL" finds Fixture_One.so. With several matches the
    // first in load order wins.
    const auto split = split_path(path);
    if (split && (zov::equal_ignoring_case(split->name, wanted) ||
                  zov::equal_ignoring_case(split->name, zov::module_file_name(wanted))))
      return path;
  }
  return {};
}

// The file of module: null the program; an absolute path as it is; a plain name a loaded
// module of that name, else that library in the program's folder. Never the working folder.
std::string module_file(const char* module) {
  // Null has to be sorted out before anything reads the name. An absolute path is passed on
  // without a check that the file exists; reading the record finds that out.
  if (!module || zov::is_absolute_path(module))
    return module ? std::string(module) : zov::executable_path();
  if (!is_plain_name(module) || module[0] == '\0')
    return {};
  // A loaded module goes before a file of the same name in the program's folder, so the answer
  // describes the library actually in use.
  if (std::string loaded = loaded_module_path(module); !loaded.empty())
    return loaded;
  return zov::find_module_file(zov::program_folder(), module).value_or(std::string());
}

std::optional<zov::VersionRecord> read_record(const std::string& path) {
  // An empty path means that the module was not found, so there is no file to read.
  if (path.empty())
    return std::nullopt;
  return zov::read_version_record(path).record;
}

std::optional<zov::VersionRecord> record_of(const char* module) { return read_record(module_file(module)); }

std::string version_text(const std::optional<zov::VersionRecord>& record, int parts) {
  if (!record)
    return {};
  std::string text = std::to_string(record->version[0]);
  for (int i = 1; i < parts; ++i)
    text += '.' + std::to_string(record->version[i]);
  return text;
}

// Copies the loader's version into the public struct, whose defaulted comparison then checks all
// four numbers.
CVersionInfo::FileVersionDigits digits_of(const zov::FileVersion& version) {
  return {version[0], version[1], version[2], version[3]};
}

} // namespace

std::string CVersionInfo::GetFileVersionString(const char* module) const { return version_text(record_of(module), 4); }

std::string CVersionInfo::GetFileVersionString(HINSTANCE instance) const {
  return version_text(read_record(GetFileNameFromInstance(instance)), 4);
}

std::string CVersionInfo::GetFileReleaseString(const char* module) const { return version_text(record_of(module), 3); }

std::string CVersionInfo::GetFileReleaseString(HINSTANCE instance) const {
  return version_text(read_record(GetFileNameFromInstance(instance)), 3);
}

CVersionInfo::FileVersionDigits CVersionInfo::GetFileVersionDigits(const char* module) const {
  const auto record = record_of(module);
  return record ? digits_of(record->version) : FileVersionDigits{};
}

int CVersionInfo::CompareFileVersion(const char* module1, const char* module2) const {
  // When the first record cannot be read the answer is settled, and the second file is not opened.
  const auto first = record_of(module1);
  if (!first)
    return -1;
  const auto second = record_of(module2);
  // The && is evaluated before the ?:, so a missing second record gives -1 without its version
  // being touched.
  return second && first->version == second->version ? 0 : -1;
}

int CVersionInfo::CompareFileVersion(FileVersionDigits digits, const char* module) const {
  const auto record = record_of(module);
  return record && digits_of(record->version) == digits ? 0 : -1;
}

uint32_t CVersionInfo::GetVersionLanguageID(const char* module) const {
  const auto record = record_of(module);
  return record ? record->language : 0;
}

std::string CVersionInfo::GetVersionLanguageName(const char* module) const {
  const auto record = record_of(module);
  // An identifier unknown to the language table gives an empty name, which substr(0, ...) leaves
  // empty.
  return record ? zov::language_name(record->language).substr(0, MaxLanguageNameLength) : std::string();
}

std::string CVersionInfo::GetLegalCopyrightText(const char* module) const {
  const auto record = record_of(module);
  return record ? record->copyright : std::string();
}

bool CVersionInfo::GetSubModules(const char* module, std::vector<std::string>& names, bool all) const {
  // Cleared before the search, because a module that is not loaded returns without reaching
  // ListSubModules and must not leave old names behind.
  names.clear();
  const std::string path = loaded_module_path(module);
  return !path.empty() && ListSubModules(path, names, all);
}

bool CVersionInfo::GetSubModules(HINSTANCE instance, std::vector<std::string>& names, bool all) const {
  names.clear();
  return ListSubModules(GetFileNameFromInstance(instance), names, all);
}

int CVersionInfo::GetSubModules(const char* module, std::vector<std::string>& names, int all) const {
  // all == 1 is a bool and therefore selects the bool overload. Passing all itself would call this
  // function again without end.
  return GetSubModules(module, names, all == 1) ? 1 : 0;
}

int CVersionInfo::GetSubModules(HINSTANCE instance, std::vector<std::string>& names, int all) const {
  return GetSubModules(instance, names, all == 1) ? 1 : 0;
}

// The null check belongs here, as null stands for the program and not for an address to look up.
std::string CVersionInfo::GetFileNameFromInstance(HINSTANCE instance) {
  return instance ? zov::module_path_of(instance) : zov::executable_path();
}

bool CVersionInfo::ListSubModules(const std::string& module_path, std::vector<std::string>& names, bool all) {
  names.clear();
  const auto module = split_path(module_path);
  // Fails for the empty path of an instance that lies in no known module, with the list already
  // empty.
  if (!module)
    return false;
  for (const std::string& path : loaded_module_paths()) {
    const auto other = split_path(path);
    // The module itself is recognised by file name alone, so a module of the same name from
    // another folder is left out as well. Names are compared with case here, and the result keeps
    // load order.
    if (other && other->name != module->name && (all || other->folder == module->folder))
      names.push_back(other->name);
  }
  return true;
}
