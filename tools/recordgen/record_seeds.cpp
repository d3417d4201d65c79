// Writes generated records as seeds of the fuzz targets of record readers: a plain analog record, one with digital tracks, one
// without its optional blocks. Usage: <program> <folder>

#include "platform/core/fuzz/fuzz_support.h"
#include "tools/recordgen/record_generator.h"

#include <string>

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    recordgen::record_spec analog = recordgen::example_record(3, 40);
    analog.definitions.clear();
    analog.state_texts.clear();
    analog.events.clear();
    recordgen::record_spec bare = recordgen::example_record(2, 8);
    bare.omitted = {{5, 1}, {5, 5}};
    return recordgen::write_record_file(analog, folder + "analog.dsb") &&
           recordgen::write_record_file(recordgen::example_record(4, 60), folder + "digital.dsb") &&
           recordgen::write_record_file(bare, folder + "bare.dsb");
  });
}
