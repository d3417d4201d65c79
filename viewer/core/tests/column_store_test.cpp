// The rows of a file handed over whole (every analog channel's column at once), stored on
// several cores where they are doubles or their storage is fresh: the channels hold to the
// last bit what a column stored alone gives them, widen where one alone would, and refuse what
// one alone refuses; a stopped load stores nothing more. And the cores' runs themselves: every
// part once, the run over when each has returned.

#include "platform/core/tests/scripted_ui_port.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/sample_workers.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <climits>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace viewer {
namespace {

constexpr int32_t header_bytes = 8; // a sample number and a time stamp before the values, as in a file

// Rows of a binary file: a header, then one value of value_bytes per channel.
struct rows_file {
  int32_t channels = 0;
  int32_t value_bytes = 0;
  int32_t rows = 0;
  std::vector<char> bytes;

  int32_t stride() const { return header_bytes + channels * value_bytes; }
  char* at(int32_t row, int32_t channel) {
    return bytes.data() + static_cast<ptrdiff_t>(row) * stride() + header_bytes + channel * value_bytes;
  }
  template <class Value>
  void set(int32_t row, int32_t channel, Value value) {
    std::memcpy(at(row, channel), &value, sizeof value);
  }
};

struct format_case {
  const char* name;
  raw_analog_format format; // none for doubles: channels as AddAnalogChannel makes them
  int32_t value_bytes;
  int32_t widened; // the channel whose values do not all fit the width the format starts in, or -1
  // Writes the value of a row and channel; the cases put in what widens a channel.
  void (*fill)(rows_file& file, int32_t row, int32_t channel);
};

raw_analog_format format_of(int32_t type, int32_t flags) {
  raw_analog_format format;
  format.type = type;
  format.flags = flags;
  format.multiplier = 0.03125;
  format.factor = 3.0;
  format.offset = -1.5;
  return format;
}

const format_case format_cases[] = {
    {"16-bit counts, a no-value mark in channel 5", format_of(raw_analog_format::int16, raw_analog_format::no_value_mark),
     2, 5,
     [](rows_file& file, int32_t row, int32_t channel) {
       const auto count = static_cast<int16_t>((row * 37 + channel * 1000) % 60000 - 30000);
       file.set<int16_t>(row, channel, channel == 5 && row == 3001 ? int16_t{INT16_MIN} : count);
     }},
    {"32-bit counts kept in 16 bits until channel 2 needs more",
     format_of(raw_analog_format::int32, raw_analog_format::narrow_counts), 4, 2,
     [](rows_file& file, int32_t row, int32_t channel) {
       const int32_t count = (row * 13 + channel) % 20000 - 10000;
       file.set<int32_t>(row, channel, channel == 2 && row >= 2500 ? count * 1000 : count);
     }},
    {"floats, a value that is not finite in channel 0",
     format_of(raw_analog_format::float32, raw_analog_format::no_value_mark), 4, 0,
     [](rows_file& file, int32_t row, int32_t channel) {
       const float value = static_cast<float>(row) * 0.25f - static_cast<float>(channel);
       file.set<float>(row, channel, channel == 0 && row == 17 ? std::numeric_limits<float>::quiet_NaN() : value);
     }},
    // As a text file's values come: the only columns stored on several cores.
    {"doubles", {}, 8, -1,
     [](rows_file& file, int32_t row, int32_t channel) {
       file.set<double>(row, channel, static_cast<double>(row) * 0.1 - static_cast<double>(channel) * 7.25);
     }},
};

rows_file file_of(const format_case& c, int32_t channels, int32_t rows) {
  rows_file file{channels, c.value_bytes, rows, {}};
  file.bytes.resize(static_cast<size_t>(rows) * static_cast<size_t>(file.stride()));
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t channel = 0; channel < channels; ++channel)
      c.fill(file, row, channel);
  return file;
}

void add_channels(CRecorder& model, const raw_analog_format& format, int32_t channels, int32_t samples) {
  for (int32_t channel = 0; channel < channels; ++channel)
    ASSERT_EQ(model.AddRawAnalogChannel(("U" + std::to_string(channel)).c_str(), "V", -1, 0, 1'000'000, samples, 0,
                                        &format),
              channel);
}

