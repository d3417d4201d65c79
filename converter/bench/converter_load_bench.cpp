// What loading a large record through the converter library costs: a generated record of 8
// channels with 1,000,000 samples each is converted into the chart model as the viewer does
// it (the library loaded by name, the header read, the converter called, the window taken,
// every channel aligned and summarised). The figures the code must keep: a median load under
// 0.5 s, and the memory the load takes under twice the memory of its raw samples (8 bytes a
// sample as the model holds them).
//
//   kuv_converter_load_bench [rounds]   (default 5)
//   kuv_converter_load_bench --smoke    one round of a small record, no figure judged

#include "platform/core/tests/own_home.h"
#include "binfile/dt_file_object_pc.h"
#include "interfaces/c_recorder_callback.h"
#include "platform/loader/library.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/dt_block_file_reader.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

namespace {

using bench_clock = std::chrono::steady_clock;

constexpr int channels = 8;

// The largest resident size of the process so far, in bytes.
long long peak_resident() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<long long>(usage.ru_maxrss) * 1024;
}

// One load as the viewer runs it; false when any step fails.
bool load(const std::string& path, viewer::CRecorder& model) {
  model.Reset();
  model.Clear();
  model.SetHeaderText(0, path.c_str());
  dt_file_object_pc file;
  viewer::dt_block_file_reader reader;
  if (file.set_path(path.c_str()) != 0 || reader.attach(&file) != 0)
    return false;
  zov::Library library;
  bool delivered = false;
  if (library.load("DR_KUV_V001.DLL")) {
    const auto entry = library.get_proc_as<READ_DATA_FOR_OMBREL_fn>(READ_DATA_FOR_OMBREL_export);
    delivered = entry && entry(&model, &reader) == 1;
  }
  library.free();
  reader.detach();
  if (!delivered)
    return false;
  model.InitWindow();
  return model.FinishLoad();
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);
  const int32_t samples = smoke ? 10'000 : 1'000'000;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kuv_converter_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "large.dsb").string();
  const bool written = recordgen::write_record_file(recordgen::example_record(channels, samples), path);

  std::vector<double> times;
  long long load_memory = 0;
  bool sound = written;
  {
    viewer::CRecorder model;
    for (int round = 0; round < rounds && sound; ++round) {
      const long long before = peak_resident();
      const auto begin = bench_clock::now();
      sound = load(path, model);
      times.push_back(std::chrono::duration<double>(bench_clock::now() - begin).count());
      if (round == 0)
        load_memory = peak_resident() - before;
      sound = sound && model.AnalogChannels().size() == channels &&
              model.AnalogChannels()[0]->GetCount() == samples;
    }
  }
  std::filesystem::remove_all(folder);
  if (!sound) {
    std::fprintf(stderr, "writing or loading the record failed\n");
    return 1;
  }
  std::sort(times.begin(), times.end());
  const double median = times[times.size() / 2];
  const double raw = static_cast<double>(channels) * samples * sizeof(double);
  const double ratio = static_cast<double>(load_memory) / raw;
  std::printf("record of %d x %d samples, %d rounds: load median %.3f s (limit 0.5 s); memory of the first "
              "load %.1f MB = %.2f x the raw samples' %.1f MB (limit 2 x)\n",
              channels, samples, rounds, median, load_memory / 1e6, ratio, raw / 1e6);
  return smoke || (median < 0.5 && ratio < 2.0) ? 0 : 1;
}
