// Fuzz target of the language text file reader: the fuzzer's bytes are the file. Reading
// gives whole tables and a reason when it stops early, and every text of a table lies in
// its block (the address sanitizer watches each read).

#include "offline/texts/language_file.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>

namespace {

constexpr int32_t numbers_of_a_table = 2 * 0x10000; // first text and count are 16-bit words
constexpr size_t tables_read_through = 16;

// Reads every text the table holds; each lies in the table's block, so it is shorter than
// the file. Several numbers may share one text.
void read_all_texts(const c_language_table& table, size_t file_size) {
  int32_t number = 0;
  while (number < numbers_of_a_table && !table.holds(number))
    ++number;
  for (; number < numbers_of_a_table && table.holds(number); ++number)
    zov::fuzz::require(table.text(number).size() < file_size);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = zov::fuzz::store_input(data, size);
  if (path.empty())
    return 0;
  const offline_texts::language_file_content content = offline_texts::read_language_file(path);
  zov::fuzz::require(content.complete == content.problem.empty());
  for (size_t i = 0; i < content.tables.size() && i < tables_read_through; ++i)
    read_all_texts(content.tables[i], size);
  return 0;
}
