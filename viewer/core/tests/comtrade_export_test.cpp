// The COMTRADE export: the configuration lines, multipliers and data rows, the file names, the
// command's refusals and write errors, and a record that goes out and comes back in.

#include "platform/core/atomic_file.h"
#include "platform/core/tests/kill_before_step.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_record_loader.h"
#include "viewer/core/c_recorder.h"
#include "viewer/core/comtrade_export.h"
#include "viewer/core/comtrade_time.h"
#include "viewer/core/tests/viewer_test_support.h"
#include "viewer/core/viewer_ids.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <sstream>
#include <sys/resource.h>
#include <tuple>

namespace viewer {
namespace {

using test::english;
using test::lines_of;


using test::ScriptedChooser;

// The model, the folder and the recorded message boxes are inherited from ViewerTest. A test fills
// the model through analog() or the track calls, then calls InitWindow() before it exports.
class ComtradeExport : public test::ViewerTest {
protected:
  // An analog channel of the given samples at interval_ns, trigger 0 unless the model has one.
  void analog(const char* name, const char* unit, const std::vector<double>& values, uint32_t interval_ns = 1'000'000,
              int32_t trigger = 0) {
    const int32_t index = model.AddAnalogChannel(name, unit, "", 0, -1, 0, interval_ns,
                                                 static_cast<int32_t>(values.size()), trigger);
    // A fatal assertion in a helper returns from the helper only. The test that called it goes on,
    // but is already marked as failed.
    ASSERT_GE(index, 0);
    for (size_t s = 0; s < values.size(); ++s)
      model.SetAnalogSample(index, static_cast<int32_t>(s), values[s]);
  }
};

TEST_F(ComtradeExport, CountsRateAndRowsOfTheChosenChannels) {
  std::vector<double> ramp(1000);
  for (size_t s = 0; s < ramp.size(); ++s)
    ramp[s] = static_cast<double>(s) / 10.0;
  analog("IL1", "A", ramp);
  analog("IL2", "A", ramp);
  analog("IL3", "A", ramp);
  ASSERT_GE(model.AddBinaryTrack("Trip", "", 0, -1, 0, 1'000'000, 1000, 0), 0);
  ASSERT_GE(model.AddEventTrack("Events", "", 0, -1, 0, 1'000'000, 1000, 0), 0);
  model.InitWindow();
  // There is one flag per added channel, in the order of adding. IL2 is left out, so IL3 moves up
  // to number 2. The event track is flagged as well, yet it gets no channel line and is missing
  // from the counts 3,2A,1D.
  const comtrade_texts files = build_comtrade_export(model, {1, 0, 1, 1, 1});
  const auto cfg = lines_of(files.cfg);
  // Two station lines, three channel lines, and seven from the frequency to the time multiplier.
  ASSERT_EQ(cfg.size(), 2u + 3u + 7u);
  EXPECT_EQ(cfg[1], "3,2A,1D");
  EXPECT_EQ(cfg[2].substr(0, 12), "1,IL1,,,A,0.");
  EXPECT_EQ(cfg[3].substr(0, 6), "2,IL3,");
  EXPECT_EQ(cfg[4], "1,Trip,,,0");
  EXPECT_EQ(cfg[5], "50");
  EXPECT_EQ(cfg[6], "1");
  // An interval of 1,000,000 ns is a rate of 1000 per second; the second number is the last
  // sample, here also 1000.
  EXPECT_EQ(cfg[7], "1000,1000");
  EXPECT_EQ(cfg[10], "ASCII");
  EXPECT_EQ(cfg[11], "1");
  const auto rows = lines_of(files.dat);
  ASSERT_EQ(rows.size(), 1000u);
  // A row holds the sample number from 1, the time in microseconds from 0, the analog counts and
  // the digital states. Trip was given no state, which is written as a question mark. The last row
  // is sample 1000 at 999 * 1000 = 999000 microseconds.
  EXPECT_EQ(rows[0], "1,0,0,0,?");
  EXPECT_EQ(rows[999].substr(0, 12), "1000,999000,");
}

TEST_F(ComtradeExport, MultipliersMapTheLargestMagnitudeToAboutNinetyNineThousandCounts) {
  // A count is the value divided by the multiplier, rounded. In the first case 10 / 0.0001000020
  // gives 99998 and -5 gives -49999. In the second -10 / 0.0001000010 gives -99999, and 5 gives
  // about 49999.5, written as 50000. In the third 4 / 0.0000400006 is just over 99998.5 and rounds
  // to 99999 for both signs. The two numbers after the skew are the smallest and largest count of
  // the channel.
  const struct {
    std::vector<double> values;
    const char* line;
    const char* last_row;
  } cases[] = {
      {{-5, 0, 10}, "1,IA,,,A,0.0001000020,0,0.0000,-49999,99998,1,1,P", "3,2000,99998"},
      {{-10, 0, 5}, "1,IA,,,A,0.0001000010,0,0.0000,-99999,50000,1,1,P", "3,2000,50000"},
      {{-4, 4}, "1,IA,,,A,0.0000400006,0,0.0000,-99999,99999,1,1,P", "2,1000,99999"},
      {{0, 0, 0}, "1,IA,,,A,1.0000000000,0,0.0000,0,0,1,1,P", "3,2000,0"}, // all zero: no division by zero
  };
  for (const auto& c : cases) {
    // The model is emptied for each case, so that the third configuration line and the last data
    // column belong to the channel of this case.
    model.Reset();
    model.Clear();
    analog("IA", "A", c.values);
    model.InitWindow();
    const comtrade_texts files = build_comtrade_export(model, {1});
    EXPECT_EQ(lines_of(files.cfg)[2], c.line);
    EXPECT_EQ(lines_of(files.dat).back(), c.last_row);
  }
}

TEST_F(ComtradeExport, NamesLoseTheirBracketedUnitAndUnitsTheirLeadingBlanks) {
  // The blank before the bracket goes together with the unit, or the name would be written as "UL1
  // " with a blank before the comma.
  analog("UL1 [kV]", "  kV", {1, 2});
  analog(" IL2 ", "A", {1, 2});
  analog("a,b", "A", {1, 2});
  model.InitWindow();
  const auto cfg = lines_of(build_comtrade_export(model, {1, 1, 1}).cfg);
  EXPECT_EQ(cfg[2].substr(0, 11), "1,UL1,,,kV,");
  EXPECT_EQ(cfg[3].substr(0, 11), "2, IL2,,,A,"); // no bracket: unchanged (the model drops trailing blanks)
  EXPECT_EQ(cfg[4].substr(0, 10), "3,a b,,,A,");   // a comma would split the field
}

TEST_F(ComtradeExport, FirstSampleAndTriggerLinesFromTheTriggerTheRecordDateOrTheRecordTime) {
  // A date text with a time of day gives the first sample, and the trigger follows by its samples:
  // 200 at 1 ms turn 33.250 into 33.450. 48 samples of 208,333 ns are 9,999.984 microseconds,
  // which must round to 10,000; cutting would end in 958267. A record time is the trigger, so the
  // samples are subtracted, and 3 * 250 microseconds before midnight of 1 January fall into the
  // old year. Without a readable time the first sample is set to the start of 1970.
  const struct {
    const char* date;
    const char* record_time; // header text 3, as the record converter writes it
    int32_t trigger;
    uint32_t interval_ns;
    const char* first;
    const char* trigger_line;
  } cases[] = {
      {"12.03.2001  14:05:33.250", "", 200, 1'000'000, "12/03/2001,14:05:33.250000", "12/03/2001,14:05:33.450000"},
      {"5.3.2001 23:59:59.05", "", 960, 1'000'000, "05/03/2001,23:59:59.050000", "06/03/2001,00:00:00.010000"},
      {"05/11/2000 14:03:27.050000", "", 3, 250'000, "05/11/2000,14:03:27.050000", "05/11/2000,14:03:27.050750"},
      {"05/11/2000 14:03:41.958268", "", 0, 1'000'000, "05/11/2000,14:03:41.958268", "05/11/2000,14:03:41.958268"},
      {"05/11/2000 14:03:41.948268", "", 48, 208'333, "05/11/2000,14:03:41.948268", "05/11/2000,14:03:41.958268"},
      {"12.03.2001  14:05:33.250", "01.01.1999  1:00.00", 0, 1'000'000, "12/03/2001,14:05:33.250000",
       "12/03/2001,14:05:33.250000"}, // the date text wins when it has a time of day
      // The record time is the trigger's: the first sample lies the samples before it earlier.
      {"12.03.2001", "12.03.2001  14:05.33", 200, 1'000'000, "12/03/2001,14:05:32.800000",
       "12/03/2001,14:05:33.000000"},
      {"", "05.11.2000  9:03.27", 4, 1'000'000, "05/11/2000,09:03:26.996000", "05/11/2000,09:03:27.000000"},
      {"", "01.01.2001  0:00.00", 3, 250'000, "31/12/2000,23:59:59.999250", "01/01/2001,00:00:00.000000"},
      {"", "MAIN-FREQUENCY : 50 Hz", 4, 1'000'000, "01/01/1970,00:00:00.000000", "01/01/1970,00:00:00.004000"},
      {"", "", 4, 1'000'000, "01/01/1970,00:00:00.000000", "01/01/1970,00:00:00.004000"},
  };
  for (const auto& c : cases) {
    model.Reset();
    model.Clear();
    analog("IA", "A", std::vector<double>(300, 1.0), c.interval_ns, c.trigger);
    model.InitWindow();
    model.SetRecordDate(c.date);
    model.SetHeaderText(3, c.record_time);
    const auto cfg = lines_of(build_comtrade_export(model, {1}).cfg);
    // With one channel line at index 2, the frequency, rate count and rate take 3 to 5, which puts
    // the first sample at 6 and the trigger at 7.
    EXPECT_EQ(cfg[6], c.first) << c.date;
    EXPECT_EQ(cfg[7], c.trigger_line) << c.date;
  }
}

TEST_F(ComtradeExport, OnlyEventTracksWriteNoChannelLine) {
  ASSERT_GE(model.AddEventTrack("Events", "", 0, -1, 0, 1'000'000, 3, 0), 0);
  model.InitWindow();
  const comtrade_texts files = build_comtrade_export(model, {1});
  const auto cfg = lines_of(files.cfg);
  EXPECT_EQ(cfg[1], "0,0A,0D");
  EXPECT_EQ(cfg[2], "50");
  // Without channels a row is only the sample number and its time, with no comma at the end.
  EXPECT_EQ(lines_of(files.dat), (std::vector<std::string>{"1,0", "2,1000", "3,2000"}));
}

TEST_F(ComtradeExport, TheDataFileNeverReplacesTheConfigurationFile) {
  // A final extension is replaced, and the case of .CFG carries over to .DAT. A name that already
  // ends in .dat, in either case, gets a second .dat, since replacing would give the configuration
  // file's own name or one that differs by case only. A dot in a folder name, or one that starts
  // the file name, does not begin an extension.
  const struct {
    const char* cfg;
    const char* dat;
  } cases[] = {{"/r/x.cfg", "/r/x.dat"},         {"/r/x.CFG", "/r/x.DAT"}, {"/r/x", "/r/x.dat"},
               {"/r/x.dat", "/r/x.dat.dat"},     {"/r/x.DAT", "/r/x.DAT.dat"}, {"/r/x.cfg.txt", "/r/x.cfg.dat"},
               {"/r.cfg/x", "/r.cfg/x.dat"},     {"/r/.cfg", "/r/.cfg.dat"}};
  for (const auto& c : cases)
    EXPECT_EQ(comtrade_data_path(c.cfg), c.dat) << c.cfg;
}

TEST_F(ComtradeExport, TheCommandWritesBothFilesOrSaysWhyNot) {
  analog("IA", "A", {1, 2, 3});
  ASSERT_GE(model.AddBinaryTrack("Trip", "", 0, -1, 0, 1'000'000, 3, 0), 0);
  model.InitWindow();
  ScriptedChooser chooser;
  // The chooser has no answer yet, which stands for a cancelled dialog. It has still recorded what
  // it was shown, so the names, filter and title can be checked without a file being written.
  EXPECT_EQ(export_comtrade(model, chooser), 0); // cancelled
  EXPECT_EQ(chooser.seen_names, (std::vector<std::string>{"IA", "Trip"}));
  EXPECT_EQ(chooser.seen_filter, "CFG files (*.cfg)|*.cfg|All files (*.*)|*.*||");
  EXPECT_EQ(chooser.seen_title, "Export ASCII data for Comtrade");

  const std::string path = folder / "out.cfg";
  // One flag for two channels is a mismatch between selection and model and is told as an internal
  // error. The next selection has the right length but chooses nothing; that also returns 0 and
  // creates no file.
  chooser.answer = export_selection{path, {1}};
  EXPECT_EQ(export_comtrade(model, chooser), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::InternalError)});
  chooser.answer = export_selection{path, {0, 0}};
  EXPECT_EQ(export_comtrade(model, chooser), 0);
  EXPECT_FALSE(std::filesystem::exists(path));

  // Boxes pile up over the calls, so they are cleared before an exact list is compared.
  boxes.clear();
  chooser.answer = export_selection{folder / "missing/out.cfg", {1, 1}};
  EXPECT_EQ(export_comtrade(model, chooser), 0);
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::OutputFileError) + "\n" + std::strerror(ENOENT)});

