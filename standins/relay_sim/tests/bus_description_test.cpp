/*
 * Checks how a bus description becomes a list of relays: parse_bus takes text in memory,
 * read_bus_file a path, and configured_bus the file named by the environment variable. Tests that
 * index a relay first assert that the error is empty and the count is right. Tables of bad_case
 * pair a text with its exact message, so a change to the parser's wording, limits or line counting
 * shows up here.
 */
#include "standins/relay_sim/bus_description.h"

#include "offline/firmware/profiles.h"
#include "platform/text/tests/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace relay_sim {
namespace {

using zov::test::ScopedEnv;
using zov::test::TempFolder;

TEST(BusDescription, WithoutAFileOneModelTRelayAnswersOnTheFirstRow) {
  // Without this, a bus file configured on the machine that runs the test would replace the
  // default relay.
  ScopedEnv no_file(bus_variable, std::nullopt);
  const bus_reading reading = configured_bus();
  ASSERT_EQ(reading.error, "");
  // ASSERT ends the test here on a wrong count; going on would index an empty list.
  ASSERT_EQ(reading.bus.relays.size(), 1u);
  const relay_description& relay = reading.bus.relays[0];
  EXPECT_EQ(relay.row.folder_name(), "606-607-602-603");
  EXPECT_EQ(relay.device_type, 6u);
  EXPECT_EQ(relay.software_words[1], 3);
  EXPECT_EQ(relay.software_words[2], 0);
  EXPECT_EQ(relay.software_words[3], 2);
  EXPECT_EQ(relay.profile, &default_profile());
  EXPECT_EQ(reading.bus.find_kuv(606, 607), &relay);
  EXPECT_EQ(reading.bus.find_ffs(602, 603), &relay);
  // The order within a pair matters, and the first two identifiers of a row are not found as its
  // last two.
  EXPECT_EQ(reading.bus.find_kuv(607, 606), nullptr);
  EXPECT_EQ(reading.bus.find_ffs(606, 607), nullptr);
}

// The text also mixes in a comment line, a comment after a value, a blank line, an indented line
// and CRLF line ends, none of which may disturb the result or count as an error.
TEST(BusDescription, SectionsTakeWhatTheirLinesGiveAndTheRestFromTheProfile) {
  const bus_reading reading = parse_bus("# two relays\n"
                                        "relay 626 627 624 625\n"
                                        "  profile L_2.09   # the model L profile\n"
                                        "\n"
                                        "relay 729 730 727 728\r\n"
                                        "type 3\n"
                                        "software 1 2 3 4 5 6 7 8\n"
                                        "hardware 9 1 2 3 4\n"
                                        "language 1\n",
                                        "bus.txt");
  ASSERT_EQ(reading.error, "");
  ASSERT_EQ(reading.bus.relays.size(), 2u);
  const fw::par_profile& l_profile = *fw::find_profile("L_2.09");
  const relay_description& first = reading.bus.relays[0];
  // Compares addresses: the relay must point to the very profile that find_profile returns, not to
  // a copy.
  EXPECT_EQ(first.profile, &l_profile);
  EXPECT_EQ(first.device_type, l_profile.identity.device_type);
  EXPECT_EQ(first.software_words[2], l_profile.identity.software_words[2]);
  EXPECT_EQ(first.hardware_type, l_profile.identity.hardware_variant);
  // The first section has no language line, so this is the value a relay gets without one.
  EXPECT_EQ(first.language, 2);

  // The second section names no profile, so it has the default one, yet its own lines override the
  // type, software and hardware.
  const relay_description& second = reading.bus.relays[1];
  EXPECT_EQ(second.profile, &default_profile());
  EXPECT_EQ(second.device_type, 3u);
  EXPECT_EQ(second.software_words, (std::array<uint16_t, 8>{1, 2, 3, 4, 5, 6, 7, 8}));
  // The first number of the hardware line is the type, and the four after it are the words.
  EXPECT_EQ(second.hardware_type, 9);
  EXPECT_EQ(second.hardware_words, (std::array<uint16_t, 4>{1, 2, 3, 4}));
  EXPECT_EQ(second.language, 1);
}

struct bad_case {
  const char* text;
  const char* error;
};

// Each text holds one mistake, and the bus must stay empty even when a correct relay line comes
// before it.
TEST(BusDescription, AMistakeNamesItsLineAndLeavesTheBusEmpty) {
  std::string seventeen_relays;
  // Steps of 4 keep the identifiers apart: the first relay has 100 to 103, the last 164 to 167.
  // None repeats or leaves 1..2047, so the count is the one thing wrong.
  for (int i = 0; i < 17; ++i)
    seventeen_relays += "relay " + std::to_string(100 + 4 * i) + " " + std::to_string(101 + 4 * i) + " " +
                        std::to_string(102 + 4 * i) + " " + std::to_string(103 + 4 * i) + "\n";
  // The second line has 302 characters, which shows that the length limit holds for comments too.
  const std::string long_line = "relay 606 607 602 603\n# " + std::string(300, 'x') + "\n";
  const bad_case cases[] = {
      {"type 6\n", "bus line 1: 'type' before the first relay line"},
      {"relay 606 607 602\n", "bus line 1: relay expects four CAN identifiers"},
      {"relay 606 607 602 0\n", "bus line 1: 0 is outside 1..2047"},
      {"relay 606 607 602 2048\n", "bus line 1: 2048 is outside 1..2047"},
      {"relay 606 607 602 60x\n", "bus line 1: '60x' is not a number"},
      {"relay 606 607 602 606\n", "bus line 1: CAN identifier 606 is used twice"},
      {"relay 606 607 602 603\nrelay 626 627 602 625\n", "bus line 2: CAN identifier 602 is used twice"},
      {"relay 606 607 602 603\ncolour red\n", "bus line 2: unknown key 'colour'"},
      {"relay 606 607 602 603\nprofile X_9.99\n", "bus line 2: no profile 'X_9.99'"},
      {"relay 606 607 602 603\nsoftware 0 3 0 2\n", "bus line 2: expects 8 numbers"},
      {"relay 606 607 602 603\nsoftware 0 3 0 2 0 3 0 65536\n", "bus line 2: 65536 is outside 0..65535"},
      {"relay 606 607 602 603\nhardware 1 0 3 0\n", "bus line 2: hardware expects the type word and four words"},
      {"relay 606 607 602 603\ntype 0\n", "bus line 2: 0 is outside 1..6"},
      {"relay 606 607 602 603\ntype 7\n", "bus line 2: 7 is outside 1..6"},
      {"relay 606 607 602 603\nlanguage 1 2\n", "bus line 2: expects one value"},
      {long_line.c_str(), "bus line 2: the line is longer than 256 characters"},
      {seventeen_relays.c_str(), "bus line 17: more than 16 relays"},
  };
  for (const bad_case& c : cases) {
    const bus_reading reading = parse_bus(c.text, "bus");
    // EXPECT lets the remaining cases run after a failure, and the streamed text tells which case
    // failed.
    EXPECT_EQ(reading.error, c.error) << c.text;
    EXPECT_TRUE(reading.bus.relays.empty()) << c.text;
  }
}

TEST(BusDescription, EveryBadLineIsNamed) {
  const bad_case cases[] = {
      {"relay 606 607 602 603\nspeed 500\nrelay 626 627 624\ntype 6\nlanguage x\n",
       "bus line 2: unknown key 'speed'\n"
       "bus line 3: relay expects four CAN identifiers\n"
       "bus line 5: 'x' is not a number"},
      {"type 6\nrelay 606 607 602\nspeed 500\ntype 99\n",
       "bus line 1: 'type' before the first relay line\n"
       "bus line 2: relay expects four CAN identifiers\n"
       "bus line 3: unknown key 'speed'\n"
       "bus line 4: 99 is outside 1..6"},
      {"type 6\ntype 7\nrelay 606 607 602 603\n",
       "bus line 1: 'type' before the first relay line\nbus line 2: 'type' before the first relay line"},
  };
  for (const bad_case& c : cases) {
    const bus_reading reading = parse_bus(c.text, "bus");
    EXPECT_EQ(reading.error, c.error) << c.text;
    EXPECT_TRUE(reading.bus.relays.empty()) << c.text;
  }

  std::string many = "relay 606 607 602 603\n";
  for (int i = 0; i < 25; ++i)
    many += "colour red\n";
  const std::string error = parse_bus(many, "bus").error;
  EXPECT_NE(error.find("bus line 21: unknown key 'colour'\nbus: 5 more bad lines"), std::string::npos) << error;
  EXPECT_EQ(error.find("line 22"), std::string::npos) << "a box stays readable";
}

TEST(BusDescription, TheConfiguredFileIsRead) {
  TempFolder folder;
  zov::test::write_file(folder / "bus.txt", "relay 982 983 980 981\ntype 6\n");
  ScopedEnv file(bus_variable, folder / "bus.txt");
  const bus_reading reading = configured_bus();
  ASSERT_EQ(reading.error, "");
  ASSERT_EQ(reading.bus.relays.size(), 1u);
  EXPECT_NE(reading.bus.find_kuv(982, 983), nullptr);
  // The default relay must not be added beside those of a configured file.
  EXPECT_EQ(reading.bus.find_kuv(606, 607), nullptr);
}

TEST(BusDescription, AFileThatCannotBeReadOrIsTooLargeGivesAnError) {
  TempFolder folder;
  EXPECT_EQ(read_bus_file(folder / "missing.txt").error,
            folder / "missing.txt" + ": the relay bus description cannot be read");
  // One byte over the limit of 65536. The text is also a single overlong line, but the size is
  // what gets reported.
  zov::test::write_file(folder / "large.txt", std::string(64 * 1024 + 1, '#'));
  const bus_reading large = read_bus_file(folder / "large.txt");
  EXPECT_EQ(large.error, folder / "large.txt" + ": the relay bus description is larger than 65536 bytes");
  EXPECT_TRUE(large.bus.relays.empty());
}

} // namespace
// Stands outside the unnamed namespace but can still use bad_case, which is visible throughout
// this source file.
TEST(BusDescription, TheTimeOutComesBeforeTheFirstRelay) {
  EXPECT_EQ(parse_bus("relay 606 607 602 603\n", "bus").bus.timeout_ms, 0);
  // The comment after the value must be dropped before the words are counted, or the line would
  // fail with "expects one value".
  const bus_reading reading = parse_bus("timeout 250 # ms\nrelay 606 607 602 603\n", "bus");
  EXPECT_EQ(reading.error, "");
  EXPECT_EQ(reading.bus.timeout_ms, 250);
  EXPECT_EQ(parse_bus("timeout 0\n", "bus").bus.timeout_ms, 0);
  // After a relay line the key is reported as unknown, with no hint that it belongs further up.
  const bad_case cases[] = {
      {"timeout 10001\n", "bus line 1: 10001 is outside 0..10000"},
      {"timeout -1\n", "bus line 1: -1 is outside 0..10000"},
      {"timeout 5 6\n", "bus line 1: expects one value"},
      {"relay 606 607 602 603\ntimeout 5\n", "bus line 2: unknown key 'timeout'"},
  };
  for (const bad_case& c : cases)
    EXPECT_EQ(parse_bus(c.text, "bus").error, c.error) << c.text;
}