void add_channels(CRecorder& model, const format_case& c, int32_t channels, int32_t samples) {
  if (c.value_bytes != 8) {
    add_channels(model, c.format, channels, samples);
    return;
  }
  for (int32_t channel = 0; channel < channels; ++channel)
    ASSERT_EQ(model.AddAnalogChannel(("U" + std::to_string(channel)).c_str(), "V", "", 0, -1, 0, 1'000'000, samples, 0),
              channel);
}

// Chunks of uneven sizes, as a reader's last chunk and a file's length give them.
const int32_t chunk_rows[] = {1000, 1, 2999, 129, 871};
constexpr int32_t record_rows = 5000;

TEST(RecorderColumns, AllChannelsAtOnceHoldWhatEachColumnAloneGivesThem) {
  constexpr int32_t channels = 37; // parts of uneven sizes on the cores
  for (const format_case& c : format_cases) {
    rows_file file = file_of(c, channels, record_rows);
    CRecorder alone, together;
    add_channels(alone, c, channels, record_rows);
    add_channels(together, c, channels, record_rows);
    int32_t first = 0;
    for (const int32_t rows : chunk_rows) {
      for (int32_t channel = 0; channel < channels; ++channel)
        ASSERT_EQ(alone.SetAnalogColumn(channel, first, rows, file.at(first, channel), file.stride()), 1) << c.name;
      ASSERT_EQ(together.SetAnalogColumns(0, channels, first, rows, file.at(first, 0), c.value_bytes, file.stride()), 1)
          << c.name;
      first += rows;
    }
    ASSERT_EQ(first, record_rows);
    EXPECT_EQ(together.SamplesStored(), alone.SamplesStored()) << c.name;
    for (CRecorder* model : {&alone, &together}) {
      model->InitWindow();
      ASSERT_TRUE(model->FinishLoad()) << c.name;
    }
    const auto width = [&](int32_t channel) {
      return together.AnalogChannels()[static_cast<size_t>(channel)]->Samples().width();
    };
    if (c.widened >= 0) {
      EXPECT_NE(width(c.widened), width(c.widened + 1)) << c.name;
    }
    for (int32_t channel = 0; channel < channels; ++channel) {
      const analog_samples& expected = alone.AnalogChannels()[static_cast<size_t>(channel)]->Samples();
      const analog_samples& got = together.AnalogChannels()[static_cast<size_t>(channel)]->Samples();
      ASSERT_EQ(got.width(), expected.width()) << c.name << ", channel " << channel;
      for (int64_t i = 0; i < record_rows; ++i)
        ASSERT_EQ(std::bit_cast<uint64_t>(got.get(i)), std::bit_cast<uint64_t>(expected.get(i)))
            << c.name << ", channel " << channel << ", sample " << i;
      ASSERT_EQ(got.levels(), expected.levels()) << c.name;
      for (int level = 0; level < got.levels(); ++level) {
        const int64_t last = got.level_entries(level) - 1;
        EXPECT_EQ(got.level_range(level, 0, last).min, expected.level_range(level, 0, last).min) << c.name;
        EXPECT_EQ(got.level_range(level, 0, last).max, expected.level_range(level, 0, last).max) << c.name;
      }
    }
  }
}

TEST(RecorderColumns, ColumnsOutsideTheChannelsOrTheirSamplesAreRefused) {
  const format_case& c = format_cases[0];
  constexpr int32_t channels = 6, samples = 300;
  rows_file file = file_of(c, channels, samples);
  const int32_t stride = file.stride();
  const struct {
    const char* name;
    int32_t first_channel, channels, first_sample, count, channel_bytes, stride;
    bool values;
  } refused[] = {
      {"a channel before the first", -1, 2, 0, 10, 2, stride, true},
      {"a channel beyond the last", 5, 2, 0, 10, 2, stride, true},
      {"channels beyond 32 bits", 1, INT32_MAX, 0, 10, 2, stride, true},
      {"a negative channel count", 0, -1, 0, 10, 2, stride, true},
      {"no values", 0, 6, 0, 10, 2, stride, false},
      {"a negative sample count", 0, 6, 0, -1, 2, stride, true},
      {"a negative channel step", 0, 6, 0, 10, -2, stride, true},
      {"a negative row step", 0, 6, 0, 10, 2, -stride, true},
      {"samples beyond the channels'", 0, 6, samples - 5, 10, 2, stride, true},
      {"a sample before the first", 0, 6, -1, 10, 2, stride, true},
  };
  for (const auto& r : refused) {
    CRecorder model;
    add_channels(model, c.format, channels, samples);
    EXPECT_EQ(model.SetAnalogColumns(r.first_channel, r.channels, r.first_sample, r.count,
                                     r.values ? file.at(0, 0) : nullptr, r.channel_bytes, r.stride),
              0)
        << r.name;
    for (const auto& channel : model.AnalogChannels())
      EXPECT_EQ(channel->Samples().get(0), 0.0) << r.name;
  }
}

