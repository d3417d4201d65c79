// Importing COMTRADE files: the road through the reader library, the header texts, the data
// file beside the configuration, and the failures that leave an empty chart.

#include "platform/core/tests/scripted_ui_port.h"
#include "tools/recordgen/comtrade_generator.h"
#include "viewer/core/c_comtrade_cfg_file.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/value_export.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>
#include <filesystem>
#include <link.h>
#include <string_view>

namespace viewer {
namespace {

using test::english;

class ComtradeImport : public test::LoadingTest {
protected:
  std::string files(const recordgen::comtrade_spec& spec, const std::string& cfg = "record.cfg",
                    const std::string& dat = "record.dat") {
    EXPECT_TRUE(recordgen::write_comtrade_files(spec, folder / cfg, folder / dat));
    return folder / cfg;
  }
  std::string files_of(const std::string& cfg_text, const std::string& dat_text) {
    test::write_file(folder / "hand.cfg", cfg_text);
    test::write_file(folder / "hand.dat", dat_text);
    return folder / "hand.cfg";
  }
};

TEST_F(ComtradeImport, AnImportedRecordHasItsChannelsHeaderTextsAndDate) {
  recordgen::comtrade_spec spec;
  spec.station = "Substation North";
  spec.device = "Relay 7";
  spec.samples = 80;
  spec.trigger = 30;
  const std::string path = files(spec);
  ASSERT_EQ(loader.OpenByExtension(path), 1);
  EXPECT_TRUE(boxes.box_texts().empty());
  EXPECT_EQ(model.AnalogChannels().size(), 3u);
  EXPECT_EQ(model.DigitalChannels().size(), 2u);
  EXPECT_EQ(model.GetRecordSampleCount(), 80);
  EXPECT_EQ(model.GetRecordTrigger(), 30);
  EXPECT_DOUBLE_EQ(model.GetRecordInterval(), 1.0);
  EXPECT_EQ(model.GetHeaderText(0), path);
  EXPECT_EQ(model.GetHeaderText(2), "DEVICE :                 Substation North   Relay 7");
  EXPECT_EQ(model.GetHeaderText(3), "MAIN-FREQUENCY : 50 Hz");
  EXPECT_EQ(model.GetHeaderText(4), "START-TIME :           05/11/2000   14:03:27.000000");
  EXPECT_EQ(model.GetHeaderText(5), "TRIGGER-TIME :        05/11/2000   14:03:27.030000");
  EXPECT_EQ(model.GetHeaderText(6), "PRESENTATION :      Primary");
  EXPECT_EQ(model.GetRecordDate(), "05/11/2000 14:03:27.000000");
  EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "remember " + path, "show " + path, "tree", "snapshot",
                                                  "complete"}));
}

// The time-code line comes from the language table (UTF-8) but belongs to the record, whose texts
// are Windows-1252: a German export holds one encoding, and messages stay UTF-8.
TEST_F(ComtradeImport, GermanHeaderTextsAreTheRecordsWindows1252AndMessagesUtf8) {
  const test::ViewerTexts german(test::table_language::german);
  recordgen::comtrade_spec spec;
  spec.revision = 2013;
  spec.station = "Umspannwerk S\xFC" "d"; // Windows-1252, as the file holds it
  spec.analog = 1;
  spec.digital = 0;
  spec.samples = 3;
  ASSERT_EQ(loader.LoadComtrade(files(spec)), 1);
  EXPECT_TRUE(boxes.box_texts().empty());
  const std::string time_code = "ZEITCODE : +1h   ORTSZEIT : 0   ZEITQUALIT\xC4T : B   SCHALTSEKUNDE : 3";
  EXPECT_EQ(model.GetHeaderText(7), time_code);
  EXPECT_EQ(model.GetHeaderText(2), "DEVICE :                 Umspannwerk S\xFC" "d   Relay") << "its label stays English";

  test::ScriptedChooser chooser;
  const std::string exported = folder / "export.txt";
  chooser.answer = export_selection{exported, {1}};
  ASSERT_EQ(export_values(model, chooser, value_format::text), 1);
  const std::string bytes = test::read_file(exported);
  const std::vector<std::string> lines = test::lines_of(bytes);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[2], model.GetHeaderText(2));
  EXPECT_EQ(lines[7], time_code);
  EXPECT_EQ(bytes.find("\xC3"), std::string::npos) << "no UTF-8 sequence beside the Windows-1252 texts";

  // A damaged data file: the message, with the place built through the same texts, is UTF-8.
  const recordgen::comtrade_pair pair = recordgen::comtrade_files(spec);
  std::string dat = pair.dat;
  dat.replace(dat.find(','), 1, ",x");
  const std::string cfg = files_of(pair.cfg, dat);
  boxes.clear();
  EXPECT_EQ(loader.LoadComtrade(cfg), 0);
  ASSERT_EQ(boxes.box_texts().size(), 1u);
  EXPECT_NE(boxes.box_texts()[0].find("ist besch\xC3\xA4" "digt (Abtastwert 1)"), std::string::npos)
      << boxes.box_texts()[0];
}

