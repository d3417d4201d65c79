// What importing a COMTRADE record costs beside the least any reader must do: generated records,
// ASCII and BINARY, of 16 analog + 32 digital channels x 40,000 samples and of 64 analog
// channels x 1,000,000 samples, are imported as Kelvara opens a file (CRecordLoader::LoadComtrade:
// the reader library loaded by name, the channels created and filled, the window taken, every
// channel aligned and summarised), and read by a strict one-thread floor that reads the same
// data file in reads of 1 MiB and decodes every sample into a plain array per channel (the
// 16-bit counts of a BINARY file, the doubles of an ASCII one, a byte per digital state): a
// binary chunk in tiles of 1,024 rows, each channel's column of a tile in turn, so that the
// tile stays in the core's cache; a text row's fields straight into the arrays.
// The two take turns in one process, round by round, each round's first one changing. Both
// keep their storage from round to round, as the viewer keeps a closed record's for the next
// load of the same shape; the first round is reported apart. Each shape starts with nothing
// kept, the viewer's blocks of the shape before freed and the free memory of the C heap handed
// back (writing the files leaves much), so that its first round takes fresh pages for both.
//
// Each is timed by the clock (wall) and by the CPU time of the whole process (every thread's,
// the system's work for it included). The floor uses one thread, so its two agree. An import
// is judged by the larger of its two ratios: one that reads on several cores cannot hide its
// work behind the clock, nor one that waits hide it from the CPU time. The aim is an import
// within 1.5x of the floor, in the first round and in the median of the rounds after it.
// Printed: per shape, the first round, then min, median and max over the rounds after it of
// import, floor and their ratio pair by pair. Exit 1 when an aim is missed.
//
//   comtrade_import_bench [rounds [shape]]   (default 9 rounds, the first is the first round;
//                                             shape: only the shapes whose name holds it, e.g.
//                                             "BINARY 64", for a profile)
//   comtrade_import_bench --smoke    two rounds of small records, no figure judged
//
// It needs no variable: the reader library is loaded from the folder it was built into, the
// texts come from the language table. A failure says which step failed and why.

#include "platform/core/tests/own_home.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "tools/recordgen/comtrade_generator.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/sample_array.h"
#include "viewer/core/tests/viewer_test_support.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <malloc.h>
#include <unistd.h>

namespace {

// Wall and CPU seconds of one stretch of work.
struct cost {
  double wall = 0;
  double cpu = 0;
};

double process_cpu_seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Work>
cost timed(Work&& work) {
  const auto wall_begin = std::chrono::steady_clock::now();
  const double cpu_begin = process_cpu_seconds();
  work();
  return {std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_begin).count(),
          process_cpu_seconds() - cpu_begin};
}

struct spread {
  double min = 0, median = 0, max = 0;
};

spread spread_of(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return {values.front(), values[values.size() / 2], values.back()};
}

constexpr size_t floor_chunk = size_t{1} << 20;

// The floor's storage: a plain array per channel and the chunk it reads into, none of them
// cleared before it is written (as the viewer's are not), kept from round to round. The arrays
// begin a cache line apart from one another within their pages, as the viewer's do: arrays
// written side by side that all began at the same place in a page would compete for the same
// cache sets.
struct floor_storage {
  explicit floor_storage(const recordgen::comtrade_spec& spec) : chunk(std::make_unique_for_overwrite<char[]>(floor_chunk)) {
    const auto samples = static_cast<size_t>(spec.samples);
    for (int c = 0; c < spec.analog; ++c)
      if (spec.binary)
        counts.push_back(array<int16_t>(samples));
      else
        values.push_back(array<double>(samples));
    for (int d = 0; d < spec.digital; ++d)
      states.push_back(array<uint8_t>(samples));
  }

  std::unique_ptr<char[]> chunk;
  std::vector<int16_t*> counts; // of a binary file
  std::vector<double*> values; // read from text, multiplier and offset applied
  std::vector<uint8_t*> states; // 1 off, 2 on

private:
  static constexpr size_t stagger_room = 4096;

