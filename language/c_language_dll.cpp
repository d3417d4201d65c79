#include "language/c_language_dll.h"

#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "common/version/language_table.h"
#include "common/version/version_info.h"
#include "language/language_library.h"
#include "platform/gui/qt_language.h"
#include "platform/gui/resource_chain.h"
#include "platform/loader/module_files.h"
#include "platform/loader/module_path.h"

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

constexpr char LibraryPattern[] = "_L_*.dll";

// The module whose libraries are looked for is the running program: its file carries the
// version the libraries must match, and they lie in the program's folder.
std::string module_file() { return zov::executable_path(); }
std::string module_folder() { return zov::program_folder(); }

// Qt's own texts (standard buttons, file dialogs) follow the language of the program's texts.
void use_qt_language_of(uint16_t id) {
  for (const zov::LanguageRow& row : zov::language_rows())
    if (row.primary_id == id) {
      zov::gui::use_qt_language(row.iso_code);
      return;
    }
}

// The language each program runs in, by the settings it reads it from: fixed at its start,
// so that a choice made while it runs waits for the next start in every module of the process.
std::map<std::string, uint16_t>& running_languages() {
  static std::map<std::string, uint16_t> languages;
  return languages;
}

} // namespace

c_language_dll::c_language_dll(std::string application_name, std::string registry_path)
    : m_registry_path(std::move(registry_path)), m_application_name(std::move(application_name)) {
  if (m_registry_path.empty())
    m_registry_path = "Software\\ZOV\\" + m_application_name + "\\Settings";
}

c_language_dll::~c_language_dll() = default;

uint16_t c_language_dll::get_language_id() {
  const auto running = running_languages().find(m_registry_path);
  m_language_id = running != running_languages().end() ? running->second : stored_language_id();
  return m_language_id;
}

uint16_t c_language_dll::stored_language_id() const {
  CRegistry registry(HKEY_CURRENT_USER);
  CString stored;
  if (registry.OpenOrCreate(HKEY_CURRENT_USER, m_registry_path.c_str()) && registry.Read(prefs::language, stored))
    return name_to_id(stored);
  return system_language_id();
}

// While a program runs, its language is not stored again: that would undo a choice made
// for the next start.
bool c_language_dll::load_current() {
  const bool running = running_languages().contains(m_registry_path);
  const uint16_t id = get_language_id();
  return use_library(id, find_library(id), !running);
}

bool c_language_dll::load_at_start() {
  const uint16_t id = stored_language_id();
  running_languages()[m_registry_path] = id;
  m_language_id = id;
  return use_library(id, find_library(id), true);
}

void c_language_dll::end_run() { running_languages().erase(m_registry_path); }

int c_language_dll::scan() {
  m_names.clear();
  m_ids.clear();
  m_library_languages.clear();
  if (module_file().empty())
    return 0;
  m_paths = find_files(module_folder());
  for (const std::string& path : m_paths) {
    uint16_t id = 0;
    uint32_t full_id = 0;
    std::string name;
    if (check_library(path, id, full_id, name)) {
      m_ids.push_back(id);
      m_library_languages.push_back(full_id);
      m_names.push_back(name);
    }
  }
  return int(m_paths.size());
}

std::string c_language_dll::get_name(int index) const {
  return index >= 0 && index < int(m_names.size()) ? m_names[index] : std::string();
}

uint16_t c_language_dll::select_by_index(int index) {
  scan();
  if (index < 0 || index >= int(m_ids.size()))
    return 0;
  const uint16_t id = m_ids[index];
  store_language(id);
  return id;
}

uint16_t c_language_dll::select_by_id(uint16_t id) {
  scan();
  if (id == 0 || std::find(m_ids.begin(), m_ids.end(), id) == m_ids.end())
    return 0;
  store_language(id);
  return id;
}

bool c_language_dll::select(uint16_t id) { return use_library(id, find_library(id), true); }

// path: what find_library found for id, a library of the program's version, or empty.
bool c_language_dll::use_library(uint16_t id, const std::string& path, bool store) {
  if (path.empty() || !load_library(path))
    return false;
  m_language_id = id;
  if (store)
    store_language(id);
  use_qt_language_of(id);
  return true;
}

zov::gui::ResourceProvider* c_language_dll::language_resources() const { return m_library; }

uint16_t c_language_dll::system_language_id() { return zov::user_locale_language(); }

uint16_t c_language_dll::name_to_id(std::string_view name) { return zov::language_of_name(name); }

std::string c_language_dll::id_to_name(uint16_t id) {
  for (const zov::LanguageRow& row : zov::language_rows())
    if (row.primary_id == id)
      return row.three_letter_name;
  return {};
}

std::vector<std::string> c_language_dll::find_files(const std::string& folder) const {
  std::vector<std::string> matching;
  for (std::string& path : zov::find_module_files(folder, m_application_name + LibraryPattern))
    if (version_matches(path))
      matching.push_back(std::move(path));
  return matching;
}

std::string c_language_dll::find_library(uint16_t id) {
  m_paths = find_files(module_folder());
  for (const std::string& path : m_paths) {
    uint16_t library_id = 0;
    uint32_t full_id = 0;
    std::string name;
    if (check_library(path, library_id, full_id, name) && library_id == id)
      return path;
  }
  return {};
}

bool c_language_dll::check_library(const std::string& path, uint16_t& id, uint32_t& full_id,
                                   std::string& name) const {
  const CVersionInfo info;
  full_id = info.GetVersionLanguageID(path.c_str());
  id = zov::primary_language(full_id);
  name = info.GetVersionLanguageName(path.c_str());
  return id != 0;
}

bool c_language_dll::version_matches(const std::string& path) const {
  const std::string module = module_file();
  return !module.empty() && CVersionInfo().CompareFileVersion(path.c_str(), module.c_str()) == 0;
}

bool c_language_dll::load_library(const std::string& path) {
  // The module's own resources come back first; a library this object loaded before stays
  // loaded for whoever still uses it.
  zov::gui::ResourceChain::set_current(nullptr);
  m_library = zov::LanguageLibrary::load(path);
  if (!m_library)
    return false;
  zov::gui::ResourceChain::set_current(m_library);
  return true;
}

void c_language_dll::store_language(uint16_t id) {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.OpenOrCreate(HKEY_CURRENT_USER, m_registry_path.c_str()) ||
      !registry.Write(prefs::language, id_to_name(id).c_str()))
    m_language_id = system_language_id();
}