TEST_F(ComtradeImport, FirstSampleAndTriggerWithoutADateShowDashes) {
  const std::string path = files_of("S,D,1999\r\n1,1A,0D\r\n1,I,,,A,1,0,0,0,0,1,1,P\r\n50\r\n1\r\n1000,2\r\n"
                                    " , \r\n , \r\nASCII\r\n1\r\n",
                                    "1,0,1\r\n2,1,2\r\n");
  ASSERT_EQ(loader.LoadComtrade(path), 1);
  EXPECT_EQ(model.GetHeaderText(4), "START-TIME :           - ,  -");
  EXPECT_EQ(model.GetHeaderText(5), "TRIGGER-TIME :        - ,  -");
}

TEST_F(ComtradeImport, TimingLinesThatCannotBeReadLeaveTheHeaderTextsBlank) {
  recordgen::comtrade_spec spec;
  spec.revision = 1991; // no multiplier line
  ASSERT_EQ(loader.LoadComtrade(files(spec)), 1);
  EXPECT_EQ(model.AnalogChannels().size(), 3u);
  for (int i = 2; i <= 6; ++i)
    EXPECT_EQ(model.GetHeaderText(i), " ") << i;
  EXPECT_TRUE(boxes.box_texts().empty());
}

TEST_F(ComtradeImport, ConfigurationsInCapitalsFindTheirDataFile) {
  recordgen::comtrade_spec spec;
  const struct {
    const char* cfg;
    const char* dat;
  } cases[] = {{"UPPER.CFG", "UPPER.DAT"}, {"mixed.cfg", "mixed.DAT"}, {"Lower.CFG", "Lower.dat"}};
  for (const auto& c : cases) {
    const std::string path = files(spec, c.cfg, c.dat);
    EXPECT_EQ(CRecordLoader::DataFileOf(path), folder / c.dat);
    EXPECT_EQ(loader.OpenByExtension(path), 1) << c.cfg;
  }
  EXPECT_TRUE(boxes.box_texts().empty());
  // Only the final extension is replaced; without one the data file is the name plus ".dat".
  EXPECT_EQ(CRecordLoader::DataFileOf("/a.b/rec.x.cfg"), "/a.b/rec.x.dat");
  EXPECT_EQ(CRecordLoader::DataFileOf("/a.b/rec"), "/a.b/rec.dat");
}

TEST_F(ComtradeImport, FailuresGiveTheirMessagesAndLeaveNothingHalfLoaded) {
  recordgen::comtrade_spec spec;
  const recordgen::comtrade_pair good = recordgen::comtrade_files(spec);
  auto with = [&](const std::string& from, const std::string& to) {
    std::string text = good.cfg;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  auto cr_alone = [](std::string text) {
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at))
      text.erase(at + 1, 1);
    return text;
  };
  const std::string dat = folder / "hand.dat";
  size_t fifty_rows = 0;
  for (int row = 0; row < 50; ++row)
    fifty_rows = good.dat.find("\r\n", fifty_rows) + 2;
  const struct {
    const char* name;
    std::string cfg;
    std::string dat;
    std::string message;
  } cases[] = {
      {"counts", with("5,3A,2D", "6,4A,3D"), good.dat, english(ids::LoadFailed)},
      {"sum", with("5,3A,2D", "6,3A,2D"), good.dat, english(ids::LoadFailed)},
      {"no station", "", good.dat, english(ids::LoadFailed)},
      {"rate 0", with("1000,100", "0,100"), good.dat, english(ids::ComtradeNoRate)},
      {"two rates", with("50\r\n1\r\n", "50\r\n2\r\n"), good.dat, english(ids::ComtradeSeveralRates, {"2"})},
      {"lines ending with CR alone", cr_alone(good.cfg), good.dat,
       english(ids::ComtradeLineEnds, {folder / "hand.cfg"})},
      {"short data", good.cfg, good.dat.substr(0, fifty_rows),
       english(ids::ComtradeDataShort, {dat, "100", "50"})},
  };
  for (const auto& c : cases) {
    boxes.clear();
    host.calls.clear();
    EXPECT_EQ(loader.LoadComtrade(files_of(c.cfg, c.dat)), 0) << c.name;
    EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(model.HasChannels(), 0) << c.name;
    EXPECT_EQ(host.calls, (std::vector<std::string>{"reset", "tree"})) << c.name;
  }
  boxes.clear();
  std::filesystem::remove(dat);
  EXPECT_EQ(loader.LoadComtrade(folder / "hand.cfg"), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::ComtradeDataMissing, {dat})});
  EXPECT_EQ(model.HasChannels(), 0);
}