  template <class T>
  T* array(size_t samples) {
    blocks.push_back(std::make_unique_for_overwrite<char[]>(samples * sizeof(T) + stagger_room));
    return reinterpret_cast<T*>(blocks.back().get() + (blocks.size() - 1) % 64 * 64);
  }

  std::vector<std::unique_ptr<char[]>> blocks;
};

// The rows of the floor's tiles: a tile's records (136 KB of 64 channels' 16-bit counts) and
// what is decoded from them stay in the core's second-level cache while every channel's
// column is taken from them.
constexpr int64_t floor_tile_rows = 1024;

// One column of n records: the 16-bit count at counts, the state of bit `bit` of the byte at
// states. Functions of their own, so that their loops keep everything in registers.
[[gnu::noinline]] void gather_counts(const char* at, size_t record, int64_t n, int16_t* out) {
  for (int64_t i = 0; i < n; ++i, at += record)
    std::memcpy(&out[i], at, sizeof out[i]); // the host is little-endian, as the file is
}

[[gnu::noinline]] void gather_states(const char* at, size_t record, int64_t n, int bit, uint8_t* out) {
  for (int64_t i = 0; i < n; ++i, at += record)
    out[i] = static_cast<uint8_t>(1 + ((static_cast<uint8_t>(*at) >> bit) & 1));
}

// The records of a binary file held at rows, decoded a tile of rows at a time, each channel's
// column of the tile in turn, into the arrays from sample first on.
void decode_records(const char* rows, int64_t count, int64_t first, const recordgen::comtrade_spec& spec,
                    floor_storage& to) {
  const size_t record = 8 + 2 * static_cast<size_t>(spec.analog) + 2 * static_cast<size_t>((spec.digital + 15) / 16);
  for (int64_t tile = 0; tile < count; tile += floor_tile_rows) {
    const int64_t n = std::min(floor_tile_rows, count - tile);
    const char* tile_rows = rows + static_cast<size_t>(tile) * record;
    for (int c = 0; c < spec.analog; ++c)
      gather_counts(tile_rows + 8 + 2 * static_cast<size_t>(c), record, n, to.counts[c] + first + tile);
    for (int d = 0; d < spec.digital; ++d) {
      const size_t byte = 8 + 2 * static_cast<size_t>(spec.analog) + 2 * static_cast<size_t>(d / 16) + (d % 16) / 8;
      gather_states(tile_rows + byte, record, n, d % 8, to.states[d] + first + tile);
    }
  }
}

// One field of a text row as a number (whole numbers directly); the field's end, or null.
const char* decode_field(const char* at, const char* end, double& value) {
  long long whole = 0;
  const auto integer = std::from_chars(at, end, whole);
  if (integer.ec == std::errc() && (integer.ptr == end || *integer.ptr == ',')) {
    value = static_cast<double>(whole);
    return integer.ptr;
  }
  const auto real = std::from_chars(at, end, value);
  return real.ec == std::errc() ? real.ptr : nullptr;
}

// One text row [row, end) decoded into the arrays at sample; false when it is not a row of spec.
bool decode_row(const char* row, const char* end, int64_t sample, const recordgen::comtrade_spec& spec,
                floor_storage& to) {
  const char* at = static_cast<const char*>(std::memchr(row, ',', static_cast<size_t>(end - row)));
  at = at ? static_cast<const char*>(std::memchr(at + 1, ',', static_cast<size_t>(end - at - 1))) : nullptr;
  for (int c = 0; at && c < spec.analog + spec.digital; ++c) {
    double value = 0;
    at = decode_field(at + 1, end, value);
    if (!at)
      return false;
    if (c < spec.analog)
      to.values[c][sample] = spec.multiplier * value + spec.offset;
    else
      to.states[c - spec.analog][sample] = value != 0 ? 2 : 1;
  }
  return at != nullptr;
}