  boxes.clear();
  chooser.answer = export_selection{path, {1, 1}};
  EXPECT_EQ(export_comtrade(model, chooser), 1);
  EXPECT_TRUE(boxes.box_texts().empty());
  // The largest value, 3, becomes 99998 counts; 1 is a third of that, 33332.67, written as 33333,
  // and 2 is 66665.33, written as 66665.
  EXPECT_EQ(test::read_file(folder / "out.dat"), "1,0,33333,?\r\n2,1000,66665,?\r\n3,2000,99998,?\r\n");
  EXPECT_EQ(lines_of(test::read_file(path))[1], "2,1A,1D");
}

TEST_F(ComtradeExport, AWriteErrorIsReportedAndLeavesNoPartOfTheFile) {
  // 20000 rows are far more than 4096 bytes, while the configuration for one channel is short, so
  // it is the data file that meets the limit.
  std::vector<double> many(20000);
  for (size_t s = 0; s < many.size(); ++s)
    many[s] = static_cast<double>(s);
  analog("IA", "A", many);
  model.InitWindow();
  ScriptedChooser chooser;
  const std::string path = folder / "big.cfg";
  chooser.answer = export_selection{path, {1}};
  // Files of this process may not grow beyond 4 kB: the data file cannot be written whole.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit previous{};
  getrlimit(RLIMIT_FSIZE, &previous);
  // Only the soft limit is lowered. The hard limit stays as it was, which is what allows the
  // process to raise the soft one again afterwards.
  rlimit small = previous;
  small.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // The result is kept and the limit lifted before anything is asserted. A failing ASSERT returns
  // at once and would leave the limit on the tests that follow in this process.
  const int exported = export_comtrade(model, chooser);
  setrlimit(RLIMIT_FSIZE, &previous);
  EXPECT_EQ(exported, 0);
  ASSERT_EQ(boxes.box_texts().size(), 1u);
  EXPECT_EQ(boxes.box_texts()[0], english(ids::OutputFileError) + "\n" + std::strerror(EFBIG));
  // The pair is written whole or not at all: neither file, and no hidden leftovers.
  EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
}

