/*
 * Checks how fixed-width device names translate to host file names and back, and how search
 * patterns match them. Names outside the short form are refused in both directions, which keeps
 * device paths below the flash folder and hides unrelated host files from listings.
 */
#include "standins/relay_sim/flash_names.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace relay_sim::flash_names {
namespace {

// A host without a value means that the device path must be refused.
struct path_case {
  std::string device_path;
  std::optional<std::string> host;
};

TEST(FlashNames, DevicePathsMapToUpperCaseNamesBelowTheFlashFolder) {
  // A path must consist of whole parts of eleven characters, so the 21 characters ending in "CR"
  // are refused. Four parts are the deepest path accepted.
  const path_case cases[] = {
      {"PARAMS     PARSYS0 CRC", "PARAMS/PARSYS0.CRC"},
      {"VORNA   SL ", "VORNA.SL"},
      {"vorna   sl ", "VORNA.SL"},
      {"README     ", "README"},
      {"A$~_-@  B  ", "A$~_-@.B"},
      {"..         ", std::nullopt},
      {".          ", std::nullopt},
      {"A/B     TXT", std::nullopt},
      {"A\\B     TXT", std::nullopt},
      {"A B     TXT", std::nullopt},
      {"        TXT", std::nullopt},
      {"AB      T X", std::nullopt},
      {"AB\x01     TXT", std::nullopt},
      {"AB\xE4     TXT", std::nullopt},
      {"PARAMS     PARSYS0 CR", std::nullopt},
      {"", std::nullopt},
      {"A          B          C          D          ", "A/B/C/D"},
      {"A          B          C          D          E          ", std::nullopt},
  };
  for (const path_case& c : cases)
    EXPECT_EQ(host_path(c.device_path.c_str()), c.host) << '"' << c.device_path << '"';
  EXPECT_EQ(host_path(nullptr), std::nullopt);
}

TEST(FlashNames, OnlyHostFilesWithAShortUpperCaseNameAreEntries) {
  // The reverse direction pads the name to eight characters and the extension to three, and the
  // dot disappears.
  EXPECT_EQ(entry_name("PARSYS0.CRC"), "PARSYS0 CRC");
  EXPECT_EQ(entry_name("PARAMS"), "PARAMS     ");
  EXPECT_EQ(entry_name("AB.SL"), "AB      SL ");
  EXPECT_EQ(entry_name(".w-Ab12Cd"), std::nullopt);
  EXPECT_EQ(entry_name("lower.txt"), std::nullopt);
  EXPECT_EQ(entry_name("NINECHARS.TXT"), std::nullopt);
  EXPECT_EQ(entry_name("NAME.LONG"), std::nullopt);
  EXPECT_EQ(entry_name("NAME."), std::nullopt);
  EXPECT_EQ(entry_name("A.B.C"), std::nullopt);
}

TEST(FlashNames, PatternsMatchByFieldWithQuestionMarks) {
  // A zero byte matches any character, like a question mark.
  const char every_entry[11] = {};
  EXPECT_TRUE(matches("VORNA   SL ", every_entry));
  EXPECT_TRUE(matches("VORNA   SL ", "           "));
  // The pattern begins with zeros, so it must be read over its fixed eleven characters and not as
  // a string that ends at the first zero.
  EXPECT_TRUE(matches("VORNA   SL ", "\0\0\0\0\0\0\0\0SL "));
  EXPECT_FALSE(matches("PARAMS     ", "\0\0\0\0\0\0\0\0SL "));
  EXPECT_TRUE(matches("VORNA   SLX", "VORNA   SL?"));
  EXPECT_TRUE(matches("VORNA   SL ", "vorna   sl "));
  EXPECT_FALSE(matches("VORNA   SL ", "VORNB   SL "));
}

} // namespace
} // namespace relay_sim::flash_names
