// The COMTRADE reader library as the viewer calls it: configuration lines of three editions,
// ASCII and BINARY data, values, trigger and time base, and its refusals.

#include "binfile/dt_file_object_pc.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "standins/comtrade_reader/comtrade_reader.h"
#include "tools/recordgen/comtrade_generator.h"
#include "viewer/core/c_comtrade_cfg_file.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>
#include <sys/stat.h>

namespace comtrade_reader {
namespace {

namespace ids = viewer::ids;
using viewer::test::english;

// Every case runs through both entry points: values handed over one by one, and the samples of
// binary files in columns.
class Reader : public viewer::test::ViewerTest, public ::testing::WithParamInterface<bool> {
protected:
  // Reads the pair of texts as the viewer hands them over; the library's result.
  int32_t read(const std::string& cfg_text, const std::string& dat_text, bool with_data = true) {
    const std::string cfg_path = folder / "record.cfg", dat_path = folder / "record.dat";
    viewer::test::write_file(cfg_path, cfg_text);
    // With with_data false, whatever the test put at dat_path stays as it is: nothing, a folder, a
    // FIFO or a sparse file.
    if (with_data)
      viewer::test::write_file(dat_path, dat_text);
    // Declared before cfg, so the stream outlives the parser attached to it.
    dt_file_object_pc file;
    viewer::CComtradeCfgFile cfg;
    // Only the configuration comes through the attached stream. The data file is known to the
    // library by this path, which is also the path its refusals quote.
    cfg.SetText(dat_path.c_str());
    EXPECT_EQ(file.set_path(cfg_path.c_str()), 0);
    EXPECT_EQ(cfg.Attach(&file), 0);
    // In columns the same model takes both roles, that of the recorder that creates channels and
    // that of the receiver of sample blocks, so the checks after either entry point look at the
    // same object.
    const int32_t result = GetParam() ? read_data_with_blocks(&model, &model, &cfg) : read_data_for_ombrel(&model, &cfg);
    cfg.Detach();
    return result;
  }
  int32_t read(const recordgen::comtrade_spec& spec) {
    const recordgen::comtrade_pair files = recordgen::comtrade_files(spec);
    return read(files.cfg, files.dat);
  }
};

// A valid configuration that the tests below alter by searching for pieces of it, such as "1000,4"
// or "ASCII"; a changed text must keep those pieces. Refusals name its lines counted from 1: 2
// holds the channel counts, 3 the analog channel, 4 the digital one, 6 the number of rates, 7 the
// rate and its last sample. The analog multiplier is 2 and the ratio 400 to 1 with values given as
// secondary, so a count of 5 becomes 5 * 2 * 400 = 4000.
const std::string two_channels_cfg = "Station,Relay,1999\r\n"
                                     "2,1A,1D\r\n"
                                     "1,IA,,,A,2,0,0,-99999,99999,400,1,S\r\n"
                                     "1,Trip,,,0\r\n"
                                     "50\r\n1\r\n1000,4\r\n"
                                     "05/11/2000,14:03:27.000\r\n05/11/2000,14:03:27.002\r\n"
                                     "ASCII\r\n1\r\n";

TEST_P(Reader, EveryEditionAndFileTypeDeliversTheValuesItsGeneratorWrote) {
  using recordgen::comtrade_binary;
  const struct {
    const char* name;
    bool binary;
    comtrade_binary type;
  } types[] = {{"ASCII", false, comtrade_binary::int16},
               {"BINARY", true, comtrade_binary::int16},
               {"BINARY32", true, comtrade_binary::int32},
               {"FLOAT32", true, comtrade_binary::float32}};
  for (const int revision : {1991, 1999, 2013})
    for (const auto& type : types) {
      SCOPED_TRACE(std::to_string(revision) + " " + type.name);
      // One model serves all twelve combinations of edition and file type; channels left from the
      // previous one would upset the counts checked below.
      model.Reset();
      model.Clear();
      recordgen::comtrade_spec spec;
      spec.revision = revision;
      spec.binary = type.binary;
      spec.binary_type = type.type;
      spec.analog = 3;
      spec.digital = 18; // two words of digital states in a binary file
      spec.samples = 60;
      spec.rate = 4000;
      spec.trigger = 20;
      // A multiplier and an offset that both change the value show whether each is applied, and in
      // which order: a raw 10 must give 0.25 * 10 - 1.5 = 1.
      spec.multiplier = 0.25;
      spec.offset = -1.5;
      ASSERT_EQ(read(spec), 1);
      EXPECT_TRUE(boxes.box_texts().empty());
      // Fatal checks, because the loops below index the channels by these counts.
      ASSERT_EQ(model.AnalogChannels().size(), 3u);
      ASSERT_EQ(model.DigitalChannels().size(), 18u);
      const auto& first = *model.AnalogChannels()[0];
      EXPECT_EQ(first.GetName(), "U1");
      EXPECT_EQ(first.GetUnit(), "kV");
      EXPECT_EQ(first.GetCount(), 60);
      // 4000 samples a second are 0.25 ms apart; the interval is given in milliseconds.
      EXPECT_DOUBLE_EQ(first.GetInterval(), 0.25);
      EXPECT_EQ(first.GetTrigger(), 20);
      for (int c = 0; c < 3; ++c)
        for (int s = 0; s < 60; ++s)
          ASSERT_DOUBLE_EQ(model.AnalogChannels()[c]->GetSample(s), 0.25 * recordgen::comtrade_raw(spec, c, s) - 1.5)
              << c << " " << s;
      for (int d = 0; d < 18; ++d)
        for (int s = 0; s < 60; s += 5)
          EXPECT_EQ(model.DigitalChannels()[d]->IsOn(s), recordgen::comtrade_state(d, s)) << d << " " << s;
      // Only the 2013 layout ends with time code and time quality fields. For the older editions
      // this header line holds a single blank.
      EXPECT_EQ(model.GetHeaderText(7), revision == 2013 ? english(ids::ComtradeTimeCode, {"+1h", "0", "B", "3"}) : " ");
    }
}

// Digital states of a BINARY file whose bits follow no pattern, in tracks that fill no whole
// word or byte, over rows that cross the reader's chunks in no whole eight: every state of
// every track as its bit gives it.
TEST_P(Reader, EveryDigitalStateOfABinaryFileIsTheBitItsRecordHolds) {
  constexpr int tracks = 37; // two whole words and five tracks of a third
  // A record is 4 bytes of sample number, 4 of time stamp, 2 of analog value and three words of 2
  // bytes for the states. 70'003 of them make 1,120,048 bytes, and 3 rows remain after the last
  // whole group of eight.
  constexpr int32_t samples = 70'003; // records of 16 bytes: more than a megabyte of them
  std::string cfg = "Station,Relay,1999\r\n38,1A,37D\r\n1,IA,,,A,1,0,0,-32767,32767,1,1,P\r\n";
  for (int d = 1; d <= tracks; ++d)
    cfg += std::to_string(d) + ",D" + std::to_string(d) + ",,,0\r\n";
  cfg += "50\r\n1\r\n1000," + std::to_string(samples) +
         "\r\n05/11/2000,14:03:27.000\r\n05/11/2000,14:03:27.002\r\nBINARY\r\n1\r\n";
  std::string dat;
  std::vector<uint16_t> words(static_cast<size_t>(samples) * 3);
  uint32_t noise = 2024;
  for (int32_t s = 0; s < samples; ++s) {
    // Appends the value with its low byte first, the byte order of binary COMTRADE data, whatever
    // the order of the machine running the test.
    const auto put = [&](uint32_t value, int bytes) {
      for (int b = 0; b < bytes; ++b)
        dat += static_cast<char>((value >> (8 * b)) & 0xFF);
    };
    put(static_cast<uint32_t>(s + 1), 4);
    put(static_cast<uint32_t>(s) * 1000, 4);
    put(static_cast<uint32_t>(s % 100), 2);
    for (int w = 0; w < 3; ++w) {
      // A congruential generator on unsigned numbers, whose overflow simply wraps. The fixed start
      // value gives the same bits on every run, so a failure can be repeated.
      noise = noise * 1664525u + 1013904223u;
      // The lowest bits of such a generator repeat in short cycles, so the word is taken from bit
      // 8 upwards. The third word keeps only its low five bits, for tracks 32 to 36; the bits
      // without a track stay 0.
      const auto word = static_cast<uint16_t>((noise >> 8) & (w == 2 ? 0x1F : 0xFFFF));
      words[static_cast<size_t>(s) * 3 + static_cast<size_t>(w)] = word;
      put(word, 2);
    }
  }
  ASSERT_EQ(read(cfg, dat), 1);
  EXPECT_TRUE(boxes.box_texts().empty());
  ASSERT_EQ(model.DigitalChannels().size(), static_cast<size_t>(tracks));
  // Track 36 is bit 4 of word 2, as 36 / 16 = 2 and 36 % 16 = 4. A clear bit is expected as state
  // 1 and a set one as state 2.
  for (int d = 0; d < tracks; ++d)
    for (int32_t s = 0; s < samples; ++s)
      ASSERT_EQ(model.DigitalChannels()[static_cast<size_t>(d)]->GetState(s),
                1 + ((words[static_cast<size_t>(s) * 3 + static_cast<size_t>(d / 16)] >> (d % 16)) & 1))
          << "track " << d << ", sample " << s;
}

// A BINARY32 count beyond 16 bits, a FLOAT32 fraction, and the missing-value mark of each.
TEST_P(Reader, WideAndFloatingValuesAndTheirMissingValueMarks) {
  // Builds one record of 14 bytes: sample number and time stamp left 0, the four value bytes with
  // the low one first, and a word of digital states with only the first track on.
  const auto record = [](uint32_t value) {
    std::string bytes(8, '\0');
    for (int i = 0; i < 4; ++i)
      bytes += static_cast<char>(value >> (8 * i));
    // The length is given because the second byte is zero; without it the string would end after
    // the first byte and the record would be a byte short.
    return bytes + std::string("\x01\x00", 2);
  };
  const struct {
    const char* type;
    uint32_t present;
    // 1.125 is exact in a 32-bit float, so the expected 1.125 * 2 * 400 = 900 carries no rounding
    // from the file's narrower format.
    double value;
  } cases[] = {{"BINARY32", static_cast<uint32_t>(-3'000'000), -3'000'000.0},
               {"FLOAT32", std::bit_cast<uint32_t>(1.125f), 1.125}};
  for (const auto& c : cases) {
    model.Reset();
    model.Clear();
    std::string cfg = two_channels_cfg;
    cfg.replace(cfg.find("ASCII"), 5, c.type);
    // FLOAT32 marks a missing value by NaN, BINARY32 by the most negative 32-bit integer. The mark
    // has to be recognised before scaling, or the sample would become NaN or a huge negative value
    // instead of 0.
    const uint32_t missing = std::string(c.type) == "FLOAT32" ? std::bit_cast<uint32_t>(NAN) : 0x80000000u;
    ASSERT_EQ(read(cfg, record(c.present) + record(missing) + record(c.present) + record(missing)), 1) << c.type;
    const auto& current = *model.AnalogChannels()[0];
    EXPECT_DOUBLE_EQ(current.GetSample(0), c.value * 2 * 400) << c.type;
    EXPECT_DOUBLE_EQ(current.GetSample(1), 0.0) << c.type;
    EXPECT_DOUBLE_EQ(current.GetSample(2), c.value * 2 * 400) << c.type;
    // The fourth record has no analog value, yet its digital state must still arrive.
    EXPECT_EQ(model.DigitalChannels()[0]->GetState(3), viewer::CDigitalChannel::On) << c.type;
  }
}

TEST_P(Reader, SecondaryValuesBecomePrimaryAndMissingValuesStayEmpty) {
  // The second row leaves the analog field empty; the third fills both fields with blanks only.
  // Either way the analog value reads as 0, while a blank digital field gives Unknown rather than
  // Off.
  ASSERT_EQ(read(two_channels_cfg, "1,0,5,1\r\n2,1000,,0\r\n3,2000,  , \r\n4,3000,-3,1\r\n"), 1);
  const auto& current = *model.AnalogChannels()[0];
  EXPECT_DOUBLE_EQ(current.GetSample(0), 5 * 2 * 400.0);
  EXPECT_DOUBLE_EQ(current.GetSample(1), 0.0);
  EXPECT_DOUBLE_EQ(current.GetSample(2), 0.0);
  EXPECT_DOUBLE_EQ(current.GetSample(3), -3 * 2 * 400.0);
  const auto& trip = *model.DigitalChannels()[0];
  EXPECT_EQ(trip.GetState(1), viewer::CDigitalChannel::Off);
  EXPECT_EQ(trip.GetState(2), viewer::CDigitalChannel::Unknown);
  EXPECT_EQ(trip.GetState(3), viewer::CDigitalChannel::On);
  EXPECT_EQ(current.GetTrigger(), 2); // 2 ms after the first sample at 1 kHz
}

TEST_P(Reader, RefusalsNameWhatIsWrongAndDeliverNothing) {
  // Replaces the first occurrence only. A piece that is not in the text makes replace throw, so a
  // case cannot silently run on the unaltered configuration.
  auto with = [](const std::string& from, const std::string& to) {
    std::string text = two_channels_cfg;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  // Each row is 9 bytes with its line end, 36 in all. A row of four fields takes at least 4 bytes,
  // three commas and a line end, so this text could hold at most 36 / 4 = 9 rows, the number the
  // far too short case expects. Four copies are 144 bytes and give 36. The short data case has 18
  // bytes, room for 4 such rows, so only reading it shows that it holds 2.
  const std::string rows = "1,0,5,1\r\n2,1,6,0\r\n3,2,7,1\r\n4,3,8,0\r\n";
  const std::string dat = folder / "record.dat";
  // Each case spoils one thing and gives the single message expected. Where a configuration line
  // is at fault the message carries its number; where a data row is, its sample.
  const struct {
    const char* name;
    std::string cfg;
    std::string dat;
    bool with_data;
    std::string message;
  } cases[] = {
      {"two rates", with("50\r\n1\r\n1000,4", "50\r\n2\r\n1000,2\r\n500,4"), rows, true,
       english(ids::ComtradeSeveralRates, {"2"})},
      {"rate 0", with("1000,4", "0,4"), rows, true, english(ids::ComtradeNoRate)},
      {"no rates", with("50\r\n1\r\n", "50\r\n0\r\n"), rows, true, english(ids::ComtradeNoRate)},
      {"file type", with("ASCII", "FLOAT64"), rows, true, english(ids::ComtradeFileType, {"FLOAT64"})},
      {"missing data", two_channels_cfg, "", false, english(ids::ComtradeDataMissing, {dat})},
      {"short data", two_channels_cfg, "1,0,5,1\r\n2,1,6,0\r\n", true,
       english(ids::ComtradeDataShort, {dat, "4", "2"})},
      {"few fields", two_channels_cfg, "1,0,5,1\r\n2,1,6\r\n3,2,7,1\r\n4,3,8,0\r\n", true,
       english(ids::ComtradeDataDamaged, {dat, english(ids::ComtradeSample, {"2"})})},
      {"counts", with("2,1A,1D", "2,1A,2D"), rows, true, english(ids::ComtradeConfiguration, {"2"})},
      {"channels", with("2,1A,1D", "100001,100000A,1D"), rows, true,
       english(ids::ComtradeTooManyChannels, {"100001", "100000"})},
      {"analog line", with("1,IA,,,A,2,", std::string(120, 'x') + ","), rows, true,
       english(ids::ComtradeConfiguration, {"3"})},
      {"no samples", with("1000,4", "1000,0"), rows, true, english(ids::ComtradeConfiguration, {"7"})},
      // Checked before any channel takes storage for the samples announced.
      {"far too short", with("1000,4", "1000,100000000"), rows, true,
       english(ids::ComtradeDataShort, {dat, "100000000", "9"})},
      {"most samples", with("1000,4", "1000,2147483647"), rows + rows + rows + rows, true,
       english(ids::ComtradeDataShort, {dat, "2147483647", "36"})},
      // Damage that was read as numbers of its leading digits, or as 0.
      {"multiplier", with("A,2,0,", "A,abc,0,"), rows, true, english(ids::ComtradeConfiguration, {"3"})},
      {"offset", with("A,2,0,", "A,2,,"), rows, true, english(ids::ComtradeConfiguration, {"3"})},
      {"skew", with("A,2,0,0,", "A,2,0,5us,"), rows, true, english(ids::ComtradeConfiguration, {"3"})},
      {"channel number", with("1,IA,", "1x,IA,"), rows, true, english(ids::ComtradeConfiguration, {"3"})},
      {"primary or secondary", with(",400,1,S", ",400,1,X"), rows, true, english(ids::ComtradeConfiguration, {"3"})},
      {"digital channel number", with("1,Trip", "one,Trip"), rows, true, english(ids::ComtradeConfiguration, {"4"})},
      {"sample count", with("1000,4", "1000,4x"), rows, true, english(ids::ComtradeConfiguration, {"7"})},
      {"rate count", with("50\r\n1\r\n", "50\r\n1?\r\n"), rows, true, english(ids::ComtradeConfiguration, {"6"})},
      {"sample number", two_channels_cfg, "1,0,5,1\r\n2,1,6,0\r\n#3,2,7,1\r\n4,3,8,0\r\n", true,
       english(ids::ComtradeDataDamaged, {dat, english(ids::ComtradeSample, {"3"})})},
      {"time stamp", two_channels_cfg, "1,0,5,1\r\n2,t?,6,0\r\n3,2,7,1\r\n4,3,8,0\r\n", true,
       english(ids::ComtradeDataDamaged, {dat, english(ids::ComtradeSample, {"2"})})},
      {"data lines ending with CR alone", two_channels_cfg, "1,0,5,1\r2,1,6,0\r3,2,7,1\r4,3,8,0\r", true,
       english(ids::ComtradeDataLineEnds, {dat})},
  };
  for (const auto& c : cases) {
    // The missing data case needs the path free; otherwise it would find the file of the case
    // before it.
    std::filesystem::remove(dat);
    model.Reset();
    model.Clear();
    boxes.clear();
    EXPECT_EQ(read(c.cfg, c.dat, c.with_data), 0) << c.name;
    // Comparing the whole list also fails when a second box appears after the first refusal.
    EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{c.message}) << c.name;
  }
}

TEST_P(Reader, ABinaryFileShorterThanItsSamplesHoldsFewerThanDeclared) {
  for (const auto type : {recordgen::comtrade_binary::int16, recordgen::comtrade_binary::int32,
                          recordgen::comtrade_binary::float32}) {
    boxes.clear();
    recordgen::comtrade_spec spec;
    spec.binary = true;
    spec.binary_type = type;
    spec.samples = 10;
    recordgen::comtrade_pair files = recordgen::comtrade_files(spec);
    // One byte less leaves the tenth record incomplete whatever the width of its values, so nine
    // whole ones are reported.
    files.dat.resize(files.dat.size() - 1);
    EXPECT_EQ(read(files.cfg, files.dat), 0);
    EXPECT_EQ(boxes.box_texts(),
              std::vector<std::string>{english(ids::ComtradeDataShort, {folder / "record.dat", "10", "9"})});
  }
}

// The counts of line 2 decide which lines are analog and which digital: a line of the other
// kind read in their place is a faulty line, named, not a channel of the wrong kind.
TEST_P(Reader, AChannelLineOfTheOtherKindIsAFaultyLine) {
  recordgen::comtrade_spec spec;
  spec.analog = 4;
  spec.digital = 4;
  spec.samples = 10;
  const recordgen::comtrade_pair files = recordgen::comtrade_files(spec);
  const struct {
    const char* counts;
    const char* line;
  } cases[] = {{"8,5A,3D", "7"}, {"8,3A,5D", "6"}};
  for (const auto& c : cases) {
    std::string cfg = files.cfg;
    cfg.replace(cfg.find("8,4A,4D"), 7, c.counts);
    model.Reset();
    model.Clear();
    boxes.clear();
    EXPECT_EQ(read(cfg, files.dat), 0) << c.counts;
    EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::ComtradeConfiguration, {c.line})}) << c.counts;
    EXPECT_EQ(model.HasChannels(), 0) << c.counts;
  }
  // The unaltered text is accepted, so the changed counts alone caused the refusals above.
  EXPECT_EQ(read(files.cfg, files.dat), 1) << "the file as written";
}