TEST_F(ComtradeExport, AGeneratedRecordComesBackWithItsNamesCountsRateTriggerAndValues) {
  CPrefs prefs;
  CLoadHost host;
  CRecordLoader loader(model, prefs, host);
  recordgen::record_spec spec = recordgen::example_record(6, 500);
  spec.second_text = "13.12.2000  13:05:07.125";
  const std::string record = folder / "generated.dsb";
  ASSERT_TRUE(recordgen::write_record_file(spec, record));
  ASSERT_EQ(loader.LoadDisturbanceRecord(record), 1);
  model.SetHeaderText(2, "DEVICE : Feeder 7");

  // Everything to be compared is copied out here, because loading the exported pair replaces the
  // content of the same model.
  std::vector<int> flags;
  std::vector<std::string> names;
  std::vector<std::vector<double>> values;
  std::vector<double> steps;
  std::vector<std::vector<int>> states;
  // Index 0 is skipped: the chooser's flags start with the channel at index 1, so flags[i - 1]
  // belongs to AllChannels()[i]. Logical channels get flag 0 and are left out of the expected
  // names.
  for (size_t i = 1; i < model.AllChannels().size(); ++i) {
    CChannel* channel = model.AllChannels()[i];
    flags.push_back(channel->GetKind() != CChannel::Logical);
    if (channel->GetKind() == CChannel::Logical)
      continue;
    names.push_back(channel->GetName());
    if (channel->GetKind() == CChannel::Analog) {
      auto* a = static_cast<CAnalogChannel*>(channel);
      values.push_back(a->Samples().samples());
    } else {
      // Analog and logical kinds are dealt with above, so what arrives here is treated as digital.
      // A new kind of channel would need a branch of its own before this cast.
      auto* d = static_cast<CDigitalChannel*>(channel);
      states.emplace_back();
      for (int s = 0; s < d->GetCount(); ++s)
        states.back().push_back(d->GetState(s));
    }
  }
  const int samples = model.GetRecordSampleCount();
  const int trigger = model.GetRecordTrigger();
  const double interval = model.GetRecordInterval();
  // Without a digital channel the comparison of states at the end would pass without checking
  // anything.
  ASSERT_FALSE(states.empty());

  ScriptedChooser chooser;
  const std::string path = folder / "again.cfg";
  chooser.answer = export_selection{path, flags};
  ASSERT_EQ(export_comtrade(model, chooser), 1);
  for (const std::string& line : lines_of(test::read_file(path)))
    if (line.find(",,,") != std::string::npos && line.find(",1,1,P") != std::string::npos) {
      std::vector<std::string> fields;
      std::stringstream split(line);
      for (std::string field; std::getline(split, field, ',');)
        fields.push_back(field);
      // The line reads number, name, two empty fields, unit, multiplier, so index 5 is the value
      // of one count. Digital lines also contain three commas in a row, but not the ",1,1,P" that
      // ends an analog line.
      steps.push_back(std::stod(fields[5]));
    }
  // steps is indexed by analog channel below, so a channel line missed by the text search must
  // stop the test here.
  ASSERT_EQ(steps.size(), values.size());

  ASSERT_EQ(loader.LoadComtrade(path), 1);
  EXPECT_TRUE(boxes.box_texts().empty());
  // After a COMTRADE load header text 3 holds the line frequency instead of a record time. The
  // export has to cope with such a text, as the first-sample cases above do.
  EXPECT_EQ(model.GetHeaderText(3), "MAIN-FREQUENCY : 50 Hz");
  EXPECT_EQ(model.GetHeaderText(2), "DEVICE :                    Feeder");
  EXPECT_EQ(model.GetRecordSampleCount(), samples);
  EXPECT_EQ(model.GetRecordTrigger(), trigger);
  EXPECT_DOUBLE_EQ(model.GetRecordInterval(), interval);
  ASSERT_EQ(model.AnalogChannels().size(), values.size());
  ASSERT_EQ(model.DigitalChannels().size(), states.size());
  std::vector<std::string> names_again;
  for (size_t i = 1; i < model.AllChannels().size(); ++i)
    names_again.push_back(model.AllChannels()[i]->GetName());
  EXPECT_EQ(names_again, names);
  // Rounding to whole counts moves a value by half a multiplier at most. The factor just above 1
  // leaves room for floating-point error when a value lies exactly between two counts.
  for (size_t c = 0; c < values.size(); ++c)
    for (int s = 0; s < samples; ++s)
      ASSERT_LE(std::fabs(model.AnalogChannels()[c]->GetSample(s) - values[c][static_cast<size_t>(s)]),
                steps[c] / 2 * (1 + 1e-9))
          << names[c] << " " << s;
  for (size_t d = 0; d < states.size(); ++d)
    for (int s = 0; s < samples; ++s)
      ASSERT_EQ(model.DigitalChannels()[d]->GetState(s), states[d][static_cast<size_t>(s)]) << d << " " << s;
}

