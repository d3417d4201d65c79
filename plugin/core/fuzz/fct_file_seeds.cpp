// Writes function-text cache files with the suite's writer, as seeds of the fuzz target:
// each kind of texts, an empty text, a text that fills its record, and a file of many texts.
// The seeds stay small (a file of the largest size, 1024 texts, would make the fuzzer carry
// 128 KiB inputs and run slowly); the largest file has its own unit test.
// Usage: fct_file_fuzz_seed_writer <folder>

#include "plugin/core/c_fct_file_format.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <string>
#include <vector>

namespace {

constexpr std::size_t many_texts = 48;

bool write(const std::string& folder, const fct_header& header, const std::vector<std::string>& texts) {
  return zov::fuzz::write_file(folder + fct_file_name(header), make_fct_image(header, texts));
}

bool write_all(const std::string& folder) {
  const dt_sw_version version{0, 3, 0, 2};
  std::vector<std::string> many;
  for (std::size_t at = 1; at <= many_texts; ++at)
    many.push_back("function " + std::to_string(at));
  return write(folder, {6, version, fct_state::on, fct_kind::digital_inputs, 2},
               {"Buchholz Warnung", "Buchholz Ausl\xF6sung", "", std::string(fct_max_text_length, 'x')}) &&
         write(folder, {6, version, fct_state::off, fct_kind::relays, 1}, {"Device ready", "General trip"}) &&
         write(folder, {3, {0, 2, 6, 8}, fct_state::off, fct_kind::leds, 3}, {"-"}) &&
         write(folder, {-1, {0xFFFF, 0, 0, 0}, 0, 0, 0}, {}) &&
         write(folder, {6, version, fct_state::on, fct_kind::relays, 2}, many);
}

} // namespace

int main(int argc, char** argv) { return zov::fuzz::write_seeds(argc, argv, write_all); }
