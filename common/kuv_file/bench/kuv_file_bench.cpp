// What saving and loading an offline parameter file costs, the file alone (no device
// transfer): each round writes a whole .kuv image and reads it back with every check. The
// figure the code must keep: a median under 5 ms for a save and for a load.
//
//   kuv_file_bench [rounds]   (default 200)
//   kuv_file_bench --smoke    three rounds, no figure judged

#include "platform/core/tests/own_home.h"
#include "common/kuv_file/kuv_file.h"
#include "common/kuv_file/tests/kuv_test_image.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using bench_clock = std::chrono::steady_clock;

double median_ms(std::vector<double> samples) {
  std::sort(samples.begin(), samples.end());
  return samples[samples.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int rounds = smoke ? 3 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 200);
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("kuv_file_bench_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "bench.kuv").string();

  const auto keys = kuv_test::make_keys();
  const auto image = kuv_test::make_values();
  auto read_back = std::make_unique<kuv_file::values>();
  kuv_file::ident ident;
  std::vector<double> saves, loads;
  bool sound = true;
  for (int round = 0; round < rounds && sound; ++round) {
    auto begin = bench_clock::now();
    sound = kuv_file::write(path, *keys, *image, kuv_test::model_t_ident(), kuv_test::fixed_date);
    saves.push_back(std::chrono::duration<double, std::milli>(bench_clock::now() - begin).count());
    begin = bench_clock::now();
    sound = sound && kuv_file::read(path, *keys, *read_back, ident) == kuv_file::read_result::done;
    loads.push_back(std::chrono::duration<double, std::milli>(bench_clock::now() - begin).count());
  }
  std::filesystem::remove_all(folder);
  if (!sound) {
    std::fprintf(stderr, "a save or load failed\n");
    return 1;
  }
  const double save = median_ms(saves);
  const double load = median_ms(loads);
  std::printf("kuv file, %d rounds: save median %.3f ms, load median %.3f ms (limit 5 ms each)\n", rounds, save,
              load);
  return smoke || (save < 5.0 && load < 5.0) ? 0 : 1;
}