// What a reader that shares no code with the viewer finds in a configuration file: the
// revision year, the line frequency, and the first-sample and trigger instants as date and
// microseconds of the day.
struct outside_reading {
  // The defaults mark what was not read: a file that is too short keeps frequency 0 and instants
  // of -1, so it cannot pass for a real reading.
  int revision = 0;
  double frequency = 0;
  std::string first_date, trigger_date;
  int64_t first_us = -1, trigger_us = -1;
};

std::vector<std::string> comma_fields(const std::string& line) {
  std::vector<std::string> fields;
  std::stringstream split(line);
  // Empty fields between commas are kept, so positions stay right. An empty field after a last
  // comma is not delivered by getline, and an empty line gives no fields at all.
  for (std::string field; std::getline(split, field, ',');)
    fields.push_back(field);
  return fields;
}

// "dd/mm/yyyy,hh:mm:ss.ffffff": the date and the microseconds of the day (-1 when malformed).
std::pair<std::string, int64_t> outside_instant(const std::string& line) {
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0, used = 0;
  char fraction[16] = {};
  // The %n conversion is not counted in the result, so a full match is 7. Comparing its position
  // with the length refuses text after the fraction, and the width of 15 leaves the last byte of
  // the buffer for the terminator.
  if (std::sscanf(line.c_str(), "%2d/%2d/%4d,%2d:%2d:%2d.%15[0-9]%n", &day, &month, &year, &hour, &minute, &second,
                  fraction, &used) != 7 ||
      static_cast<size_t>(used) != line.size())
    return {"", -1};
  // Digits count by their place: "05" is filled up to "050000", 50000 microseconds, and digits
  // after the sixth are cut.
  std::string micro = std::string(fraction).substr(0, 6);
  micro.resize(6, '0');
  // The 60LL makes the sum 64 bits wide, which it needs, as a day has 86,400,000,000 microseconds.
  // 14:03:41.948268 becomes 50,621,948,268.
  return {line.substr(0, 10), ((hour * 60LL + minute) * 60 + second) * 1'000'000 + std::stoll(micro)};
}

