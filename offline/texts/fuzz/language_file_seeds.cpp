// Writes small language text files with the suite's writer, as seeds of the fuzz target.
// Usage: language_file_fuzz_seed_writer <folder>

#include "offline/texts/language_file_writer.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace {

using offline_texts::language_table_texts;

// Stops at the first file that cannot be written, and the files written before it stay. Each name
// is appended directly to folder, so folder must already end in a separator.
bool write_all(const std::string& folder) {
  // The second file reaches the top of the number range: its texts from 65534 have the numbers
  // 65534 and 65535. The third consists of a table count of zero alone.
  const std::vector<std::pair<std::string, std::vector<language_table_texts>>> files = {
      {"three_tables.eng",
       {{0, {"englisch", "2.23", "Rated frequency", "CT primary current"}},
        {447, {"Unknown parameter"}},
        {879, {"Off", "On"}}}},
      {"empty_texts.ger", {{0, {"deutsch", "3.00", "", ""}}, {65534, {"", "last"}}}},
      {"no_tables.eng", {}},
  };
  for (const auto& [name, tables] : files) {
    std::string problem;
    if (!offline_texts::write_language_file(folder + name, tables, problem)) {
      std::fprintf(stderr, "%s: %s\n", name.c_str(), problem.c_str());
      return false;
    }
  }
  return true;
}

} // namespace

int main(int argc, char** argv) { return zov::fuzz::write_seeds(argc, argv, write_all); }
