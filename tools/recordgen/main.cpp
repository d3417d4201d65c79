// Writes a KUV disturbance record of any size (sine channels, a trip signal and a value track),
// or a COMTRADE pair of any size (sine counts and switching digital channels, 4000 samples a
// second).
//
//   recordgen <file.dsb> [channels (8)] [samples per channel (1000000)]
//   recordgen --comtrade <file.cfg> <file.dat> [analog (64)] [digital (0)] [samples (1000000)] [ascii|binary]

#include "tools/recordgen/comtrade_generator.h"
#include "tools/recordgen/record_generator.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// A count argument within [0, most]; false after saying so.
bool count_argument(int argc, char** argv, int index, long fallback, long most, long& out) {
  out = argc > index ? std::strtol(argv[index], nullptr, 10) : fallback;
  if (out >= 0 && out <= most)
    return true;
  std::fprintf(stderr, "%s: 0..%ld\n", argv[index], most);
  return false;
}

int write_comtrade(int argc, char** argv) {
  if (argc < 4 || argc > 8) {
    std::fprintf(stderr, "usage: %s --comtrade <file.cfg> <file.dat> [analog] [digital] [samples] [ascii|binary]\n",
                 argv[0]);
    return 2;
  }
  long analog = 0, digital = 0, samples = 0;
  if (!count_argument(argc, argv, 4, 64, 5000, analog) || !count_argument(argc, argv, 5, 0, 5000, digital) ||
      !count_argument(argc, argv, 6, 1'000'000, 0x7FFFFFFF, samples))
    return 2;
  recordgen::comtrade_spec spec;
  spec.analog = static_cast<int>(analog);
  spec.digital = static_cast<int>(digital);
  spec.samples = static_cast<int32_t>(samples);
  spec.rate = 4000;
  spec.binary = argc > 7 && std::strcmp(argv[7], "binary") == 0;
  if (!recordgen::write_comtrade_files(spec, argv[2], argv[3])) {
    std::fprintf(stderr, "cannot write %s and %s\n", argv[2], argv[3]);
    return 1;
  }
  return 0;
}

} // namespace

int main(int argc, char** argv) {
  if (argc > 1 && std::strcmp(argv[1], "--comtrade") == 0)
    return write_comtrade(argc, argv);
  if (argc < 2 || argc > 4 || argv[1][0] == '-') { // an option is no file name
    std::fprintf(stderr, "usage: %s <file.dsb> [channels] [samples per channel]\n", argv[0]);
    return 2;
  }
  long channels = 0, samples = 0;
  if (!count_argument(argc, argv, 2, 8, 1000, channels) || !count_argument(argc, argv, 3, 1'000'000, 0x7FFFFFFF, samples))
    return 2;
  const recordgen::record_spec spec = recordgen::example_record(static_cast<int>(channels), static_cast<int32_t>(samples));
  if (!recordgen::write_record_file(spec, argv[1])) {
    std::fprintf(stderr, "cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
