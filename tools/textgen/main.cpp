// zov_textgen <text file folder> <tables.cpp> (<profile id> <text sources folder>)...
// Reads the readable text sources of each profile, checks them against the profile compiled
// into the parameter engine, and writes the profile's German and English language text files
// ("kuv_text_V<version>.ger" and ".eng") into the text file folder, and the C++ source of the
// name tables and value lists of all the profiles, which zov_text_tables compiles in.

#include "offline/firmware/profiles.h"
#include "offline/texts/language_file_writer.h"
#include "offline/texts/language_names.h"
#include "offline/texts/par_text_numbers.h"
#include "platform/text/cp1252.h"
#include "tools/textgen/tables_source.h"
#include "tools/textgen/text_sources.h"

#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace {

// The file's texts: the language name, the text version and the authored texts.
std::map<int32_t, std::string> file_texts(int32_t language, std::string_view version,
                                          const std::map<int32_t, std::string>& authored) {
  std::map<int32_t, std::string> texts;
  texts[offline_texts::language_name_text] = std::string(offline_texts::name_of_language(language));
  texts[offline_texts::version_text] = std::string(version);
  for (const auto& [number, text] : authored)
    texts[number] = zov::utf8_to_cp1252(text);
  return texts;
}

void write_text_file(const std::filesystem::path& folder, int32_t language, std::string_view version,
                     const std::map<int32_t, std::string>& authored) {
  const std::string path = (folder / offline_texts::language_file_name(language, version)).string();
  const auto tables = offline_texts::group_into_tables(file_texts(language, version, authored));
  std::string problem;
  if (!offline_texts::write_language_file(path, tables, problem))
    throw std::runtime_error(problem);
}

// One profile's checked sources and its name table, which its text tables refer to.
struct profile_texts {
  const fw::par_profile& profile;
  textgen::text_sources sources;
  std::vector<par_name_entry> names;
};

profile_texts read_profile_texts(const std::string& id, const std::filesystem::path& folder) {
  const fw::par_profile* profile = fw::find_profile(id);
  if (!profile)
    throw std::runtime_error("no profile " + id + " is compiled into the parameter engine");
  textgen::text_sources sources = textgen::read_text_sources(folder);
  textgen::check_sources(*profile, sources);
  std::vector<par_name_entry> names = textgen::name_table(*profile, sources);
  return {*profile, std::move(sources), std::move(names)};
}

void write_text_files(const std::filesystem::path& folder, const profile_texts& texts) {
  const std::string_view version = texts.profile.identity.text_version;
  write_text_file(folder, offline_texts::german, version, texts.sources.german);
  write_text_file(folder, offline_texts::english, version, texts.sources.english);
}

void write_source(const std::filesystem::path& path, const std::vector<profile_texts>& profiles) {
  std::vector<par_text_tables> tables;
  for (const profile_texts& texts : profiles)
    tables.push_back(textgen::text_tables(texts.profile, texts.names, texts.sources));
  std::ostringstream text;
  textgen::write_tables_source(text, tables);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text.str();
  if (!out.flush())
    throw std::runtime_error(path.string() + ": cannot be written");
}

} // namespace

int main(int argc, char** argv) {
  if (argc < 5 || argc % 2 != 1) {
    std::cerr << "usage: zov_textgen <text file folder> <tables.cpp> (<profile id> <text sources folder>)...\n";
    return 2;
  }
  try {
    std::vector<profile_texts> profiles;
    for (int i = 3; i < argc; i += 2)
      profiles.push_back(read_profile_texts(argv[i], argv[i + 1]));
    for (const profile_texts& texts : profiles)
      write_text_files(argv[1], texts);
    write_source(argv[2], profiles);
  } catch (const std::exception& error) {
    std::cerr << "zov_textgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
