#pragma once
// The text environment of an engine-backed device (the offline device library, a simulated
// relay): the folder that holds the language text files, the loaded language tables, and
// the parameter texts over them.
//
// Problems with the text file go through the firmware environment. A file that cannot be read
// completely shows nothing when it is loaded (its reason goes to the trace): the texts it
// lacks read "Text not found", and the version check tells of it. The version check (lang_ver)
// runs after every load and at every request for the language, so a file of another text
// version, or one without texts, is reported each time; a file of another language is told
// once, when it is loaded.

#include "offline/client/c_offline_texts.h"
#include "offline/firmware/fw_environment.h"
#include "offline/firmware/par_table.h"
#include "offline/texts/c_language_tables.h"
#include "offline/texts/c_par_texts.h"
#include "offline/texts/par_text_tables.h"

#include <cstdint>
#include <string>
#include <string_view>

class c_offline_text_env final : public c_offline_texts {
public:
  // The box shown when the loaded file names another language than the one asked for.
  static constexpr char wrong_language_message[] = "Wrong Language in 'kuv_lang' file!";

  // table: the device's definitions; env: where messages, version warnings and traces go;
  // tables: the profile's name table and value lists; folder: where the text files lie.
  c_offline_text_env(const fw::par_table& table, fw::fw_environment& env, const par_text_tables& tables,
                     std::string folder);

  // The text version the device requires ("2.23").
  std::string_view version() const { return m_table.profile().identity.text_version; }

  // The full path of the text file of a language.
  std::string file_path(int32_t language) const;

  // Frees the tables loaded before and loads those of the language's text file: 0 when the
  // whole file was read, -1 otherwise (the tables read before the failure stay).
  int load(int32_t language);

  const c_language_tables& tables() const { return m_tables; }

  std::string name_text(int32_t code, uint16_t element) override;
  std::string unit_text(int32_t code) override;
  std::string value_text(int32_t type, uint16_t selector, int32_t value) override;
  std::string text(int32_t number) override;
  int32_t checked_language() override;

private:
  void trace_unreadable(const std::string& path, const std::string& problem);
  void check_version();

  const fw::par_table& m_table;
  fw::fw_environment& m_env;
  std::string m_folder;
  c_language_tables m_tables;
  c_par_texts m_par_texts;
};