// The states of binary tracks handed over as bytes: each track's a column of its own (a byte a
// row, as the COMTRADE reader turns a binary file's bits) or side by side in rows (as its text
// rows come). Both hold the same states and summaries, in order, a later chunk before an
// earlier one, and any byte above "on" read as on.
TEST(RecorderColumns, StatesInColumnsOfTheirOwnHoldWhatRowsOfStatesGiveThem) {
  constexpr int32_t tracks = 21, rows = 5000;
  std::vector<uint8_t> by_rows(static_cast<size_t>(tracks) * rows), by_tracks(by_rows.size());
  uint32_t noise = 12345;
  const uint8_t bytes[] = {0, 1, 2, 3, 255};
  for (int32_t row = 0; row < rows; ++row)
    for (int32_t track = 0; track < tracks; ++track) {
      noise = noise * 1103515245u + 12345u;
      const uint8_t state = bytes[(noise >> 16) % 5];
      by_rows[static_cast<size_t>(row) * tracks + static_cast<size_t>(track)] = state;
      by_tracks[static_cast<size_t>(track) * rows + static_cast<size_t>(row)] = state;
    }
  const auto add_tracks = [](CRecorder& model) {
    for (int32_t track = 0; track < tracks; ++track)
      ASSERT_EQ(model.AddBinaryTrack(("D" + std::to_string(track)).c_str(), "", 0, -1, 0, 1'000'000, rows, 0), track);
  };
  const struct {
    const char* name;
    std::vector<int32_t> chunk_order; // indexes into chunk_rows, in the order they are handed over
  } orders[] = {{"in order", {0, 1, 2, 3, 4}}, {"a later chunk first", {0, 2, 1, 4, 3}}};
  int32_t chunk_first[std::size(chunk_rows)] = {};
  for (size_t c = 1; c < std::size(chunk_rows); ++c)
    chunk_first[c] = chunk_first[c - 1] + chunk_rows[c - 1];
  for (const auto& order : orders) {
    CRecorder side_by_side, own_columns;
    add_tracks(side_by_side);
    add_tracks(own_columns);
    for (const int32_t c : order.chunk_order) {
      const int32_t first = chunk_first[c], count = chunk_rows[c];
      ASSERT_EQ(side_by_side.SetBinaryColumns(0, tracks, first, count, by_rows.data() + static_cast<size_t>(first) * tracks,
                                              1, tracks),
                1)
          << order.name;
      ASSERT_EQ(own_columns.SetBinaryColumns(0, tracks, first, count, by_tracks.data() + first, rows, 1), 1) << order.name;
    }
    for (CRecorder* model : {&side_by_side, &own_columns}) {
      model->InitWindow();
      ASSERT_TRUE(model->FinishLoad()) << order.name;
    }
    for (int32_t track = 0; track < tracks; ++track) {
      const sample_array<uint8_t>& expected = side_by_side.DigitalChannels()[static_cast<size_t>(track)]->States();
      const sample_array<uint8_t>& got = own_columns.DigitalChannels()[static_cast<size_t>(track)]->States();
      for (int32_t row = 0; row < rows; ++row) {
        const uint8_t given = by_tracks[static_cast<size_t>(track) * rows + static_cast<size_t>(row)];
        ASSERT_EQ(got.get(row), std::min<uint8_t>(given, 2)) << order.name << ", track " << track << ", row " << row;
        ASSERT_EQ(expected.get(row), got.get(row)) << order.name << ", track " << track << ", row " << row;
      }
      for (int64_t first = 0; first < rows; first += 997) {
        const int64_t end = std::min<int64_t>(rows, first + 1500);
        EXPECT_EQ(got.envelope(first, end).min, expected.envelope(first, end).min) << order.name << ", track " << track;
        EXPECT_EQ(got.envelope(first, end).max, expected.envelope(first, end).max) << order.name << ", track " << track;
      }
    }
  }
}

