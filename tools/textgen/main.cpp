// zov_textgen <profile id> <text sources folder> <text file folder> <tables.cpp>
// Reads the readable text sources of a profile, checks them against the profile compiled
// into the parameter engine, and writes the German and English language text files
// ("kuv_text_V<version>.ger" and ".eng") and the C++ source of the name table and value
// lists that the profile's offline device library compiles in.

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
  std::string problem;
  if (!offline_texts::write_language_file(path, offline_texts::group_into_tables(file_texts(language, version, authored)),
                                          problem))
    throw std::runtime_error(problem);
}

void write_source(const std::filesystem::path& path, const fw::par_profile& profile, const textgen::text_sources& sources) {
  const std::vector<par_name_entry> names = textgen::name_table(profile, sources);
  std::ostringstream text;
  textgen::write_tables_source(text, textgen::text_tables(profile, names, sources));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text.str();
  if (!out.flush())
    throw std::runtime_error(path.string() + ": cannot be written");
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: zov_textgen <profile id> <text sources folder> <text file folder> <tables.cpp>\n";
    return 2;
  }
  try {
    const fw::par_profile* profile = fw::find_profile(argv[1]);
    if (!profile)
      throw std::runtime_error(std::string("no profile ") + argv[1] + " is compiled into the parameter engine");
    const textgen::text_sources sources = textgen::read_text_sources(argv[2]);
    textgen::check_sources(*profile, sources);
    const std::string_view version = profile->identity.text_version;
    write_text_file(argv[3], offline_texts::german, version, sources.german);
    write_text_file(argv[3], offline_texts::english, version, sources.english);
    write_source(argv[4], *profile, sources);
  } catch (const std::exception& error) {
    std::cerr << "zov_textgen: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
