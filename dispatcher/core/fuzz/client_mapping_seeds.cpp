// Writes seeds of the client mapping fuzz target: a default with fixed and loose names, a
// text and a value too large for an index. Usage: dispatcher_client_mapping_fuzz_seed_writer <folder>

#include "platform/core/fuzz/fuzz_support.h"

#include <string>

namespace {

// The encoding the target reads: the default's type, length and bytes, then per name its
// length and bytes, the value's type, length and bytes; last the default to set.
std::string entry(const std::string& name, char type, const std::string& value) {
  return char(name.size()) + name + type + char(value.size()) + value;
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    using namespace std::string_literals;
    const std::string mapped = "\0\4\3\0\0\0"s + entry("Halvane", 0, "\5\0\0\0"s) +
                               entry("pinned", 0, "\3\0\0\x80"s) + entry("loose", 0, "\0\0\0\0"s) + "\7";
    const std::string odd = "\1\3ab\0"s + entry("texty", 1, "abc\0"s) + entry("large", 0, "\x0c\0\0\0"s) +
                            entry("wide", 2, "\1\2\3\4\5\6"s) + "\2";
    return zov::fuzz::write_file(folder + "mapped", mapped) && zov::fuzz::write_file(folder + "odd", odd);
  });
}