outside_reading read_outside(const std::string& cfg_text) {
  const std::vector<std::string> lines = lines_of(cfg_text);
  outside_reading read;
  if (lines.size() < 2)
    return read;
  const std::vector<std::string> station = comma_fields(lines[0]);
  // A station line without a third field is taken as the 1991 form, which has no revision year.
  read.revision = station.size() > 2 ? std::stoi(station[2]) : 1991;
  const size_t channels = static_cast<size_t>(std::stoi(comma_fields(lines[1]).at(0)));
  const size_t frequency_line = 2 + channels;
  // Indexes count from 0 here. With one rate line, the six lines from the frequency on are
  // frequency, rate count, rate, first sample, trigger and file type.
  if (lines.size() < frequency_line + 6)
    return read;
  read.frequency = std::stod(lines[frequency_line]);
  const size_t rates = static_cast<size_t>(std::stoi(lines[frequency_line + 1]));
  // Each rate has a line of its own, so the two instants move down by the number of rates.
  std::tie(read.first_date, read.first_us) = outside_instant(lines[frequency_line + 2 + rates]);
  std::tie(read.trigger_date, read.trigger_us) = outside_instant(lines[frequency_line + 3 + rates]);
  return read;
}

TEST_F(ComtradeExport, ARecordOfSixtyHertzKeepsItsFrequencyAndTriggerToTheMicrosecond) {
  // The trigger at .958268 is 10 ms after the first sample: 10 samples at 1000 per second, or 48
  // at 4800. The one at .958351 is 83 microseconds later and falls between samples at both rates,
  // so an instant rebuilt from the sample index alone would miss it.
  const struct {
    const char* rate;
    const char* first;
    const char* trigger;
  } cases[] = {{"1000", "05/11/2000,14:03:41.948268", "05/11/2000,14:03:41.958268"},
               {"4800", "05/11/2000,14:03:41.948268", "05/11/2000,14:03:41.958268"},
               {"1000", "05/11/2000,14:03:41.958268", "05/11/2000,14:03:41.958268"},
               // between two samples: the trigger keeps its own instant
               {"1000", "05/11/2000,14:03:41.948268", "05/11/2000,14:03:41.958351"},
               {"4800", "05/11/2000,14:03:41.948268", "05/11/2000,14:03:41.958351"}};
  CPrefs prefs;
  CLoadHost host;
  CRecordLoader loader(model, prefs, host);
  for (const auto& c : cases) {
    const std::string source = folder / "sixty.cfg";
    std::string rows_many;
    // The same rows serve every case: times in steps of 208 microseconds, counts from -30 to 30 in
    // steps of 10, and a digital state that changes with each sample.
    for (int s = 0; s < 100; ++s)
      rows_many += std::to_string(s + 1) + "," + std::to_string(s * 208) + "," + std::to_string(s % 7 * 10 - 30) +
                   "," + std::to_string(s % 2) + "\r\n";
    test::write_file(source, std::string("Station,Relay,1999\r\n2,1A,1D\r\n1,IA,,,A,0.01,0,0,-32767,32767,1,1,P\r\n") +
                           "1,Trip,,,0\r\n60\r\n1\r\n" + c.rate + ",100\r\n" + c.first + "\r\n" + c.trigger +
                           "\r\nASCII\r\n1\r\n");
    test::write_file(folder / "sixty.dat", rows_many);
    ASSERT_EQ(loader.LoadComtrade(source), 1) << c.rate;
    ASSERT_TRUE(boxes.box_texts().empty());

    // The source goes through the same independent reader as the export. The frequency is asserted
    // first, since two failed readings would hold equal defaults and the comparisons below would
    // agree.
    const outside_reading original = read_outside(test::read_file(source));
    ASSERT_EQ(original.frequency, 60.0);
    const outside_reading exported = read_outside(build_comtrade_export(model, {1, 1}).cfg);
    EXPECT_EQ(exported.revision, 1999) << c.rate;
    EXPECT_EQ(exported.frequency, 60.0) << c.rate;
    EXPECT_EQ(exported.first_date, original.first_date) << c.rate;
    EXPECT_EQ(exported.first_us, original.first_us) << c.rate;
    EXPECT_EQ(exported.trigger_date, original.trigger_date) << c.rate;
    EXPECT_EQ(exported.trigger_us, original.trigger_us) << c.rate;
    // Microseconds of the day can be compared directly only because both instants lie on the same
    // date in these cases.
    EXPECT_GE(exported.trigger_us, exported.first_us) << c.rate;
  }
}

