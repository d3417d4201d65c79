/*
 * Loads the text file of a language into the shared tables and answers name, unit, value and plain
 * text requests from them. The parameter texts refer to those same tables, so a load changes their
 * answers at once. Version mismatches, unreadable files and a wrong language are reported through
 * the firmware environment.
 */
#include "offline/texts/c_offline_text_env.h"

#include "offline/texts/language_file.h"
#include "offline/texts/language_names.h"
#include "offline/texts/par_text_numbers.h"

#include <filesystem>

namespace {

constexpr int trace_level = 1;
constexpr int version_check = 1; // the number lang_ver reports its version check under

} // namespace

c_offline_text_env::c_offline_text_env(const fw::par_table& table, fw::fw_environment& env,
                                       const par_text_tables& tables, std::string folder)
    : m_table(table), m_env(env), m_folder(std::move(folder)), m_par_texts(table, tables, m_tables) {}

std::string c_offline_text_env::file_path(int32_t language) const {
  return (std::filesystem::path(m_folder) / offline_texts::language_file_name(language, version())).string();
}

int c_offline_text_env::load(int32_t language) {
  const std::string path = file_path(language);
  m_tables.free_tables();
  offline_texts::language_file_content content = offline_texts::read_language_file(path);
  m_tables.assign(std::move(content.tables));
  // The tables that were read are already assigned here, so they stay usable. Returning now skips
  // the version and language checks for this call.
  if (!content.complete) {
    trace_unreadable(path, content.problem);
    return -1;
  }
  // Asking for the language also runs the version check, so one load can report both a wrong
  // version and a wrong language; neither changes the result 0.
  if (checked_language() != language)
    m_env.message(wrong_language_message);
  return 0;
}

void c_offline_text_env::trace_unreadable(const std::string& path, const std::string& problem) {
  m_env.trace(trace_level, "Error : Language text file\n" + path + "\n" + problem);
}

// lang_ver: the loaded texts must carry the version the device requires.
void c_offline_text_env::check_version() {
  // With no tables loaded the search gives its not-found notice, which differs from the required
  // version and is therefore reported as well.
  if (m_tables.text(offline_texts::version_text) == version())
    return;
  m_env.error_set("lang_ver", version_check);
  m_env.trace(trace_level, "wrong language file!");
  m_env.trace(trace_level, "required version: V" + std::string(version()));
}

std::string c_offline_text_env::name_text(int32_t code, uint16_t element) {
  return m_par_texts.name_text(code, element);
}

std::string c_offline_text_env::unit_text(int32_t code) {
  return m_par_texts.unit_text(code);
}

std::string c_offline_text_env::value_text(int32_t type, uint16_t selector, int32_t value) {
  return m_par_texts.value_text(type, selector, value);
}

std::string c_offline_text_env::text(int32_t number) {
  return m_tables.text(number);
}

// lang_ver: the version check, then the language the loaded texts name.
int32_t c_offline_text_env::checked_language() {
  check_version();
  return m_tables.language();
}