// Reads the data file a chunk at a time on this thread and decodes every sample of every
// channel into the arrays; false when the file cannot be read or is not what spec wrote.
bool read_floor(const std::string& path, const recordgen::comtrade_spec& spec, floor_storage& to) {
  const int file = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (file < 0)
    return false;
  const size_t record = 8 + 2 * static_cast<size_t>(spec.analog) + 2 * static_cast<size_t>((spec.digital + 15) / 16);
  char* const buffer = to.chunk.get();
  size_t held = 0;
  int64_t sample = 0;
  bool sound = true;
  for (bool more = true; more && sound && sample < spec.samples;) {
    const ssize_t got = ::read(file, buffer + held, floor_chunk - held);
    if (got < 0 && errno == EINTR)
      continue;
    more = got > 0;
    held += more ? static_cast<size_t>(got) : 0;
    size_t used = 0;
    if (spec.binary) {
      const auto rows = static_cast<int64_t>(std::min<size_t>(held / record, static_cast<size_t>(spec.samples - sample)));
      decode_records(buffer, rows, sample, spec, to);
      used = static_cast<size_t>(rows) * record;
      sample += rows;
    } else {
      while (sound && sample < spec.samples) {
        const char* row = buffer + used;
        const auto* end = static_cast<const char*>(std::memchr(row, '\n', held - used));
        if (!end)
          break;
        used = static_cast<size_t>(end - buffer) + 1;
        sound = decode_row(row, end > row && end[-1] == '\r' ? end - 1 : end, sample++, spec, to);
      }
    }
    std::memmove(buffer, buffer + used, held - used);
    held -= used;
  }
  ::close(file);
  return sound && sample == spec.samples;
}

// Whether the floor's arrays hold the values spec wrote (a sample of them in every channel).
bool floor_holds(const floor_storage& floor, const recordgen::comtrade_spec& spec) {
  for (int64_t s = 0; s < spec.samples; s += spec.samples / 13 + 1) {
    for (int c = 0; c < spec.analog; ++c) {
      const double raw = recordgen::comtrade_raw(spec, c, s);
      if (spec.binary ? floor.counts[c][s] != raw
                      : std::fabs(floor.values[c][s] - (spec.multiplier * raw + spec.offset)) > 1e-9)
        return false;
    }
    for (int d = 0; d < spec.digital; ++d)
      if (floor.states[d][s] != 1 + recordgen::comtrade_state(d, s))
        return false;
  }
  return true;
}

// Whether the model holds the record the spec describes (counts and a sample of values).
bool holds(const viewer::CRecorder& model, const recordgen::comtrade_spec& spec) {
  if (model.AnalogChannels().size() != static_cast<size_t>(spec.analog) ||
      model.DigitalChannels().size() != static_cast<size_t>(spec.digital) ||
      model.GetRecordSampleCount() != spec.samples)
    return false;
  for (int c = 0; c < spec.analog; c += 7)
    for (int64_t s = 0; s < spec.samples; s += spec.samples / 13 + 1)
      if (std::fabs(model.AnalogChannels()[c]->GetSample(static_cast<int>(s)) -
                    (spec.multiplier * recordgen::comtrade_raw(spec, c, s) + spec.offset)) > 1e-9)
        return false;
  return true;
}

// The ratio import/floor an aim is held to: the larger of the wall and the CPU time ratios.
double judged_ratio(const cost& import, const cost& floor) {
  return std::max(import.wall / floor.wall, import.cpu / floor.cpu);
}

struct figures {
  cost import_first, floor_first;
  std::vector<cost> imports, floors; // the rounds after the first
  double data_bytes = 0, file_bytes = 0; // the chart model's samples and summaries; cfg and dat on disk
};

class bench {
public:
  bench(const std::filesystem::path& folder, int rounds) : m_folder(folder), m_rounds(std::max(rounds, 2)) {}