// A record of the suite's relays as its converter delivers it: the record time (header text 3)
// and the trigger to the millisecond (header text 7) are the trigger's; the first sample lies the
// pre-trigger samples before it.
TEST_F(ComtradeExport, ARelayRecordKeepsItsTriggerToTheMicrosecondAndStartsThePreTriggerEarlier) {
  // The first sample is the trigger less trigger * interval_ns. In the first case 500 samples of 1
  // ms take 23,623,517 ms back to 23,623,017 ms. In the third 500 * 0.25 ms are 125 ms, 5 ms more
  // than the 120 ms since midnight, so the record starts at 86,399,995,000 microseconds of the day
  // before. The dates fit a day count with 1 January 1980 as 0: 7305 days reach 1 January 2000,
  // and 347 more reach 13 December.
  const struct {
    uint32_t ms_of_day;
    uint16_t days;
    int32_t trigger;
    int32_t interval_ns;
    const char* first_date;
    int64_t first_us;
    const char* trigger_date;
    int64_t trigger_us;
  } cases[] = {
      {23'623'517, 9'480, 500, 1'000'000, "15/12/2005", 23'623'017'000, "15/12/2005", 23'623'517'000},
      {47'107'000, 7'652, 500, 1'000'000, "13/12/2000", 47'106'500'000, "13/12/2000", 47'107'000'000},
      {120, 7'652, 500, 250'000, "12/12/2000", 86'399'995'000, "13/12/2000", 120'000},
  };
  CPrefs prefs;
  CLoadHost host;
  CRecordLoader loader(model, prefs, host);
  for (const auto& c : cases) {
    recordgen::record_spec spec = recordgen::example_record(3, 2000);
    spec.time->ms_of_day = c.ms_of_day;
    spec.time->days = c.days;
    spec.trigger = c.trigger;
    spec.interval_ns = c.interval_ns;
    const std::string record = folder / "REC00001.DSB";
    ASSERT_TRUE(recordgen::write_record_file(spec, record));
    ASSERT_EQ(loader.LoadDisturbanceRecord(record), 1);
    // The expected first instant depends on this index, so a record loaded with another trigger
    // would make the checks below meaningless.
    ASSERT_EQ(model.GetRecordTrigger(), c.trigger);

    ScriptedChooser chooser;
    const std::string path = folder / "relay.cfg";
    // One flag for each channel except the one at index 0, which the chooser does not list.
    chooser.answer = export_selection{path, std::vector<int>(model.AllChannels().size() - 1, 1)};
    ASSERT_EQ(export_comtrade(model, chooser), 1);
    const outside_reading exported = read_outside(test::read_file(path));
    EXPECT_EQ(exported.first_date, c.first_date) << c.ms_of_day;
    EXPECT_EQ(exported.first_us, c.first_us) << c.ms_of_day;
    EXPECT_EQ(exported.trigger_date, c.trigger_date) << c.ms_of_day;
    EXPECT_EQ(exported.trigger_us, c.trigger_us) << c.ms_of_day;
    // Both files go before the next case, so that it cannot read the pair of the previous one.
    std::filesystem::remove(path);
    std::filesystem::remove(comtrade_data_path(path));
  }
}

// Two records of different shapes as COMTRADE pairs, and what a load of the configuration
// file finds after the writing of one over the other stopped at each step.
class ComtradePairWriting : public ComtradeExport {
protected:
  // What a pair was made from, kept beside its two texts, so that a later load can be compared
  // with the source values after the model has been refilled.
  struct version {
    std::vector<std::string> names;
    std::vector<std::vector<double>> values;
    comtrade_texts files;
  };

  // This rebuilds the shared model, so the model holds the latest version made. The values run
  // from scale upwards and change sign from channel to channel: scale 0.5 and 40 samples give 0.5
  // to 20, then -0.5 to -20. None is 0, which the relative comparison in loaded_is() relies on.
  version make(const std::vector<std::string>& names, int samples, double scale) {
    model.Reset();
    model.Clear();
    version made{names, {}, {}};
    for (size_t c = 0; c < names.size(); ++c) {
      std::vector<double> values;
      for (int s = 0; s < samples; ++s)
        values.push_back(scale * (s + 1) * (c % 2 ? -1.0 : 1.0));
      analog(names[c].c_str(), "A", values);
      made.values.push_back(values);
    }
    model.InitWindow();
    made.files = build_comtrade_export(model, std::vector<int>(names.size(), 1));
    return made;
  }

  // The configuration goes first, as the file that gets opened, and the data file second, as its
  // companion. The steps below are named after these roles.
  bool write(const version& v) { return write_export_pair({cfg, v.files.cfg}, {comtrade_data_path(cfg), v.files.dat}); }

  // The steps of writing a pair after both files were written whole beside their targets.
  enum class pair_step { remove_opened, place_companion, place_opened };

  // Writes v in a child process killed before step; true when it ended on its own, whole.
  bool write_killed_before(const version& v, pair_step step) {
    using kind = zov::test::file_step::kind;
    // Each step is recognised by its operation and target path: removing the old configuration,
    // renaming onto the data file, renaming onto the configuration. If the writer changes the
    // order or kind of these operations, this mapping has to follow.
    const zov::test::file_step at =
        step == pair_step::remove_opened     ? zov::test::file_step{kind::remove, zov::write_target(cfg)}
        : step == pair_step::place_companion ? zov::test::file_step{kind::rename_onto, zov::write_target(comtrade_data_path(cfg))}
                                             : zov::test::file_step{kind::rename_onto, zov::write_target(cfg)};
    const zov::test::child_end end = zov::test::run_killed_before(at, [&] { return write(v) ? 0 : 1; });
    EXPECT_TRUE(end.killed) << "the writer ended on its own with " << end.exit_code;
    return !end.killed && end.exit_code == 0;
  }

  // Whether what was loaded is v, whole: names, counts and values within half a count.
  bool loaded_is(const version& v) {
    if (model.AnalogChannels().size() != v.names.size())
      return false;
    for (size_t c = 0; c < v.names.size(); ++c) {
      const CAnalogChannel& channel = *model.AnalogChannels()[c];
      if (channel.GetName() != v.names[c] || channel.GetCount() != static_cast<int>(v.values[c].size()))
        return false;
      // The allowed error is a thousandth of the value. For the 0.5 scale the largest value 20
      // makes a count about 0.0002, so half a count, 0.0001, stays below the 0.0005 allowed for
      // the smallest value.
      for (size_t s = 0; s < v.values[c].size(); ++s)
        if (std::fabs(channel.GetSample(static_cast<int>(s)) - v.values[c][s]) > 1e-3 * std::fabs(v.values[c][s]))
          return false;
    }
    return true;
  }

  std::vector<std::string> folder_entries() {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
      names.push_back(entry.path().filename().string());
    // Directory iteration has no fixed order, so the names are sorted before they are compared.
    // Names starting with a dot are listed too, which is how leftovers show up.
    std::sort(names.begin(), names.end());
    return names;
  }

  const std::string cfg = folder / "pair.cfg";
};

TEST_F(ComtradePairWriting, AStopBetweenAnyTwoStepsLeavesTheOldPairTheNewPairOrNoConfiguration) {
  // The pairs differ in names, channel count, sample count and scale, so a configuration of one
  // read with the data of the other could not be taken for either.
  const version old_pair = make({"IL1", "IL2"}, 40, 0.5);
  const version new_pair = make({"UL1", "UL2", "UL3"}, 25, 7.0);
  enum class found { old_pair, new_pair, refused };
  const struct {
    std::optional<pair_step> stop;
    // Killed before the removal, the old pair is untouched. Killed at either later step, the
    // configuration file is gone, so the loader refuses whichever data file lies there. Without a
    // stop the new pair is complete.
    found expected;
  } cases[] = {{pair_step::remove_opened, found::old_pair},
               {pair_step::place_companion, found::refused},
               {pair_step::place_opened, found::refused}, // the new data file beside no configuration
               {std::nullopt, found::new_pair}};
  CPrefs prefs;
  CLoadHost host;
  CRecordLoader loader(model, prefs, host);
  for (const auto& c : cases) {
    // The label -1 names the uninterrupted case in failure messages; the other labels are the
    // step's number.
    const int label = c.stop ? static_cast<int>(*c.stop) : -1;
    // Every case starts from a complete old pair, whatever the previous case left in the folder.
    ASSERT_TRUE(write(old_pair)) << label;
    const bool whole = c.stop ? write_killed_before(new_pair, *c.stop) : write(new_pair);
    EXPECT_EQ(whole, !c.stop) << label;
    boxes.clear();
    const int loaded = loader.LoadComtrade(cfg);
    switch (c.expected) {
    case found::old_pair: EXPECT_TRUE(loaded == 1 && loaded_is(old_pair)) << label; break;
    case found::new_pair: EXPECT_TRUE(loaded == 1 && loaded_is(new_pair)) << label; break;
    case found::refused:
      // A refusal gives exactly one message and leaves no channels from the previous load in the
      // model, so old data cannot be mistaken for the file just asked for.
      EXPECT_EQ(loaded, 0) << label;
      EXPECT_EQ(boxes.box_texts().size(), 1u) << label;
      EXPECT_TRUE(model.AnalogChannels().empty()) << label;
      break;
    }
    // The next writing of the pair removes what the stopped one left.
    ASSERT_TRUE(write(new_pair)) << label;
    EXPECT_EQ(folder_entries(), (std::vector<std::string>{"pair.cfg", "pair.dat"})) << label;
  }
}

TEST_F(ComtradePairWriting, AFailedPlacementIsToldAndLeavesNoHiddenFile) {
  const version pair = make({"IL1"}, 10, 1.0);
  ASSERT_TRUE(write(pair));
  // The data file's name taken by a folder with content: its placement fails after the old
  // configuration file went, so the pair is not there and nothing half is.
  std::filesystem::remove(comtrade_data_path(cfg));
  // The folder takes the data file's name, which had to be freed first. Renaming a file onto a
  // folder fails with EISDIR, the reason expected in the message.
  std::filesystem::create_directories(folder / "pair.dat/inside");
  boxes.clear();
  EXPECT_FALSE(write(pair));
  EXPECT_EQ(boxes.box_texts(), std::vector<std::string>{english(ids::OutputFileError) + "\n" + std::strerror(EISDIR)});
  // Only the blocking folder is left: the configuration file was already removed, and the files
  // written beside their targets are cleaned up.
  EXPECT_EQ(folder_entries(), std::vector<std::string>{"pair.dat"});
}

} // namespace
} // namespace viewer

