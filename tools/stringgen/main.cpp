// zov_stringgen: makes the C++ source of a language library or of a built-in string table
// from a readable string source (data/language/*.tsv), after checking the source.
//
//   zov_stringgen module de|en <source.tsv> <out.cpp>
//   zov_stringgen builtin <function name> <source.tsv> <out.cpp>
//   zov_stringgen plain <function name> <source.tsv> <out.cpp>

#include "tools/stringgen/string_source.h"
#include "tools/stringgen/string_writer.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

namespace {

// Returns the exit code for wrong arguments, so main can return the call directly. Code 1 is kept
// for a source with errors or an output that cannot be written.
int usage() {
  std::cerr << "usage: zov_stringgen module de|en <source.tsv> <out.cpp>\n"
               "       zov_stringgen builtin <function name> <source.tsv> <out.cpp>\n"
               "       zov_stringgen plain <function name> <source.tsv> <out.cpp>\n";
  return 2;
}

bool is_identifier(const std::string& name) {
  // The casts to unsigned char matter because the character tests are undefined for negative
  // values, which a plain char can hold for bytes above 127. "tab_2" passes; "2tab" and an empty
  // name do not.
  if (name.empty() || std::isdigit(static_cast<unsigned char>(name[0])))
    return false;
  for (const char c : name)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_')
      return false;
  return true;
}

bool write_file(const std::string& path, const std::string& content) {
  // Binary mode keeps line ends as they are in content on every platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << content;
  // Flushing before the test brings out errors of buffered data. A failed open shows here too, as
  // the stream stays in its failed state.
  return bool(out.flush());
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 5)
    return usage();
  const std::string mode = argv[1];
  const std::string choice = argv[2];
  const std::string source_path = argv[3];
  const std::string out_path = argv[4];
  // The second argument is a language in module mode and a function name otherwise. An unknown
  // mode also takes the name test, but the next condition refuses it anyway.
  const bool known_choice = mode == "module" ? choice == "de" || choice == "en" : is_identifier(choice);
  if ((mode != "module" && mode != "builtin" && mode != "plain") || !known_choice)
    return usage();

  const zov::stringgen::StringSource source = zov::stringgen::read_string_source(source_path);
  // All errors are printed before giving up, so one run shows everything to correct. The output is
  // opened only after this check, so a bad source leaves an existing output file untouched.
  for (const std::string& error : source.errors)
    std::cerr << source_path << ": " << error << '\n';
  if (!source.ok())
    return 1;

  // Only the file name is passed on, so the folder given on the command line does not reach the
  // writers.
  const std::string source_name = std::filesystem::path(source_path).filename().string();
  // The last branch can only be plain, since other modes were turned away above.
  const std::string content =
      mode == "module" ? zov::stringgen::module_source(source.rows,
                                                       choice == "de" ? zov::stringgen::Column::German
                                                                      : zov::stringgen::Column::English,
                                                       source_name)
      : mode == "builtin" ? zov::stringgen::builtin_source(source.rows, choice, source_name)
                          : zov::stringgen::plain_source(source.rows, choice, source_name);
  if (!write_file(out_path, content)) {
    std::cerr << out_path << ": cannot be written\n";
    return 1;
  }
  return 0;
}
