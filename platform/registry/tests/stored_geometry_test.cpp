// The one check of stored window places and font heights: values that would overflow a
// difference, places out of reach, no or absurd sizes.

#include "platform/registry/stored_geometry.h"

#include <gtest/gtest.h>

#include <climits>

namespace zov {
namespace {

// Each refused row, except the last two, breaks a single rule, so a failure points at the rule at
// fault. The "far off" place, for instance, has an ordinary size of 99 by 10 and is refused for
// its distance alone. LargestStoredSide itself is still taken; one more is not.
TEST(StoredGeometry, OnlyAPlaceAWindowCanHaveIsTaken) {
  struct Case {
    const char* name;
    int64_t left, top, right, bottom;
    bool taken;
  } const cases[] = {
      {"ordinary", 10, 20, 410, 320, true},
      {"a screen left of the first", -700, -50, -59, 433, true},
      {"largest side", 0, 0, LargestStoredSide, 10, true},
      {"no width", 10, 20, 10, 320, false},
      {"right of its right edge", 410, 20, 10, 320, false},
      {"bottom above top", 10, 320, 410, 20, false},
      {"wider than any desktop", 0, 0, LargestStoredSide + 1, 10, false},
      {"far off", FarthestStoredCoordinate + 1, 0, FarthestStoredCoordinate + 100, 10, false},
      {"top 0x80000000, right 0x7fffffff", 0, INT32_MIN, INT32_MAX, 300, false},
      {"extremes", INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX, false},
  };
  for (const Case& c : cases) {
    const std::optional<StoredPlace> place = checked_place(c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(place.has_value(), c.taken) << c.name;
    if (place) {
      // The case's fields are 64-bit, so the expected size cannot overflow here: for the extremes,
      // right minus left is 4294967295, more than int32_t holds.
      EXPECT_EQ(place->width(), c.right - c.left) << c.name;
      EXPECT_EQ(place->height(), c.bottom - c.top) << c.name;
    }
  }
  EXPECT_EQ(checked_coordinate(-FarthestStoredCoordinate), -FarthestStoredCoordinate);
  // INT32_MIN has no positive counterpart in 32 bits, so a limit check that negates it as int32_t
  // would overflow.
  EXPECT_FALSE(checked_coordinate(INT32_MIN));
}

// A stored place is moved as little as possible to stand whole within the available area, and
// shrunk only along a side the area is too short for.
TEST(StoredGeometry, PlacesAreKeptWholeWithinTheArea) {
  struct Case {
    const char* name;
    StoredPlace window, kept;
  };
  // The top of 30 tells the area's own edge from a plain zero: a window moved down or shrunk must
  // start at 30.
  const StoredPlace area{0, 30, 1024, 768};
  // A moved window keeps its size: 800 to 1320 is 520 wide, so its left becomes 1024 - 520 = 504.
  // Only a side longer than the area's takes the area's length, as with 1200 against 1024.
  const Case cases[] = {
      {"within: unchanged", {100, 100, 540, 740}, {100, 100, 540, 740}},
      {"whole area: unchanged", {0, 30, 1024, 768}, {0, 30, 1024, 768}},
      {"past the right edge", {800, 100, 1320, 400}, {504, 100, 1024, 400}},
      {"past the bottom edge", {100, 600, 400, 900}, {100, 468, 400, 768}},
      {"past the right and bottom edges", {900, 700, 1340, 1340}, {584, 128, 1024, 768}},
      {"before the left and top edges", {-10, 10, 430, 200}, {0, 30, 440, 220}},
      {"wider than the area", {500, 100, 1700, 300}, {0, 100, 1024, 300}},
      {"taller than the area", {10, -500, 110, 1500}, {10, 30, 110, 768}},
      {"far away", {INT32_MIN, INT32_MAX - 10, INT32_MIN + 440, INT32_MAX}, {0, 758, 440, 768}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(kept_within(c.window, area), c.kept) << c.name;
  // With a left edge of 1920, the right edge (3840) and the width (1920) differ, so mixing them up
  // shows. A window 400 wide ends up at 3840 - 400 = 3440.
  const StoredPlace second_screen{1920, 0, 3840, 1040};
  EXPECT_EQ(kept_within({3700, 900, 4100, 1200}, second_screen), (StoredPlace{3440, 740, 3840, 1040}));
}

// Negative heights and zero are valid values here, so a refusal has to differ from 0.
TEST(StoredGeometry, FontHeightsBeyondAnySizeAreRefused) {
  EXPECT_EQ(checked_font_height(-11), -11);
  EXPECT_EQ(checked_font_height(0), 0);
  EXPECT_EQ(checked_font_height(LargestStoredFontHeight), LargestStoredFontHeight);
  EXPECT_FALSE(checked_font_height(int32_t(0x80000000u)));
  EXPECT_FALSE(checked_font_height(INT32_MAX));
  EXPECT_FALSE(checked_font_height(-LargestStoredFontHeight - 1));
}

} // namespace
} // namespace zov
