// What importing a COMTRADE record costs beside the least any reader must do: generated records,
// ASCII and BINARY, of 16 analog + 32 digital channels x 40,000 samples and of 64 analog
// channels x 1,000,000 samples, are imported as the viewer imports them (the reader library
// loaded by name, the channels created and filled, the window taken, every channel aligned and
// summarised), and read by a floor that reads the same files and decodes every sample into one
// array per channel, the same sample arrays the viewer's channels hold (the 16-bit counts of a
// BINARY file, the doubles of an ASCII one, a byte per digital state), taken anew each round.
// Both reuse their storage from round to round, as the viewer does from one load of a record to
// the next; the first round (fresh pages) is reported apart. Figures: the medians and their
// ratio; the aim is an import within 3x of the floor.
//
//   comtrade_import_bench [rounds]   (default 5)
//   comtrade_import_bench --smoke    one round of small records, no figure judged
//
// It needs no variable: the reader library is loaded from the folder it was built into, the
// texts come from the language table. A failure says which step failed and why.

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
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

namespace {

using bench_clock = std::chrono::steady_clock;

double seconds_since(bench_clock::time_point begin) {
  return std::chrono::duration<double>(bench_clock::now() - begin).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// The floor's channel arrays: the viewer's sample arrays, written in order as a loader writes.
template <class T>
class floor_array {
public:
  explicit floor_array(int64_t count) { m_sound = m_values.allocate(count); }
  bool sound() const { return m_sound; }
  void set(int64_t index, T value) { m_values.set(index, value); }
  template <class Value>
  void set_run(int64_t first, int64_t count, Value&& value) {
    m_values.set_run(first, count, value);
  }

private:
  viewer::sample_array<T> m_values;
  bool m_sound = false;
};

struct floor_channels {
  std::vector<std::unique_ptr<floor_array<double>>> analog; // values read from text
  std::vector<std::unique_ptr<floor_array<int16_t>>> counts; // counts of a binary file
  std::vector<std::unique_ptr<floor_array<uint8_t>>> digital;
  bool complete() const {
    for (const auto& a : analog)
      if (!a->sound())
        return false;
    for (const auto& a : counts)
      if (!a->sound())
        return false;
    for (const auto& d : digital)
      if (!d->sound())
        return false;
    return true;
  }
};

// One field as a number: whole numbers directly, anything else as a double.
const char* decode(const char* at, const char* end, double& value) {
  long long whole = 0;
  const auto integer = std::from_chars(at, end, whole);
  if (integer.ec == std::errc() && (integer.ptr == end || *integer.ptr == ',')) {
    value = static_cast<double>(whole);
    return integer.ptr;
  }
  const auto real = std::from_chars(at, end, value);
  return real.ec == std::errc() ? real.ptr : nullptr;
}

// Reads the data file in chunks and decodes every sample of every channel into the arrays;
// false when the file cannot be read or is not what the spec wrote.
bool read_floor(const std::string& path, const recordgen::comtrade_spec& spec, const floor_channels& channels) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (!file)
    return false;
  const size_t record = spec.binary ? 8 + 2 * static_cast<size_t>(spec.analog) + 2 * ((spec.digital + 15) / 16) : 0;
  std::vector<char> buffer(size_t{64} << 10);
  size_t held = 0;
  int64_t sample = 0;
  bool sound = true;
  for (bool more = true; more && sound;) {
    const size_t got = std::fread(buffer.data() + held, 1, buffer.size() - held, file);
    more = got > 0;
    held += got;
    size_t used = 0;
    while (sound && sample < spec.samples) {
      const char* row = buffer.data() + used;
      if (spec.binary) {
        // Every whole record in the buffer, a channel at a time.
        const auto rows = static_cast<int64_t>(std::min<size_t>((held - used) / record, spec.samples - sample));
        if (rows == 0)
          break;
        const auto at = [&](int64_t i, size_t offset) { return static_cast<uint8_t>(row[i * record + offset]); };
        for (int c = 0; c < spec.analog; ++c) {
          const size_t low = 8 + 2 * static_cast<size_t>(c);
          channels.counts[c]->set_run(
              sample, rows, [&](int64_t i) { return static_cast<int16_t>(at(i, low) | at(i, low + 1) << 8); });
        }
        for (int d = 0; d < spec.digital; ++d) {
          const size_t byte = 8 + 2 * static_cast<size_t>(spec.analog) + 2 * (d / 16) + (d % 16) / 8;
          channels.digital[d]->set_run(
              sample, rows, [&](int64_t i) { return static_cast<uint8_t>(1 + ((at(i, byte) >> (d % 8)) & 1)); });
        }
        used += static_cast<size_t>(rows) * record;
        sample += rows;
      } else {
        const char* end = static_cast<const char*>(std::memchr(row, '\n', held - used));
        if (!end)
          break;
        const char* at = static_cast<const char*>(std::memchr(row, ',', static_cast<size_t>(end - row)));
        at = at ? static_cast<const char*>(std::memchr(at + 1, ',', static_cast<size_t>(end - at - 1))) : nullptr;
        for (int c = 0; at && c < spec.analog + spec.digital; ++c) {
          double value = 0;
          at = decode(at + 1, end, value);
          if (!at)
            break;
          if (c < spec.analog)
            channels.analog[c]->set(sample, spec.multiplier * value + spec.offset);
          else
            channels.digital[c - spec.analog]->set(sample, value != 0 ? 2 : 1);
        }
        sound = at != nullptr;
        used = static_cast<size_t>(end - buffer.data()) + 1;
        ++sample;
      }
    }
    std::memmove(buffer.data(), buffer.data() + used, held - used);
    held -= used;
  }
  std::fclose(file);
  return sound && sample == spec.samples;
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

struct figures {
  double import_first = 0, floor_first = 0, import_median = 0, floor_median = 0;
  double data_bytes = 0, file_bytes = 0; // the chart model's samples and summaries; cfg and dat on disk
};

class bench {
public:
  bench(const std::filesystem::path& folder, int rounds) : m_folder(folder), m_rounds(rounds) {}

  // Writes the files of spec, then imports and reads them round by round; false after saying why.
  bool measure(const recordgen::comtrade_spec& spec, figures& out) {
    const std::string stem = (m_folder / (spec.binary ? "binary" : "ascii")).string();
    const std::string cfg = stem + ".cfg", dat = stem + ".dat";
    if (!recordgen::write_comtrade_files(spec, cfg, dat))
      return fail("writing " + cfg + " and " + dat + " failed: " + std::strerror(errno));
    std::vector<double> imports, floors;
    {
      viewer::CRecorder model;
      viewer::CPrefs prefs;
      viewer::CLoadHost host;
      viewer::CRecordLoader loader(model, prefs, host, ZOV_COMTRADE_READER_DIR);
      floor_channels channels;
      for (int round = 0; round < m_rounds; ++round) {
        auto begin = bench_clock::now();
        channels = {};
        for (int c = 0; c < spec.analog; ++c)
          if (spec.binary)
            channels.counts.push_back(std::make_unique<floor_array<int16_t>>(spec.samples));
          else
            channels.analog.push_back(std::make_unique<floor_array<double>>(spec.samples));
        for (int d = 0; d < spec.digital; ++d)
          channels.digital.push_back(std::make_unique<floor_array<uint8_t>>(spec.samples));
        if (!channels.complete())
          return fail("the floor's storage could not be had");
        if (!read_floor(dat, spec, channels))
          return fail("the floor could not read " + dat);
        floors.push_back(seconds_since(begin));
        begin = bench_clock::now();
        const int loaded = loader.LoadComtrade(cfg);
        imports.push_back(seconds_since(begin));
        if (loaded != 1)
          return fail("importing " + cfg + " failed" + told());
        if (!holds(model, spec))
          return fail("the import of " + cfg + " does not hold the values written");
        m_data_bytes = static_cast<double>(model.MemoryBytes());
      }
    }
    out = {imports.front(), floors.front(), median(imports), median(floors), m_data_bytes,
           static_cast<double>(std::filesystem::file_size(cfg) + std::filesystem::file_size(dat))};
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
  double m_data_bytes = 0;
  viewer::test::ViewerTexts m_texts;
  zov::ScriptedUiPort m_boxes;
  zov::ScopedUiPort m_installed{m_boxes};
  std::string m_failure;
};

} // namespace

int main(int argc, char** argv) {
  const bool smoke = argc > 1 && std::string_view(argv[1]) == "--smoke";
  const int rounds = smoke ? 1 : (argc > 1 ? std::max(1, std::atoi(argv[1])) : 5);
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
  double worst = 0;
  for (const shape& s : shapes)
    for (const bool binary : {false, true}) {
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
      const double ratio = f.import_median / f.floor_median;
      worst = std::max(worst, ratio);
      std::printf("%-6s %2d analog + %2d digital x %7d samples, %d rounds: import median %.4f s, floor median %.4f s, "
                  "ratio %.2f (aim 3); first round: import %.4f s, floor %.4f s, ratio %.2f; data %.1f MB, "
                  "files %.1f MB, data/files %.2f\n",
                  binary ? "BINARY" : "ASCII", s.analog, s.digital, s.samples, rounds, f.import_median,
                  f.floor_median, ratio, f.import_first, f.floor_first, f.import_first / f.floor_first,
                  f.data_bytes / 1048576.0, f.file_bytes / 1048576.0, f.data_bytes / f.file_bytes);
    }
  std::filesystem::remove_all(folder, error);
  if (!sound)
    return 1;
  if (!smoke && worst >= 3.0) {
    std::fprintf(stderr, "comtrade_import_bench: an import took %.2f times its floor (aim: under 3)\n", worst);
    return 1;
  }
  return 0;
}