// A record reserved whole is checked against the memory available once: the channels it
// announced take their storage from that check, while a channel beyond them, or after the
// record was cleared, is checked again and refused when it does not fit.
TEST(RecorderColumns, TheChannelsOfAReservedRecordAreCheckedAgainstTheMemoryOnce) {
  const test::ViewerTexts texts;
  zov::ScriptedUiPort boxes;
  const zov::ScopedUiPort installed{boxes};
  int asked = 0;
  uint64_t available = uint64_t{1} << 30;
  CRecorder model{CRecorder::default_sample_budget, [&] {
                    ++asked;
                    return available;
                  }};
  constexpr int32_t samples = 10'000;
  const raw_analog_format counts = format_of(raw_analog_format::int16, 0);
  ASSERT_EQ(model.ReserveRecord(3, 2, 2, samples), 1);
  EXPECT_EQ(asked, 1);
  add_channels(model, counts, 3, samples);
  for (int32_t track = 0; track < 2; ++track)
    ASSERT_EQ(model.AddBinaryTrack("D", "", 0, -1, 0, 1'000'000, samples, 0), track);
  EXPECT_EQ(asked, 1);
  EXPECT_TRUE(boxes.box_texts().empty());

  available = 1000; // the system has less now
  EXPECT_EQ(model.AddRawAnalogChannel("U3", "V", -1, 0, 1'000'000, samples, 0, &counts), -1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(model.AnalogChannels().size(), 3u);
  model.Clear();
  EXPECT_EQ(model.AddBinaryTrack("D", "", 0, -1, 0, 1'000'000, samples, 0), -1);
  EXPECT_EQ(asked, 3);
  const std::string refusal = test::english(ids::RecordNoMemory, {"1", "0"});
  EXPECT_EQ(boxes.box_texts(), (std::vector<std::string>{refusal, refusal}));
}

// Answers "stop" from its first poll on.
class StoppingProgress final : public CLoadProgress {
public:
  bool Continue(int64_t, int64_t) override { return false; }
};

TEST(RecorderColumns, AStoppedLoadStoresNoMoreColumns) {
  const format_case& c = format_cases[0];
  constexpr int32_t channels = 4;
  const int32_t samples = static_cast<int32_t>(CRecorder::poll_samples);
  rows_file file = file_of(c, channels, samples);
  CRecorder model;
  add_channels(model, c.format, channels, samples);
  ASSERT_EQ(model.SetAnalogColumns(0, channels, 0, 100, file.at(0, 0), c.value_bytes, file.stride()), 1);
  StoppingProgress stop;
  model.SetLoadProgress(&stop);
  // These reach the poll, which stops the load: refused, and so is everything after.
  EXPECT_EQ(model.SetAnalogColumns(0, channels, 100, samples - 100, file.at(100, 0), c.value_bytes, file.stride()), 0);
  EXPECT_TRUE(model.LoadStopped());
  EXPECT_EQ(model.SetAnalogColumns(0, channels, 100, 10, file.at(100, 0), c.value_bytes, file.stride()), 0);
  for (int32_t channel = 0; channel < channels; ++channel) {
    int16_t count = 0;
    std::memcpy(&count, file.at(99, channel), sizeof count);
    const double value = count * c.format.multiplier * c.format.factor + c.format.offset;
    const analog_samples& kept = model.AnalogChannels()[static_cast<size_t>(channel)]->Samples();
    EXPECT_EQ(kept.get(99), value) << channel;
    EXPECT_EQ(kept.get(100), 0.0) << channel;
  }
  model.SetLoadProgress(nullptr);
}

// Records how many samples were in at each poll.
class RecordingProgress final : public CLoadProgress {
public:
  std::vector<int64_t> polled_at;
  bool Continue(int64_t stored, int64_t) override {
    polled_at.push_back(stored);
    return true;
  }
};

// A reader hands over many rows at once: the load is asked whether to go on within the block,
// once a slice of column_slice_samples samples (to the row), as it is between blocks (the
// windows handle their events then).
TEST(RecorderColumns, ABlockOfManyRowsAsksTheLoadsProgressWithinIt) {
  const format_case& c = format_cases[0];
  for (const int32_t channels : {1, 4, 37}) {
    const auto rows = static_cast<int32_t>(5 * CRecorder::column_slice_samples / channels + 77);
    rows_file file = file_of(c, channels, rows);
    CRecorder model;
    add_channels(model, c.format, channels, rows);
    RecordingProgress progress;
    model.SetLoadProgress(&progress);
    ASSERT_EQ(model.SetAnalogColumns(0, channels, 0, rows, file.at(0, 0), c.value_bytes, file.stride()), 1);
    model.SetLoadProgress(nullptr);
    const int64_t stored = int64_t{rows} * channels;
    ASSERT_EQ(model.SamplesStored(), stored);
    ASSERT_GE(progress.polled_at.size(), 5u) << channels;
    int64_t last = 0;
    for (const int64_t at : progress.polled_at) {
      EXPECT_LE(at - last, CRecorder::column_slice_samples + channels) << channels;
      last = at;
    }
    EXPECT_LE(stored - last, CRecorder::column_slice_samples + channels) << channels;
  }
}

TEST(SampleWorkers, EveryPartRunsOnceAndTheRunEndsAfterAll) {
  EXPECT_GE(sample_worker_count(), 1u);
  constexpr size_t parts = 1000;
  std::vector<std::atomic<int>> runs(parts);
  // Two callers at once: each run keeps to its own parts.
  const auto run = [&](size_t offset) {
    run_on_cores(parts / 2, [&](size_t part) { runs[offset + part].fetch_add(1); });
  };
  std::thread other(run, parts / 2);
  run(0);
  other.join();
  for (size_t part = 0; part < parts; ++part)
    ASSERT_EQ(runs[part].load(), 1) << part;

  // Short runs one after the other: a helper that comes late to a run takes nothing of the
  // next one with the work of the one before (whose counts are gone by then).
  for (int round = 0; round < 2000; ++round) {
    std::vector<int> counts(3, 0);
    run_on_cores(counts.size(), [&](size_t part) { ++counts[part]; });
    ASSERT_EQ(counts, std::vector<int>(3, 1)) << round;
  }

  // A run asked for inside a part runs there, to its end, before the part returns.
  std::atomic<int> inner{0};
  std::atomic<bool> inner_complete{true};
  run_on_cores(8, [&](size_t) {
    std::atomic<int> mine{0};
    run_on_cores(5, [&](size_t) { mine.fetch_add(1); });
    if (mine.load() != 5)
      inner_complete.store(false);
    inner.fetch_add(mine.load());
  });
  EXPECT_TRUE(inner_complete.load());
  EXPECT_EQ(inner.load(), 40);
}

// What a part throws on a helper thread reaches the caller of the run, after every other part
// ran; a part's own run (inline) hands it on the same way, and the workers stay in service.
TEST(SampleWorkers, CarryWhatAPartThrowsToTheCallingThread) {
  constexpr size_t parts = 64;
  for (const bool nested : {false, true}) {
    std::vector<std::atomic<int>> runs(parts);
    const auto part_work = [&](size_t part) {
      runs[part].fetch_add(1);
      if (part == 7 || part == 40)
        throw std::runtime_error("part " + std::to_string(part));
    };
    try {
      if (nested)
        run_on_cores(2, [&](size_t outer) {
          if (outer == 1)
            run_on_cores(parts, part_work);
        });
      else
        run_on_cores(parts, part_work);
      ADD_FAILURE() << "nothing thrown, nested " << nested;
    } catch (const std::runtime_error& error) {
      EXPECT_TRUE(std::string(error.what()) == "part 7" || std::string(error.what()) == "part 40") << error.what();
    }
    for (size_t part = 0; part < parts; ++part)
      ASSERT_EQ(runs[part].load(), 1) << part << " nested " << nested;
  }
  std::atomic<int> after{0};
  run_on_cores(parts, [&](size_t) { after.fetch_add(1); });
  EXPECT_EQ(after.load(), static_cast<int>(parts));
}

} // namespace
} // namespace viewer
