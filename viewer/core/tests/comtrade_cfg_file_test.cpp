// The configuration file parser the viewer hands the COMTRADE reader: lines, fields, records.

#include "binfile/dt_file_object_memory.h"
#include "viewer/core/c_comtrade_cfg_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace viewer {
namespace {

// The records are packed: a check takes a copy of a field, never a reference into the record.
template <class T>
T field(T value) {
  // value was copied out of the packed record at the call, so the gtest macros, which bind their
  // arguments by const reference, get an aligned object.
  return value;
}

// A parser attached to text held in memory.
class CfgOnText {
  dt_file_object_memory m_file; // outlives the parser attached to it

public:
  // The assignment runs in the constructor body, after cfg is built and attached took its default
  // of -1, so that default cannot overwrite the result.
  explicit CfgOnText(const std::string& text) : m_file(text) { attached = cfg.Attach(&m_file); }
  CComtradeCfgFile cfg;
  int attached = -1;
};

const std::string example =
    "Station A,Relay 7,1999\r\n"
    "3,2A,1D\r\n"
    "1,IL1,L1,,A,0.01,0.5,250,-99999,99999,400,1,S\r\n"
    "2,UL1,,,kV,0.1,0,0,-99999,99999,1,1,P\r\n"
    "1,Trip,,,1\r\n"
    "50\r\n"
    "1\r\n"
    "4000,40000\r\n"
    "05/11/2000,14:03:27.000000\r\n"
    "05/11/2000,14:03:27.250000\r\n"
    "BINARY\r\n"
    "1\r\n";

TEST(ComtradeCfgFile, StationTimingAndChannelLinesOfACompleteFile) {
  CfgOnText file(example);
  ASSERT_EQ(file.attached, 0);
  comtrade::station_record station{};
  ASSERT_EQ(file.cfg.ReadStationLines(&station), 0);
  EXPECT_STREQ(station.station_name, "Station A");
  EXPECT_STREQ(station.device_id, "Relay 7");
  EXPECT_STREQ(station.revision_year, "1999");
  EXPECT_EQ(field(station.total_channels), 3);
  EXPECT_EQ(field(station.analog_channels), 2);
  EXPECT_EQ(field(station.digital_channels), 1);

  comtrade::record_information info{};
  ASSERT_EQ(file.cfg.ReadTimingLines(&info, station), 0);
  EXPECT_STREQ(info.line_frequency, "50");
  EXPECT_EQ(field(info.rate_count), 1);
  EXPECT_EQ(field(info.sampling_rate), 4000);
  EXPECT_EQ(field(info.last_sample), 40000);
  EXPECT_STREQ(info.first_date, "05/11/2000");
  EXPECT_STREQ(info.trigger_time, "14:03:27.250000");
  EXPECT_EQ(field(info.file_type), comtrade::file_type_binary);
  EXPECT_EQ(field(info.time_multiplier), 1);

  comtrade::analog_channel_record analog{};
  ASSERT_EQ(file.cfg.ReadAnalogLine(&analog, 3), 0);
  EXPECT_EQ(field(analog.number), 1);
  EXPECT_STREQ(analog.id, "IL1");
  EXPECT_STREQ(analog.phase, "L1");
  EXPECT_STREQ(analog.unit, "A");
  EXPECT_DOUBLE_EQ(field(analog.multiplier), 0.01);
  EXPECT_DOUBLE_EQ(field(analog.offset), 0.5);
  EXPECT_EQ(field(analog.skew), 250);
  EXPECT_DOUBLE_EQ(field(analog.primary), 400);
  EXPECT_STREQ(analog.primary_secondary, "S");

  comtrade::digital_channel_record digital{};
  ASSERT_EQ(file.cfg.ReadDigitalLine(&digital, 5), 0);
  EXPECT_EQ(field(digital.number), 1);
  EXPECT_STREQ(digital.id, "Trip");
  EXPECT_EQ(field(digital.normal_state), 1);
  EXPECT_EQ(file.cfg.Detach(), 0);
  EXPECT_EQ(file.cfg.Detach(), -1);
}

TEST(ComtradeCfgFile, ALoneLineFeedEndsALineAsCrLfDoes) {
  std::string unix_ends = example;
  // Erasing one character at the match takes out the carriage return and leaves the line feed, so
  // the loop ends once no pair is left.
  for (size_t at; (at = unix_ends.find("\r\n")) != std::string::npos;)
    unix_ends.erase(at, 1);
  CfgOnText file(unix_ends);
  comtrade::station_record station{};
  ASSERT_EQ(file.cfg.ReadStationLines(&station), 0);
  EXPECT_STREQ(station.revision_year, "1999");
  EXPECT_EQ(field(station.total_channels), 3);
  comtrade::record_information info{};
  ASSERT_EQ(file.cfg.ReadTimingLines(&info, station), 0);
  EXPECT_EQ(field(info.last_sample), 40000);
  EXPECT_EQ(field(info.time_multiplier), 1);
}

TEST(ComtradeCfgFile, LongFieldsAreCutWithTheirTerminatorAndOverlongOnesRefused) {
  const std::string hundred(100, 'x');
  // A field of 100 characters is still accepted and cut to 39, which leaves room for the
  // terminator. The added y below makes 101, and the read fails instead of cutting.
  CfgOnText fits(hundred + "," + hundred + ",1999\r\n0,0A,0D\r\n");
  comtrade::station_record station{};
  ASSERT_EQ(fits.cfg.ReadStationLines(&station), 0);
  EXPECT_EQ(std::string(station.station_name), std::string(39, 'x'));
  EXPECT_EQ(std::string(station.device_id), std::string(39, 'x'));

  CfgOnText too_long(hundred + "y,dev,1999\r\n0,0A,0D\r\n");
  EXPECT_EQ(too_long.cfg.ReadStationLines(&station), -1);
}

TEST(ComtradeCfgFile, ALineOfMoreThan500CharactersBlocksTheWayToTheLinesAfterIt) {
  const std::string long_line = std::string(501, 'z') + "\r\n";
  CfgOnText file("a,b,1999\r\n" + long_line + "1,IL1,,,A,1,0,0,0,0,1,1,P\r\n");
  comtrade::analog_channel_record analog{};
  EXPECT_EQ(file.cfg.ReadAnalogLine(&analog, 3), -1);
  CfgOnText exactly("a,b,1999\r\n" + std::string(500, 'z') + "\r\n1,IL1,,,A,1,0,0,0,0,1,1,P\r\n");
  EXPECT_EQ(exactly.cfg.ReadAnalogLine(&analog, 3), 0);
}

TEST(ComtradeCfgFile, MissingTimingLinesOrEmptyRequiredFieldsFail) {
  const struct {
    const char* tail;
    int result;
  } cases[] = {
      {"50\r\n1\r\n1000,10\r\n01/01/2000,00:00:00\r\n01/01/2000,00:00:00\r\nASCII\r\n1\r\n", 0},
      {"50\r\n1\r\n1000,10\r\n01/01/2000,00:00:00\r\n01/01/2000,00:00:00\r\nASCII\r\n", -1}, // no multiplier
      {"50\r\n1\r\n1000,10\r\n01/01/2000,00:00:00\r\n01/01/2000,00:00:00\r\nASCII\r\n\r\n", -1},
      {"\r\n1\r\n1000,10\r\n01/01/2000,00:00:00\r\n01/01/2000,00:00:00\r\nASCII\r\n1\r\n", -1},
  };
  for (const auto& c : cases) {
    CfgOnText file(std::string("s,d,1999\r\n0,0A,0D\r\n") + c.tail);
    comtrade::station_record station{};
    ASSERT_EQ(file.cfg.ReadStationLines(&station), 0);
    comtrade::record_information info{};
    EXPECT_EQ(file.cfg.ReadTimingLines(&info, station), c.result) << c.tail;
  }
}

TEST(ComtradeCfgFile, ParseDateTimeReadsTheFieldsByPosition) {
  CComtradeCfgFile cfg;
  comtrade::date_time_record record{};
  ASSERT_EQ(cfg.ParseDateTime("05/11/2000", "14:03:27.123456", &record), 0);
  EXPECT_EQ(record.day, 5);
  EXPECT_EQ(record.month, 11);
  EXPECT_EQ(record.year, 2000);
  EXPECT_EQ(record.hour, 14);
  EXPECT_EQ(record.minute, 3);
  EXPECT_EQ(record.second, 27);
  // The fraction is the number its digits form, 123456, not 0.123456. The next call reuses the
  // record, so the 0 expected there shows that a missing fraction overwrites the old value.
  EXPECT_DOUBLE_EQ(record.fraction, 123456);
  ASSERT_EQ(cfg.ParseDateTime("05/11/2000", "14:03:27", &record), 0);
  EXPECT_DOUBLE_EQ(record.fraction, 0);
  EXPECT_EQ(cfg.ParseDateTime("05.11.2000", "14:03:27", &record), -1);
  EXPECT_EQ(cfg.ParseDateTime("05/11/2000", "14:03", &record), -1);
  EXPECT_EQ(cfg.ParseDateTime(nullptr, "14:03:27", &record), -1);
}

TEST(ComtradeCfgFile, GetTextFillsAtMostTheBufferItIsGiven) {
  CComtradeCfgFile cfg;
  // Lengths count the terminator: 16 characters give 17. GetText returns that full length even
  // when the buffer is shorter; here 7 characters and the terminator fill 8 bytes. For a text of
  // 600 characters SetText returns its limit, 512.
  EXPECT_EQ(cfg.SetText("/data/record.dat"), 17);
  char small[8];
  std::memset(small, '#', sizeof small);
  EXPECT_EQ(cfg.GetText(small, sizeof small), 17);
  EXPECT_STREQ(small, "/data/r");
  char whole[64];
  EXPECT_EQ(cfg.GetText(whole, sizeof whole), 17);
  EXPECT_STREQ(whole, "/data/record.dat");
  EXPECT_EQ(cfg.SetText(std::string(600, 'n').c_str()), 512);
}

TEST(ComtradeCfgFile, ReadFieldsGivesTheLinesNoOtherSlotReads) {
  CfgOnText file(example + "-5h30,-5h30\r\n0,1\r\n");
  comtrade::field_text fields[2];
  EXPECT_EQ(file.cfg.ReadFields(14, fields, 2), 2);
  EXPECT_STREQ(fields[0], "0");
  EXPECT_STREQ(fields[1], "1");
  EXPECT_EQ(file.cfg.ReadFields(13, fields, 2), 2);
  EXPECT_STREQ(fields[0], "-5h30");
  EXPECT_EQ(file.cfg.ReadFields(15, fields, 2), -1);
  EXPECT_EQ(file.cfg.ReadFields(0, fields, 2), -1);
  EXPECT_EQ(file.cfg.ReadFields(8, fields, 1), 2); // "4000,40000": two fields, one asked
  EXPECT_STREQ(fields[0], "4000");
}

TEST(ComtradeCfgFile, AttachRefusesANullStreamAndReadsNothingWithoutOne) {
  CComtradeCfgFile cfg;
  EXPECT_EQ(cfg.Attach(nullptr), -1);
  comtrade::station_record station{};
  EXPECT_EQ(cfg.ReadStationLines(&station), -1);
}

} // namespace
} // namespace viewer