  // Writes the files of spec, then imports and reads them round by round, in turns; false after
  // saying why.
  bool measure(const recordgen::comtrade_spec& spec, figures& out) {
    const std::string stem = (m_folder / (spec.binary ? "binary" : "ascii")).string();
    const std::string cfg = stem + ".cfg", dat = stem + ".dat";
    if (!recordgen::write_comtrade_files(spec, cfg, dat))
      return fail("writing " + cfg + " and " + dat + " failed: " + std::strerror(errno));
    viewer::release_kept_sample_storage();
    ::malloc_trim(0);
    out = {};
    {
      viewer::CRecorder model;
      viewer::CPrefs prefs;
      viewer::CLoadHost host;
      viewer::CRecordLoader loader(model, prefs, host, ZOV_COMTRADE_READER_DIR);
      floor_storage floor(spec);
      for (int round = 0; round < m_rounds; ++round) {
        cost import, floor_cost;
        int loaded = 0;
        bool floor_read = false;
        const auto run_floor = [&] { floor_cost = timed([&] { floor_read = read_floor(dat, spec, floor); }); };
        const auto run_import = [&] { import = timed([&] { loaded = loader.LoadComtrade(cfg); }); };
        if (round % 2 == 0) {
          run_floor();
          run_import();
        } else {
          run_import();
          run_floor();
        }
        if (!floor_read || !floor_holds(floor, spec))
          return fail("the floor could not read " + dat);
        if (loaded != 1)
          return fail("importing " + cfg + " failed" + told());
        if (!holds(model, spec))
          return fail("the import of " + cfg + " does not hold the values written");
        if (round == 0) {
          out.import_first = import;
          out.floor_first = floor_cost;
        } else {
          out.imports.push_back(import);
          out.floors.push_back(floor_cost);
        }
        out.data_bytes = static_cast<double>(model.MemoryBytes());
      }
    }
    out.file_bytes = static_cast<double>(std::filesystem::file_size(cfg) + std::filesystem::file_size(dat));
    std::filesystem::remove(cfg);
    std::filesystem::remove(dat);
    return true;
  }

  const std::string& failure() const { return m_failure; }

private:
  bool fail(const std::string& why) {
    m_failure = why;
    return false;
  }
  std::string told() const {
    std::string text;
    for (const std::string& box : m_boxes.box_texts())
      text += (text.empty() ? ": " : "; ") + box;
    return text.empty() ? " without a message" : text;
  }

  std::filesystem::path m_folder;
  int m_rounds;
  viewer::test::ViewerTexts m_texts;
  zov::ScriptedUiPort m_boxes;
  zov::ScopedUiPort m_installed{m_boxes};
  std::string m_failure;
};

constexpr double aim = 1.5;

void print_spread(const char* label, const spread& s, double scale, const char* unit) {
  std::printf("    %-13s min %9.2f  median %9.2f  max %9.2f %s\n", label, s.min * scale, s.median * scale,
              s.max * scale, unit);
}

