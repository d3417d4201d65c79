// Writes answer scripts (interfaces/fuzz/answering_rpc_kuv.h) as seeds of the fuzz targets
// of readers of device answers: each answers every request as done, so a reader gets past
// its first check, with values and texts of several shapes: all zero, small values with
// one-character texts, a model T relay's device type and version words with readable texts,
// and large values with texts that fill a buffer.
// Usage: answer_script_seed_writer <folder>

#include "platform/core/fuzz/fuzz_support.h"

#include <string>

namespace {

constexpr std::size_t script_size = 8192;

// The unit repeated until the script is full.
std::string repeated(const std::string& unit) {
  std::string script;
  while (script.size() + unit.size() <= script_size)
    script += unit;
  return script;
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    using namespace std::string_literals;
    const std::string model_t_words = "\x00\x06\x00\x00\x00\x00\x03\x00\x00\x00\x02\x00"s;
    const std::string text = "\x0C"s + "Eingang 1 LS";
    return zov::fuzz::write_file(folder + "zeros", std::string(script_size, '\0')) &&
           zov::fuzz::write_file(folder + "ones", std::string(script_size, '\x01')) &&
           zov::fuzz::write_file(folder + "model_t", repeated(model_t_words + text)) &&
           zov::fuzz::write_file(folder + "large", repeated("\x00\xFF\xFF\xFF\x7F\xC8"s + std::string(0xC8, 'W')));
  });
}
