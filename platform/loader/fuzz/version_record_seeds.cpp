// Writes small ELF images with a version record, in both classes and byte orders, as seeds
// of the fuzz target (the built modules are copied beside them).
// Usage: version_record_fuzz_seed_writer <folder>

#include "platform/core/fuzz/fuzz_support.h"
#include "platform/loader/tests/elf_builder.h"

#include <string>
#include <string_view>

namespace {

bool write_all(const std::string& folder) {
  const zov::VersionRecord record{{2, 9, 0, 1}, 1031, "Halvane", "Copyright (C) ZOV"};
  struct Seed {
    const char* name;
    zov::test::ElfShape shape;
  };
  const Seed seeds[] = {
      {"elf64_little.so", {true, false, false}},
      {"elf32_big.so", {false, true, false}},
      {"elf64_extended_numbering.so", {true, false, true}},
  };
  for (const Seed& seed : seeds) {
    const auto image = zov::test::build_elf(
        {{".text", {0x90, 0xC3}}, {".zov_version", zov::test::record_bytes(record, seed.shape.big_endian)}},
        seed.shape);
    if (!zov::fuzz::write_file(folder + seed.name,
                               std::string_view(reinterpret_cast<const char*>(image.data()), image.size())))
      return false;
  }
  return true;
}

} // namespace

int main(int argc, char** argv) { return zov::fuzz::write_seeds(argc, argv, write_all); }
