// Writes string tables of language libraries, in the fuzz target's form (see
// language_strings_fuzz.cpp), as seeds: German and English texts of the main program with
// their numbers, the lowest and highest number, an empty text and a number given twice.
// Usage: language_strings_fuzz_seed_writer <folder>

#include "language/language_resources.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

void put_word(std::string& out, std::uint32_t value) {
  for (int shift = 0; shift < 32; shift += 8)
    out.push_back(char(value >> shift));
}

std::string table(const std::vector<std::pair<std::uint32_t, std::string>>& entries) {
  std::string out;
  put_word(out, sizeof(zov_language_resources));
  put_word(out, ZOV_LANGUAGE_RESOURCES_FORMAT);
  put_word(out, std::uint32_t(entries.size()));
  for (const auto& [id, text] : entries) {
    put_word(out, id);
    out.push_back(char(text.size()));
    out += text;
  }
  return out;
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    return zov::fuzz::write_file(folder + "german", table({{33069, "Offline Parameter laden"},
                                                           {61311, "Ung\xC3\xBCltiger Dateiname "},
                                                           {64000, "&Datei"}})) &&
           zov::fuzz::write_file(folder + "english", table({{33069, "Load offline parameters"},
                                                            {61318, "Unknown file format"}})) &&
           zov::fuzz::write_file(folder + "bounds", table({{1, "first"}, {65535, "last"}, {2, ""}, {1, "again"}}));
  });
}
