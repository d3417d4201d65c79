// Flex constraints: where a control goes when its form or dialog changes its size, as a pure
// function of the control's start geometry and the window's change.

#include "plugin/dialogs/flex_constraint.h"

#include <gtest/gtest.h>

namespace plugin_test {
namespace {

using zov::gui::Rect;
using zov::gui::Size;

// One table of cases is run through flex_geometry from a single start rectangle, with one
// constraint across and one down. The rectangles hold left, top, right and bottom, so the expected
// numbers are edge positions and not sizes.
TEST(FlexConstraint, EachEdgeMovesByItsFractionOfTheFormsChange) {
  const Rect start{10, 20, 110, 50}; // 100 x 30
  struct flex_case {
    const char* what;
    flex_constraint constraint;
    Size change;
    Rect expected;
  };
  // Fractions {0.25, 0.75} of a change of 100 move left from 10 to 35 and right from 110 to 185.
  // Centred on a change of 5, both edges move 2.5, rounded to 3. Stretched by -300, right would
  // land at -190 and is held at left, 10.
  const flex_case cases[] = {
      {"fixed", {flex_fixed, flex_fixed}, {40, 60}, {10, 20, 110, 50}},
      {"stretches", {flex_stretch, flex_stretch}, {40, 60}, {10, 20, 150, 110}},
      {"follows the far edges", {flex_follow, flex_follow}, {40, 60}, {50, 80, 150, 110}},
      {"stays centred", {flex_centred, flex_centred}, {40, 60}, {30, 50, 130, 80}},
      {"directions apart", {flex_stretch, flex_follow}, {40, 60}, {10, 80, 150, 110}},
      {"half a pixel rounds away from zero", {flex_centred, flex_fixed}, {5, 0}, {13, 20, 113, 50}},
      {"quarter of the growth", {{0.25, 0.75}, flex_fixed}, {100, 0}, {35, 20, 185, 50}},
      {"no change", {flex_stretch, flex_stretch}, {0, 0}, {10, 20, 110, 50}},
      {"a smaller form shrinks a stretching control", {flex_stretch, flex_fixed}, {-40, 0}, {10, 20, 70, 50}},
      {"never below width 0", {flex_stretch, flex_stretch}, {-300, -300}, {10, 20, 10, 20}},
      {"a smaller form moves a following control back", {flex_follow, flex_fixed}, {-8, 0}, {2, 20, 102, 50}},
  };
  for (const flex_case& c : cases) {
    // Names the case in the message of a failure inside the loop.
    SCOPED_TRACE(c.what);
    const Rect got = flex_geometry(start, c.constraint, c.change);
    EXPECT_EQ(got, c.expected) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
  }
}

} // namespace
} // namespace plugin_test
