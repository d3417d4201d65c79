// The text and Tavik exports: the .qez header and channel records byte for byte, the rate and
// the cut texts, the text file's lines, and the command's refusals, questions and write errors.

#include "viewer/core/c_recorder.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/value_export.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sys/resource.h>

namespace viewer {
namespace {

using test::english;
using test::lines_of;
using test::ScriptedChooser;

// Stops at the end of the bytes, so output that is too short gives fewer pairs and fails the
// comparison instead of reading past the end.
std::string hex(const std::string& bytes, size_t at, size_t count) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (size_t i = at; i < at + count && i < bytes.size(); ++i) {
    // Without the cast a byte from 0x80 up could be negative and index before the digits.
    const auto b = static_cast<unsigned char>(bytes[i]);
    out += std::string(out.empty() ? "" : " ") + digits[b >> 4] + digits[b & 15];
  }
  return out;
}


// A record of three samples every 0.5 ms, trigger 1: analog "IA" [A] 1.5, -2, 0.25, a binary
// track "Trip" that is never set and analog "U L1" [kV] 10, 20, 30.
class ValueExport : public test::ViewerTest {
protected:
  // The order of adding, IA, Trip, U L1, is also the order of the entries in a selection, so {1,
  // 0, 1} picks the two analog channels.
  void SetUp() override {
    model.SetHeaderText(2, "F5 Feeder 1");
    model.SetHeaderText(3, "12.03.2024 10:00:00");
    add_analog("IA", "A", {1.5, -2, 0.25});
    ASSERT_EQ(model.AddBinaryTrack("Trip", "", 0, -1, 0, 500'000, 3, 1), 0);
    add_analog("U L1", "kV", {10, 20, 30});
    model.InitWindow();
    model.SetRecordPath(folder / "record.dsb");
    // The record file holds a known word so that a test can tell whether an export has touched it.
    test::write_file(folder / "record.dsb", "record");
  }
  void add_analog(const char* name, const char* unit, const std::vector<double>& values) {
    const int32_t index = model.AddAnalogChannel(name, unit, "", 0, -1, 0, 500'000, 3, 1);
    // A negative index means that the channel was not added, and must not reach SetAnalogSample.
    ASSERT_GE(index, 0);
    for (size_t s = 0; s < values.size(); ++s)
      model.SetAnalogSample(index, static_cast<int32_t>(s), values[s]);
  }
};

TEST_F(ValueExport, TavikFileOfTheFirstAndThirdChannelByteForByte) {
  const std::string bytes = build_qez_export(model, {1, 0, 1});
  const size_t samples = 3, channels = 2;
  // 340 + 2 * (64 + 24) = 516 bytes: the header, then a name and three 8-byte samples for each
  // chosen channel.
  ASSERT_EQ(bytes.size(), qez_header_size + channels * (qez_name_size + 8 * samples));
  EXPECT_EQ(std::string(bytes.c_str()), "F5_Feeder_1");
  EXPECT_EQ(hex(bytes, 0, 12), "46 35 5f 46 65 65 64 65 72 5f 31 00");
  // Dots, blanks and colons each become one underscore, so the text keeps its length.
  EXPECT_EQ(std::string(bytes.c_str() + 256), "12_03_2024_10_00_00");
  // rate 2,000,000,000 (0.5 ms), 2 channels, 3 samples, trigger 1, zero
  EXPECT_EQ(hex(bytes, 320, 20), "00 94 35 77 02 00 00 00 03 00 00 00 01 00 00 00 00 00 00 00");
  EXPECT_EQ(std::string(bytes.c_str() + 340), "IA");
  EXPECT_EQ(hex(bytes, 340 + 64, 24),
            "00 00 00 00 00 00 f8 3f 00 00 00 00 00 00 00 c0 00 00 00 00 00 00 d0 3f"); // 1.5, -2, 0.25
  const size_t second = 340 + 64 + 24;
  EXPECT_EQ(std::string(bytes.c_str() + second), "U_L1");
  EXPECT_EQ(hex(bytes, second + 64, 8), "00 00 00 00 00 00 24 40"); // 10.0
  // The search starts behind the first text's terminator at 11, so the first byte that is not zero
  // must be the start of the time field at 256.
  EXPECT_EQ(bytes.find_first_not_of('\0', 12), 256u) << "the fields are zero-filled";
}

TEST_F(ValueExport, ABinaryTrackNeverSetIsZeroInTavikAndUnknownInText) {
  const std::string bytes = build_qez_export(model, {0, 1, 0});
  // Three samples of 8 bytes: a binary track is stored as doubles as well, and the unset state
  // becomes 0.0. The text export can tell it apart and writes a question mark.
  EXPECT_EQ(bytes.substr(340 + 64, 24), std::string(24, '\0'));
  const auto lines = lines_of(build_text_export(model, {0, 1, 0}));
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[9], "0\t? \t");
}

TEST(QezRate, TruncatesAndSaturates) {
  // The rate is 1,000,000,000 divided by the interval in ms, with the fraction cut off: an
  // interval of 3 gives 333,333,333. Too large a result stops at the 32-bit maximum, while zero,
  // negative and NaN intervals give 1.
  const struct {
    double interval;
    uint32_t rate;
  } cases[] = {{1.0, 1'000'000'000u},
               {0.5, 2'000'000'000u},
               {3.0, 333'333'333u},
               {0.2, std::numeric_limits<uint32_t>::max()}, // 5,000,000,000 does not fit
               {1e-12, std::numeric_limits<uint32_t>::max()},
               {0.0, 1u},
               {-1.0, 1u},
               {std::numeric_limits<double>::quiet_NaN(), 1u}};
  for (const auto& c : cases)
    EXPECT_EQ(qez_rate(c.interval), c.rate) << c.interval;
}

TEST_F(ValueExport, TextsLongerThanTheirFieldsKeepTheirTerminator) {
  // The first field has 256 bytes and the other two have 64, so 255 and 63 characters remain
  // beside the terminator.
  model.SetHeaderText(2, std::string(300, 'd').c_str());
  model.SetHeaderText(3, std::string(80, 't').c_str());
  // IA is at position 1 of AllChannels although it is the first entry of a selection. The list
  // hands out pointers to const, hence the cast.
  const_cast<CChannel*>(model.AllChannels()[1])->SetName(std::string(100, 'n'));
  const std::string bytes = build_qez_export(model, {1, 0, 0});
  EXPECT_EQ(std::string(bytes.c_str()), std::string(255, 'd'));
  EXPECT_EQ(std::string(bytes.c_str() + 256), std::string(63, 't'));
  EXPECT_EQ(std::string(bytes.c_str() + 340), std::string(63, 'n'));
  EXPECT_EQ(hex(bytes, 320, 4), "00 94 35 77"); // the next field is untouched
}

TEST_F(ValueExport, TextFileHasHeaderTitleAndOneLinePerSample) {
  const auto lines = lines_of(build_text_export(model, {1, 0, 1}));
  // Eight header lines, the title line and one line for each of the three samples.
  ASSERT_EQ(lines.size(), 8u + 1u + 3u);
  EXPECT_EQ(lines[0], " ");
  EXPECT_EQ(lines[2], "F5 Feeder 1");
  EXPECT_EQ(lines[8], "Sample\tIA [A]\tU L1 [kV]");
  // Each value is followed by a blank and a tab, the last one in the line included.
  EXPECT_EQ(lines[9], "0\t1.5 \t10 \t");
  EXPECT_EQ(lines[10], "1\t-2 \t20 \t");
  EXPECT_EQ(lines[11], "2\t0.25 \t30 \t");
}

TEST_F(ValueExport, CommandListsChannelsAndWritesOnlyTheChosenOnes) {
  ScriptedChooser chooser;
  // The chooser has no answer yet, which counts as cancelled, but it has already been shown the
  // names and the filter.
  EXPECT_EQ(export_values(model, chooser, value_format::qez), 0); // cancelled
  EXPECT_EQ(chooser.seen_names, (std::vector<std::string>{"IA", "Trip", "U L1"}));
  EXPECT_EQ(chooser.seen_filter, "Tavik files (*.qez)|*.qez|All files (*.*)|*.*||");
  EXPECT_EQ(chooser.seen_title, "Export binary data for Tavik");
  EXPECT_EQ(chooser.seen_extension, "qez");
  EXPECT_EQ(export_values(model, chooser, value_format::text), 0);
  EXPECT_EQ(chooser.seen_filter, "Text files (*.txt)|*.txt|All files (*.*)|*.*||");
  EXPECT_EQ(chooser.seen_extension, "txt");

  const std::string path = folder / "out.qez";
  // Two entries for three channels: a selection that does not match the list is refused as an
  // internal error, not padded.
  chooser.answer = export_selection{path, {1, 0}};
  EXPECT_EQ(export_values(model, chooser, value_format::qez), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::InternalError)});
  chooser.answer = export_selection{path, {0, 0, 0}};
  EXPECT_EQ(export_values(model, chooser, value_format::qez), 0);
  // Covers both refusals above: neither the wrong selection nor the empty one may leave a file
  // behind.
  EXPECT_FALSE(std::filesystem::exists(path));

  chooser.answer = export_selection{path, {1, 0, 1}};
  EXPECT_EQ(export_values(model, chooser, value_format::qez), 1);
  EXPECT_EQ(test::read_file(path), build_qez_export(model, {1, 0, 1}));
  EXPECT_EQ(test::read_file(path).size(), 340u + 2u * (64u + 8u * 3u));
}

TEST_F(ValueExport, NeverOverwritesWithoutAskingNorTheRecordItself) {
  ScriptedChooser chooser;
  // The target is the loaded record itself. This is refused outright, with a message and no
  // question that could be answered with yes.
  chooser.answer = export_selection{folder / "record.dsb", {1, 1, 1}};
  EXPECT_EQ(export_values(model, chooser, value_format::text), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::ExportOwnFile, {folder / "record.dsb"})});
  EXPECT_EQ(test::read_file(folder / "record.dsb"), "record");