// A configuration of a million channels is larger than the parser reads: the message says so.
TEST_F(ComtradeImport, AConfigurationTooLargeToReadIsRefusedWithItsReason) {
  const std::string path = files_of("", "");
  std::filesystem::resize_file(path, CComtradeCfgFile::max_file_size + 1);
  EXPECT_EQ(loader.LoadComtrade(path), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::ComtradeConfigurationTooLarge,
                                                                {path, std::to_string(CComtradeCfgFile::max_file_size)})});
  EXPECT_EQ(model.HasChannels(), 0);
}

TEST_F(ComtradeImport, WithoutTheReaderLibraryTheUserIsToldToInstallIt) {
  CRecordLoader without_reader(model, prefs, host, test::fixture_folder);
  EXPECT_EQ(without_reader.LoadComtrade(files(recordgen::comtrade_spec{})), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::LibraryNeeded, {"DR_WUZ_V001.DLL"})});
  EXPECT_EQ(model.HasChannels(), 0);
}

// Whether a library file of that name is mapped into the process.
bool library_mapped(std::string_view file_name) {
  std::string_view wanted = file_name;
  return dl_iterate_phdr(
             [](dl_phdr_info* info, size_t, void* data) {
               const std::string_view path = info->dlpi_name ? info->dlpi_name : "";
               return path.ends_with(*static_cast<std::string_view*>(data)) ? 1 : 0;
             },
             &wanted) != 0;
}

// The reader library is loaded by the first import and stays for the next.
TEST_F(ComtradeImport, TheReaderLibraryStaysLoadedForTheNextImport) {
  const std::string path = files(recordgen::comtrade_spec{});
  ASSERT_EQ(loader.LoadComtrade(path), 1);
  EXPECT_TRUE(library_mapped("/DR_WUZ_V001.so"));
  ASSERT_EQ(loader.LoadComtrade(path), 1);
  EXPECT_EQ(model.AnalogChannels().size(), 3u);
}

// A BINARY file's counts stay 16 bits wide in the chart model, with its values to the last bit.
TEST_F(ComtradeImport, BinaryCountsAreKeptInTheirWidth) {
  recordgen::comtrade_spec spec;
  spec.binary = true;
  spec.samples = 4000;
  spec.multiplier = 0.0123;
  spec.offset = 0.5;
  ASSERT_EQ(loader.LoadComtrade(files(spec)), 1);
  const CAnalogChannel& first = *model.AnalogChannels()[0];
  EXPECT_EQ(first.Samples().width(), sample_width::int16);
  EXPECT_LT(model.MemoryBytes(), int64_t{spec.samples} * (spec.analog * 3 + spec.digital * 2));
  for (int c = 0; c < spec.analog; ++c)
    for (int s = 0; s < spec.samples; s += 7)
      ASSERT_EQ(model.AnalogChannels()[static_cast<size_t>(c)]->GetSample(s),
                spec.multiplier * recordgen::comtrade_raw(spec, c, s) + spec.offset)
          << c << " " << s;
}

// Samples without a value where the reading's tiles, chunks and summary blocks meet: the first
// and last row, either side of a tile of 128 and of 1,024 rows, of 4,096 rows and of a binary
// chunk (58,254 records of 18 bytes in 1 MiB). Channel c takes the rows c, c + 3, ... of the
// list; the channels after the third have none.
const int32_t rows_without_value[] = {0, 127, 128, 1023, 1024, 4095, 4096, 37000, 58253, 58254, 69999};

constexpr int marked_channels = 3;

bool without_value(int channel, int32_t row) {
  if (channel >= marked_channels)
    return false;
  for (size_t i = static_cast<size_t>(channel); i < std::size(rows_without_value); i += marked_channels)
    if (rows_without_value[i] == row)
      return true;
  return false;
}

// The data of spec with the samples of rows_without_value marked as holding none: the mark
// -32768 in a BINARY file, an empty field in an ASCII one (a digital track's too, in ASCII).
std::string data_without_values(const recordgen::comtrade_spec& spec) {
  std::string dat = recordgen::comtrade_files(spec).dat;
  if (spec.binary) {
    const size_t record = 8 + 2 * static_cast<size_t>(spec.analog) + 2 * static_cast<size_t>((spec.digital + 15) / 16);
    for (int c = 0; c < spec.analog; ++c)
      for (int32_t row = 0; row < spec.samples; ++row)
        if (without_value(c, row))
          dat.replace(static_cast<size_t>(row) * record + 8 + 2 * static_cast<size_t>(c), 2, std::string("\x00\x80", 2));
    return dat;
  }
  std::string marked;
  size_t at = 0;
  for (int32_t row = 0; row < spec.samples; ++row) {
    const size_t end = dat.find('\n', at) + 1;
    std::string line = dat.substr(at, end - at);
    at = end;
    size_t field_begin = 0;
    for (int field = 0; field < 2 + spec.analog + spec.digital; ++field) {
      const size_t field_end = line.find_first_of(",\r", field_begin);
      const int channel = field - 2 < spec.analog ? field - 2 : field - 2 - spec.analog;
      if (field >= 2 && without_value(channel, row)) {
        line.erase(field_begin, field_end - field_begin);
        field_begin += 1;
      } else {
        field_begin = field_end + 1;
      }
    }
    marked += line;
  }
  return marked;
}