TEST(BusDescription, ABlockTimeBelongsToItsRelay) {
  // The line sits between two relays to show that it applies to the one above it and does not
  // carry over to the next.
  const bus_reading reading =
      parse_bus("relay 606 607 602 603\nblock_time 40 # ms\nrelay 706 707 702 703\n", "bus");
  ASSERT_EQ(reading.error, "");
  ASSERT_EQ(reading.bus.relays.size(), 2u);
  EXPECT_EQ(reading.bus.relays[0].block_time_ms, 40);
  EXPECT_EQ(reading.bus.relays[1].block_time_ms, 0) << "a relay without the line answers at once";
  // A missing value gives the same message as one value too many. Unlike the timeout, a block time
  // in the wrong place is reported as standing before the first relay.
  const bad_case cases[] = {
      {"relay 606 607 602 603\nblock_time 10001\n", "bus line 2: 10001 is outside 0..10000"},
      {"relay 606 607 602 603\nblock_time -5\n", "bus line 2: -5 is outside 0..10000"},
      {"relay 606 607 602 603\nblock_time\n", "bus line 2: expects one value"},
      {"block_time 40\nrelay 606 607 602 603\n", "bus line 1: 'block_time' before the first relay line"},
  };
  for (const bad_case& c : cases)
    EXPECT_EQ(parse_bus(c.text, "bus").error, c.error) << c.text;
}

} // namespace relay_sim
