#pragma once
// c_language_dll: the language resource libraries of a module. It finds the libraries
// named application name + "_L_*.dll" next to the running program whose version record
// equals the program's, keeps the user's choice per application name under
// HKEY_CURRENT_USER, loads the library of the current language and makes it the current
// resources of the GUI layer, with Qt's own texts in its language. A library that is loaded
// stays loaded for the life of the process, kept by the GUI layer once for every module that
// asks for it. No code of a candidate library runs before its version has been checked: its
// version and language are read from the file.
//
// Languages are primary language identifiers (the low 10 bits of the system's language
// identifiers: 7 German, 9 English). Short-lived: build one where it is needed.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zov::gui {
class ResourceLibrary;
class ResourceProvider;
} // namespace zov::gui

class c_language_dll {
public:
  // An empty registry path stands for "Software\ZOV\" + application name + "\Settings".
  explicit c_language_dll(std::string application_name, std::string registry_path = {});
  ~c_language_dll();
  c_language_dll(const c_language_dll&) = delete;
  c_language_dll& operator=(const c_language_dll&) = delete;

  // The language the program runs in when it started under these settings (a choice stored
  // since waits for the next start); before a start, the stored choice ("Language"), else the
  // system's language. It becomes current.
  uint16_t get_language_id();
  // Loads the library of the current language; false (nothing loaded) when there is none.
  bool load_current();
  // The program's start: the stored choice becomes the language it runs in, for every module
  // that reads these settings, until the run ends; its library is loaded as by load_current.
  bool load_at_start();
  // The program's run is over: the next reading takes the stored choice again.
  void end_run();
  // Looks for the libraries whose version matches and lists the languages of those that
  // name one; answers the number of matching files.
  int scan();
  // The language name at that position of the list of the last scan; empty outside it.
  std::string get_name(int index) const;
  // The identifiers of the last scan, parallel to the names.
  const std::vector<uint16_t>& language_ids() const { return m_ids; }
  // The full language identifiers of the last scan's libraries (sublanguage too), parallel.
  const std::vector<uint32_t>& library_languages() const { return m_library_languages; }
  // Scans and stores the language at that list position without loading it; answers it, or
  // 0 (nothing stored) for a position outside the list.
  uint16_t select_by_index(int index);
  // Scans and stores the language id without loading it when a library of it was found;
  // answers it, or 0 when none was (nothing stored).
  uint16_t select_by_id(uint16_t id);
  // Loads the library of that language, makes it current and stores the choice.
  bool select(uint16_t id);

  // The library this object loaded and made current, or null.
  zov::gui::ResourceProvider* language_resources() const;
  const std::string& registry_path() const { return m_registry_path; }

  // The system's language: the locale of LC_ALL, LC_MESSAGES or LANG, the first that is
  // set; English for a locale without a known language ("C").
  static uint16_t system_language_id();
  // The identifier of a three-letter name ("deu" as "DEU"), 0 when the table has none.
  static uint16_t name_to_id(std::string_view name);
  // The three-letter name of the first row with that identifier, or empty.
  static std::string id_to_name(uint16_t id);

private:
  std::vector<std::string> find_files(const std::string& folder) const;
  std::string find_library(uint16_t id);
  bool check_library(const std::string& path, uint16_t& id, uint32_t& full_id, std::string& name) const;
  bool version_matches(const std::string& path) const;
  bool load_library(const std::string& path);
  bool use_library(uint16_t id, const std::string& path, bool store);
  void store_language(uint16_t id);
  uint16_t stored_language_id() const;

  zov::gui::ResourceLibrary* m_library = nullptr;
  uint16_t m_language_id = 0;
  std::vector<std::string> m_names;
  std::string m_registry_path;
  std::string m_application_name;
  std::vector<std::string> m_paths;
  std::vector<uint16_t> m_ids;
  std::vector<uint32_t> m_library_languages;
};