namespace viewer {
namespace {

TEST(ComtradeTime, FractionDigitsCountByTheirPlace) {
  const auto at = [](const char* time) { return comtrade_microseconds("05/11/2000", time); };
  // The optional is checked before it is dereferenced. The whole second then serves as the base,
  // so the cases test differences and do not depend on where the count starts.
  ASSERT_TRUE(at("14:03:27"));
  const int64_t whole = *at("14:03:27");
  // The place of a digit decides: .05 is 50,000 and .5 is 500,000 microseconds. The seventh digit
  // of .1234567 is cut, and a point without digits counts as 0.
  const struct {
    const char* time;
    int64_t micro;
  } cases[] = {{"14:03:27.05", 50'000},  {"14:03:27.050000", 50'000}, {"14:03:27.5", 500'000},
               {"14:03:27.000001", 1},   {"14:03:27.1234567", 123'456}, {"14:03:27.", 0}};
  for (const auto& c : cases) {
    ASSERT_TRUE(at(c.time)) << c.time;
    EXPECT_EQ(*at(c.time) - whole, c.micro) << c.time;
  }
  // In turn: no seconds, a stray character after the fraction, an hour and a minute out of range,
  // and no digits. The date below has a month 13.
  for (const char* bad : {"14:03", "14:03:27.5x", "25:00:00", "14:61:00", "aa:bb:cc"})
    EXPECT_FALSE(at(bad)) << bad;
  EXPECT_FALSE(comtrade_microseconds("31/13/2000", "00:00:00"));
  EXPECT_EQ(*comtrade_microseconds("01/03/2000", "00:00:00") - *comtrade_microseconds("28/02/2000", "00:00:00"),
            2 * 86'400'000'000LL); // 2000 was a leap year
  // The seventh digit is cut here too; rounding .9999996 up would carry into the year 2000.
  EXPECT_EQ(comtrade_microsecond_text(*comtrade_microseconds("31/12/1999", "23:59:59.9999996")),
            "31/12/1999,23:59:59.999999");
  // One microsecond less borrows through all fields down to the year, so the conversion to text
  // must round towards the earlier day for instants before 1970.
  EXPECT_EQ(comtrade_microsecond_text(*comtrade_microseconds("01/01/1970", "00:00:00") - 1), "31/12/1969,23:59:59.999999");
}

} // namespace
} // namespace viewer