// The record as the reader reads it, with and without values, equals a decode of the file done
// here sample by sample: every analog value (0.0 where there is none), every digital state
// (unknown where there is none), and every entry of every summary level the chart draws from.
TEST_F(ComtradeImport, SamplesWithoutValueAtTheEdgesOfTheReadingsPiecesReadAsADecodeByHand) {
  for (const bool binary : {true, false}) {
    SCOPED_TRACE(binary ? "BINARY" : "ASCII");
    recordgen::comtrade_spec spec;
    spec.binary = binary;
    spec.analog = 4;
    spec.digital = 2;
    spec.samples = 70000;
    spec.multiplier = 0.0123;
    spec.offset = 0.5;
    std::string cfg = recordgen::comtrade_files(spec).cfg;
    test::write_file(folder / "marked.cfg", cfg);
    test::write_file(folder / "marked.dat", data_without_values(spec));
    ASSERT_EQ(loader.LoadComtrade(folder / "marked.cfg"), 1);
    for (int c = 0; c < spec.analog; ++c) {
      SCOPED_TRACE("channel " + std::to_string(c));
      std::vector<double> expected;
      for (int32_t s = 0; s < spec.samples; ++s)
        expected.push_back(without_value(c, s) ? 0.0 : spec.multiplier * recordgen::comtrade_raw(spec, c, s) + spec.offset);
      const analog_samples& got = model.AnalogChannels()[static_cast<size_t>(c)]->Samples();
      if (binary) {
        EXPECT_EQ(got.width(), c < marked_channels ? sample_width::float64 : sample_width::int16);
      }
      for (int32_t s = 0; s < spec.samples; ++s)
        ASSERT_EQ(got.get(s), expected[static_cast<size_t>(s)]) << "sample " << s;
      ASSERT_GT(got.levels(), 0);
      for (int level = 0; level < got.levels(); ++level) {
        const int64_t block = analog_samples::block_size(level);
        for (int64_t entry = 0; entry < got.level_entries(level); ++entry) {
          const auto begin = expected.begin() + entry * block;
          const auto end = expected.begin() + std::min<int64_t>((entry + 1) * block, spec.samples);
          const min_max<double> range = got.level_range(level, entry, entry);
          ASSERT_EQ(range.min, *std::min_element(begin, end)) << "level " << level << ", entry " << entry;
          ASSERT_EQ(range.max, *std::max_element(begin, end)) << "level " << level << ", entry " << entry;
        }
      }
    }
    for (int d = 0; d < spec.digital; ++d)
      for (int32_t s = 0; s < spec.samples; ++s) {
        const int state = !binary && without_value(d, s) ? CDigitalChannel::Unknown
                                                          : CDigitalChannel::Off + recordgen::comtrade_state(d, s);
        ASSERT_EQ(model.DigitalChannels()[static_cast<size_t>(d)]->GetState(s), state) << "track " << d << ", sample " << s;
      }
  }
}

// A record whose samples need more memory than there is, is refused before any is taken.
TEST_F(ComtradeImport, ARecordLargerThanTheMemoryAvailableIsRefusedNamingBoth) {
  struct memory_case {
    bool binary;
    const char* needed; // megabytes: 3 analog and 2 digital channels of 400,000 samples
  };
  const memory_case cases[] = {{true, "4"}, {false, "13"}};
  for (const memory_case& c : cases) {
    recordgen::comtrade_spec spec;
    spec.binary = c.binary;
    spec.samples = 400'000;
    const std::string path = files(spec);
    boxes.clear();
    CRecorder small{CRecorder::default_sample_budget, [] { return uint64_t{3} << 20; }};
    CRecordLoader small_loader{small, prefs, host};
    EXPECT_EQ(small_loader.LoadComtrade(path), 0) << c.binary;
    EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::RecordNoMemory, {c.needed, "3"})}) << c.binary;
    EXPECT_EQ(small.HasChannels(), 0);
    EXPECT_EQ(small.MemoryBytes(), 0);
  }
}

} // namespace
} // namespace viewer