// A field that is not a number is damage, named by its sample; an empty one is no value.
TEST_P(Reader, FieldsThatAreNotNumbersAreDamage) {
  // Three good rows come first, so the damage must be named as sample 4, not as the first row of
  // the file.
  const std::string good = "1,0,5,1\r\n2,1,6,0\r\n3,2,7,1\r\n";
  const std::string dat = folder / "record.dat";
  // The rows include forms that a lenient number parser accepts: a leading number with something
  // behind it, the word nan, and 1e999, which lies beyond the range of a double.
  for (const char* row : {"4,3,abc,1", "4,3,8,x", "4,3,8 8,1", "4,3,nan,1", "4,3,1e999,0", "4,3,--8,1", "4,3,8,1x"}) {
    model.Reset();
    model.Clear();
    boxes.clear();
    EXPECT_EQ(read(two_channels_cfg, good + row + "\r\n"), 0) << row;
    EXPECT_EQ(boxes.box_texts(),
              std::vector<std::string>{english(ids::ComtradeDataDamaged, {dat, english(ids::ComtradeSample, {"4"})})})
        << row;
  }
}

// What is not a regular file is refused at once: a folder, and a FIFO that no writer opens
// (opening it for reading the usual way would wait for ever).
TEST_P(Reader, ADataFileThatIsNotAFileIsRefusedWithoutWaiting) {
  const std::string dat = folder / "record.dat";
  const std::string rows = "1,0,5,1\r\n2,1,6,0\r\n3,2,7,1\r\n4,3,8,0\r\n";
  for (const bool fifo : {false, true}) {
    // The first pass leaves a folder here, and mkfifo fails on a name already in use.
    std::filesystem::remove_all(dat);
    boxes.clear();
    if (fifo)
      ASSERT_EQ(::mkfifo(dat.c_str(), 0600), 0);
    else
      std::filesystem::create_directory(dat);
    // The helper must not write the data itself: opening the FIFO for writing would wait for a
    // reader before the library is even called.
    EXPECT_EQ(read(two_channels_cfg, rows, false), 0);
    EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::ComtradeDataNotFile, {dat})});
    EXPECT_EQ(model.HasChannels(), 0);
  }
}