  const std::string path = folder / "old.txt";
  test::write_file(path, "old");
  chooser.answer = export_selection{path, {1, 1, 1}};
  boxes.clear();
  boxes.answer_box(zov::IdNo);
  EXPECT_EQ(export_values(model, chooser, value_format::text), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::ExportReplace, {path})});
  EXPECT_EQ(test::read_file(path), "old");
  boxes.answer_box(zov::IdYes);
  EXPECT_EQ(export_values(model, chooser, value_format::text), 1);
  // 8 + 1 + 3 lines: the old content is replaced, not appended to.
  EXPECT_EQ(lines_of(test::read_file(path)).size(), 12u);
}

TEST_F(ValueExport, AFileThatCannotBeWrittenIsToldAndTheOldOneStays) {
  ScriptedChooser chooser;
  chooser.answer = export_selection{folder / "missing/out.txt", {1, 1, 1}};
  EXPECT_EQ(export_values(model, chooser, value_format::text), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::OutputFileError) + "\n" + std::strerror(ENOENT)});

  const std::string path = folder / "big.qez";
  test::write_file(path, "old");
  model.Clear();
  // 4000 samples make 340 + 64 + 32,000 = 32,404 bytes, well above the 4096 allowed below.
  ASSERT_EQ(model.AddAnalogChannel("Big", "A", "", 0, -1, 0, 500'000, 4000, 0), 0);
  model.InitWindow();
  chooser.answer = export_selection{path, {1}};
  boxes.clear();
  boxes.answer_box(zov::IdYes);
  // Writing past the file size limit raises SIGXFSZ, which would end the process by default. Once
  // it is ignored, the write fails with EFBIG instead.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  rlimit small = previous;
  // Only the soft limit is lowered; the hard limit stays, so the process may raise it again
  // afterwards.
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and checked after the limit is restored, so a report that the test
  // framework writes to a file is not cut short.
  const int exported = export_values(model, chooser, value_format::qez);
  setrlimit(RLIMIT_FSIZE, &previous);
  EXPECT_EQ(exported, 0);
  EXPECT_EQ(boxes.box_texts(), (std::vector<std::string>{english(ids::ExportReplace, {path}),
                                                         english(ids::OutputFileError) + "\n" + std::strerror(EFBIG)}));
  // The user agreed to the replacement, yet a write that fails part of the way must leave the old
  // file whole.
  EXPECT_EQ(test::read_file(path), "old");
}

} // namespace
} // namespace viewer
