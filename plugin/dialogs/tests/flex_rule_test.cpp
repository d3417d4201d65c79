// How a control follows its window: each edge moves by its fraction of the window's change.

#include "plugin/dialogs/flex_rule.h"

#include <gtest/gtest.h>

namespace {

// A table of rules and window changes is run through flex_geometry, which works on edges, while
// the expected QRect values are written as position and size. A width or height in the table is
// thus the distance between two edges already moved.
struct flex_case {
  const char* name;
  c_flex_rule rule;
  QSize change;
  QRect expected;
};

// A control at (10, 20), 100 × 50, in every case.
const flex_case flex_cases[] = {
    {"fixed", {flex_fixed, flex_fixed}, {40, 30}, {10, 20, 100, 50}},
    {"stretched both ways", {flex_stretch, flex_stretch}, {40, 30}, {10, 20, 140, 80}},
    {"follows the far edges", {flex_follow, flex_follow}, {40, 30}, {50, 50, 100, 50}},
    {"centred", {flex_centred, flex_centred}, {40, 30}, {30, 35, 100, 50}},
    {"stretched across, fixed down", {flex_stretch, flex_fixed}, {40, 30}, {10, 20, 140, 50}},
    {"fixed across, follows the bottom", {flex_fixed, flex_follow}, {40, 30}, {10, 50, 100, 50}},
    {"right edge by half", {{0, 0.5}, flex_fixed}, {40, 30}, {10, 20, 120, 50}},
    {"centred on an odd change keeps its size", {flex_centred, flex_centred}, {41, 31}, {31, 36, 100, 50}},
    {"stretched, window shrunk", {flex_stretch, flex_stretch}, {-20, -10}, {10, 20, 80, 40}},
    {"follows, window shrunk", {flex_follow, flex_follow}, {-20, -10}, {-10, 10, 100, 50}},
    {"never narrower than nothing", {flex_stretch, flex_stretch}, {-150, -80}, {10, 20, 0, 0}},
    {"no change", {flex_centred, flex_stretch}, {0, 0}, {10, 20, 100, 50}},
};

// Centred on a change of 41, both edges move 20.5, rounded to 21, so x becomes 31 and the width
// stays 100. Stretched by -150, the right edge would pass the left one, and the width stops at 0.
TEST(FlexRule, EachEdgeMovesByItsFractionOfTheWindowsChange) {
  const QRect start(10, 20, 100, 50);
  for (const flex_case& c : flex_cases)
    EXPECT_EQ(flex_geometry(start, c.rule, c.change), c.expected) << c.name;
}

} // namespace