// A data file large enough for what the configuration declares (a sparse file) is still refused
// when the chart model cannot hold that many samples, before any channel is created.
TEST_P(Reader, ARecordBeyondTheModelsLimitsIsRefusedWithThem) {
  std::string cfg = two_channels_cfg;
  const std::string samples = std::to_string(viewer::CRecorder::max_channel_samples + 1);
  cfg.replace(cfg.find("1000,4"), 6, "1000," + samples);
  viewer::test::write_file(folder / "record.dat", "");
  // Grows the empty file to 4 GiB of zeros without writing them. At 4 bytes for the shortest row
  // that is room for 1,073,741,824 rows, so the length check lets it pass and the model's limit
  // decides.
  std::filesystem::resize_file(folder / "record.dat", uint64_t{1} << 32);
  EXPECT_EQ(read(cfg, "", false), 0);
  // The message gives the two channels, the samples asked for, the limit of one channel and the
  // budget for all samples together.
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(
                                   ids::ComtradeTooLarge, {"2", samples,
                                                           std::to_string(viewer::CRecorder::max_channel_samples),
                                                           std::to_string(viewer::CRecorder::default_sample_budget)})});
  EXPECT_EQ(model.HasChannels(), 0);
}

TEST_P(Reader, MissingArgumentsDeliverNothing) {
  viewer::CComtradeCfgFile cfg;
  // A null recorder or a null file gives 0, and the model must stay without channels.
  EXPECT_EQ(read_data_for_ombrel(nullptr, &cfg), 0);
  EXPECT_EQ(read_data_for_ombrel(&model, nullptr), 0);
  EXPECT_EQ(model.HasChannels(), 0);
}

// Bool() runs every test twice, with false for values and true for columns; the suffix tells in
// the test's name which entry point failed.
INSTANTIATE_TEST_SUITE_P(Delivery, Reader, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Columns" : "Values"; });

} // namespace
} // namespace comtrade_reader
