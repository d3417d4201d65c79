// What importing a COMTRADE record costs beside merely reading its files: generated records
// of 16 analog and 32 digital channels, 10 s at 4 kHz, ASCII and BINARY, are imported as the
// viewer imports them (the reader library loaded by name, the channels created and filled,
// the window taken, every channel summarised), and read by a floor program that only reads
// the same files and splits them into lines and fields (ASCII) or records and words
// (BINARY). Figures: the median of each and their ratio; the aim is an import within 3x of
// the floor.
//
//   comtrade_import_bench [rounds]   (default 7)
//   comtrade_import_bench --smoke    one round of a small record, no figure judged

#include "platform/core/tests/scripted_ui_port.h"
#include "tools/recordgen/comtrade_generator.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/c_recorder.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using bench_clock = std::chrono::steady_clock;

// Reads a file in chunks and answers how many fields its lines hold (ASCII), or the sum of
// the 16-bit words its records hold (BINARY, record bytes given).
long long split(const std::string& path, size_t record) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file)
    return -1;
  std::vector<char> buffer(1 << 20);
  long long fields = 0;
  size_t held = 0;
  for (;;) {
    const size_t got = std::fread(buffer.data() + held, 1, buffer.size() - held, file);
    held += got;
    size_t used = 0;
    if (record) {
      for (; held - used >= record; used += record)
        for (size_t w = 8; w + 1 < record; w += 2)
          fields += static_cast<int16_t>(static_cast<uint16_t>(static_cast<unsigned char>(buffer[used + w]) |
                                                               static_cast<unsigned char>(buffer[used + w + 1]) << 8));
    } else {
      while (const char* end = static_cast<const char*>(std::memchr(buffer.data() + used, '\n', held - used))) {
        std::string_view line(buffer.data() + used, static_cast<size_t>(end - (buffer.data() + used)));
        for (size_t comma = 0; (comma = line.find(',')) != std::string_view::npos; line.remove_prefix(comma + 1))
          ++fields;
        ++fields;
        used = static_cast<size_t>(end - buffer.data()) + 1;
      }
    }
    std::memmove(buffer.data(), buffer.data() + used, held - used);
    held -= used;
    if (got == 0)
      break;
  }
  std::fclose(file);
  return fields;
}

double seconds_since(bench_clock::time_point begin) {
  return std::chrono::duration<double>(bench_clock::now() - begin).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 7);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("comtrade_import_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  zov::ScriptedUiPort boxes;
  zov::ScopedUiPort installed(boxes);
  bool sound = true;
  double worst = 0;
  for (const bool binary : {false, true}) {
    recordgen::comtrade_spec spec;
    spec.analog = 16;
    spec.digital = 32;
    spec.rate = 4000;
    spec.samples = smoke ? 400 : 40'000;
    spec.binary = binary;
    const std::string cfg = (folder / (binary ? "binary.cfg" : "ascii.cfg")).string();
    const std::string dat = (folder / (binary ? "binary.dat" : "ascii.dat")).string();
    sound = recordgen::write_comtrade_files(spec, cfg, dat) && sound;
    const size_t record = binary ? 8 + 2 * 16 + 2 * 2 : 0;
    std::vector<double> imports, floors;
    viewer::CRecorder model;
    viewer::CPrefs prefs;
    viewer::CLoadHost host;
    viewer::CRecordLoader loader(model, prefs, host);
    for (int round = 0; round < rounds && sound; ++round) {
      auto begin = bench_clock::now();
      sound = split(cfg, 0) > 0 && split(dat, record) != -1;
      floors.push_back(seconds_since(begin));
      begin = bench_clock::now();
      sound = sound && loader.LoadComtrade(cfg) == 1;
      imports.push_back(seconds_since(begin));
      sound = sound && model.AnalogChannels().size() == 16 && model.DigitalChannels().size() == 32 &&
              model.GetRecordSampleCount() == spec.samples;
    }
    if (!sound)
      break;
    const double ratio = median(imports) / median(floors);
    worst = std::max(worst, ratio);
    std::printf("%s, 16 analog + 32 digital x %d samples, %d rounds: import median %.4f s, read-and-split floor "
                "median %.4f s, ratio %.2f (aim 3)\n",
                binary ? "BINARY" : "ASCII ", spec.samples, rounds, median(imports), median(floors), ratio);
  }
  std::filesystem::remove_all(folder);
  if (!sound) {
    std::fprintf(stderr, "writing or importing the files failed\n");
    for (const std::string& text : boxes.box_texts())
      std::fprintf(stderr, "  %s\n", text.c_str());
    return 1;
  }
  return smoke || worst < 3.0 ? 0 : 1;
}