// Prints the figures of one shape; the ratios the aim is held to: the first round's and the
// median of the rounds after it.
void report(const recordgen::comtrade_spec& spec, const figures& f, double& first_ratio, double& steady_ratio) {
  std::vector<double> import_wall, import_cpu, floor_wall, floor_cpu, wall_ratio, cpu_ratio, judged;
  for (size_t r = 0; r < f.imports.size(); ++r) {
    import_wall.push_back(f.imports[r].wall);
    import_cpu.push_back(f.imports[r].cpu);
    floor_wall.push_back(f.floors[r].wall);
    floor_cpu.push_back(f.floors[r].cpu);
    wall_ratio.push_back(f.imports[r].wall / f.floors[r].wall);
    cpu_ratio.push_back(f.imports[r].cpu / f.floors[r].cpu);
    judged.push_back(judged_ratio(f.imports[r], f.floors[r]));
  }
  first_ratio = judged_ratio(f.import_first, f.floor_first);
  steady_ratio = spread_of(judged).median;
  std::printf("%-6s %2d analog + %2d digital x %7d samples: data %.1f MB, files %.1f MB, data/files %.2f\n",
              spec.binary ? "BINARY" : "ASCII", spec.analog, spec.digital, spec.samples, f.data_bytes / 1048576.0,
              f.file_bytes / 1048576.0, f.data_bytes / f.file_bytes);
  std::printf("  first round: import %.2f ms (CPU %.2f ms), floor %.2f ms (CPU %.2f ms); ratio wall %.2f, CPU %.2f; "
              "judged %.2f (aim %.1f)\n",
              f.import_first.wall * 1e3, f.import_first.cpu * 1e3, f.floor_first.wall * 1e3, f.floor_first.cpu * 1e3,
              f.import_first.wall / f.floor_first.wall, f.import_first.cpu / f.floor_first.cpu, first_ratio, aim);
  std::printf("  steady, %zu rounds after the first:\n", f.imports.size());
  print_spread("import wall", spread_of(import_wall), 1e3, "ms");
  print_spread("import CPU", spread_of(import_cpu), 1e3, "ms");
  print_spread("floor wall", spread_of(floor_wall), 1e3, "ms");
  print_spread("floor CPU", spread_of(floor_cpu), 1e3, "ms");
  print_spread("ratio wall", spread_of(wall_ratio), 1, "");
  print_spread("ratio CPU", spread_of(cpu_ratio), 1, "");
  print_spread("ratio judged", spread_of(judged), 1, "(the median is held to the aim)");
}

} // namespace

int main(int argc, char** argv) {
  static const zov::test::OwnHome own_home;
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int rounds = smoke ? 2 : (argc > 1 ? std::max(2, std::atoi(argv[1])) : 9);
  const std::string only = !smoke && argc > 2 ? argv[2] : "";
  std::error_code error;
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path(error) / ("comtrade_import_bench_" + std::to_string(::getpid()));
  if (error || !std::filesystem::create_directories(folder, error)) {
    std::fprintf(stderr, "comtrade_import_bench: no temporary folder %s: %s\n", folder.c_str(),
                 error.message().c_str());
    return 1;
  }
  struct shape {
    int analog, digital;
    int32_t samples;
  };
  const shape shapes[] = {{16, 32, smoke ? 400 : 40'000}, {64, 0, smoke ? 1'000 : 1'000'000}};
  bench runs(folder, rounds);
  bool sound = true;
  std::vector<std::string> missed;
  for (const shape& s : shapes)
    for (const bool binary : {false, true}) {
      const std::string name = std::string(binary ? "BINARY " : "ASCII ") + std::to_string(s.analog) + "+" +
                               std::to_string(s.digital) + " x " + std::to_string(s.samples);
      if (!only.empty() && name.find(only) == std::string::npos)
        continue;
      recordgen::comtrade_spec spec;
      spec.analog = s.analog;
      spec.digital = s.digital;
      spec.samples = s.samples;
      spec.rate = 4000;
      spec.binary = binary;
      figures f;
      if (!runs.measure(spec, f)) {
        std::fprintf(stderr, "comtrade_import_bench: %s\n", runs.failure().c_str());
        sound = false;
        break;
      }
      double first = 0, steady = 0;
      report(spec, f, first, steady);
      if (first >= aim)
        missed.push_back(name + " first round " + std::to_string(first));
      if (steady >= aim)
        missed.push_back(name + " steady median " + std::to_string(steady));
    }
  std::filesystem::remove_all(folder, error);
  if (!sound)
    return 1;
  if (!smoke && !missed.empty()) {
    for (const std::string& miss : missed)
      std::fprintf(stderr, "comtrade_import_bench: %s times the floor (aim: under %.1f)\n", miss.c_str(), aim);
    return 1;
  }
  return 0;
}
