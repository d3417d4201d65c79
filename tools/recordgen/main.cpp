// Writes a KUV disturbance record of any size: sine channels, a trip signal and a value track.
//
//   zov_recordgen <file.dsb> [channels (8)] [samples per channel (1000000)]

#include "tools/recordgen/record_generator.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  if (argc < 2 || argc > 4 || argv[1][0] == '-') { // an option is no file name
    std::fprintf(stderr, "usage: %s <file.dsb> [channels] [samples per channel]\n", argv[0]);
    return 2;
  }
  const long channels = argc > 2 ? std::strtol(argv[2], nullptr, 10) : 8;
  const long samples = argc > 3 ? std::strtol(argv[3], nullptr, 10) : 1'000'000;
  if (channels < 0 || channels > 1000 || samples < 0 || samples > 0x7FFFFFFF) {
    std::fprintf(stderr, "channels 0..1000, samples 0..2147483647\n");
    return 2;
  }
  const recordgen::record_spec spec = recordgen::example_record(static_cast<int>(channels), static_cast<int32_t>(samples));
  if (!recordgen::write_record_file(spec, argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
