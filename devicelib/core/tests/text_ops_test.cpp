#include "devicelib/core/text_ops.h"

#include <gtest/gtest.h>

namespace devicelib {
namespace {

TEST(TextOps, SplitAtFirstDelimiter) {
  std::string prefix = "untouched";
  EXPECT_EQ(split_at("SWG,ConfigStatus=1,#S1SFCQ0,3", '#', &prefix), "S1SFCQ0,3");
  EXPECT_EQ(prefix, "SWG,ConfigStatus=1,");
  EXPECT_EQ(split_at("a#b#c", '#'), "b#c");
  prefix = "untouched";
  EXPECT_EQ(split_at("no delimiter", '#', &prefix), std::nullopt);
  EXPECT_EQ(prefix, "untouched");
}

TEST(TextOps, SplitLooksOnlyAtTheFirst255Characters) {
  const std::string text = std::string(255, 'x') + "#tail";
  EXPECT_EQ(split_at(text, '#'), std::nullopt);
  const std::string inside = std::string(250, 'x') + "#tail" + std::string(20, 'y');
  EXPECT_EQ(split_at(inside, '#'), "tail");
}

TEST(TextOps, StatusOfConfigurationText) {
  struct Case {
    const char* text;
    int status;
  };
  for (const Case& c : {Case{"SWG", -1}, Case{"SWG=1", -1}, Case{"SWG#S1SFCQ0,3", 0},
                        Case{"SWG,ConfigStatus=1,#S1SFCQ0,3", 1}, Case{"SWG,ConfigStatus=3,#S1", 3},
                        Case{"SWG,ConfigStatus=#S1", 0}, Case{"SWG#S1=", 0}})
    EXPECT_EQ(config_status(c.text), c.status) << c.text;
}

TEST(TextOps, TrimBlanks) {
  std::string text = "  S1  ";
  trim_left(text);
  EXPECT_EQ(text, "S1  ");
  trim_right(text);
  EXPECT_EQ(text, "S1");
  std::string blanks = "   ";
  trim_right(blanks);
  EXPECT_EQ(blanks, "");
}

} // namespace
} // namespace devicelib

#include "devicelib/core/window_position.h"

namespace devicelib {
namespace {

// Without a stored place the status window opens beside the editor's window where the screen
// has room (right, else left), else over the editor's right edge, always on the screen.
TEST(WindowPosition, PlaceBesideOwner) {
  struct Case {
    ScreenArea owner;
    StoredCorner corner;
  };
  const ScreenArea screen{0, 0, 1920, 1080};
  const Case cases[] = {
      {{100, 50, 1000, 700}, {1100, 50}},  // room on the right
      {{800, 50, 1000, 700}, {360, 50}},   // room only on the left
      {{0, 0, 1920, 1080}, {1480, 0}},     // maximised: over its right edge
      {{300, 900, 1500, 600}, {1360, 440}}, // low: pulled up onto the screen
      {{-200, -40, 700, 500}, {500, 0}},   // beyond the top edge
  };
  for (const Case& c : cases)
    EXPECT_EQ(place_beside_owner(c.owner, 440, 640, screen), c.corner) << c.owner.left << "," << c.owner.top;
}

// A stored place is kept on the screen: moved back as far as the window fits.
TEST(WindowPosition, KeptOnScreen) {
  struct Case {
    StoredCorner stored;
    int width;
    StoredCorner kept;
  };
  const ScreenArea screen{0, 30, 1024, 738};
  const Case cases[] = {
      {{100, 100}, 440, {100, 100}},   // on the screen: unchanged
      {{800, 100}, 520, {504, 100}},   // past the right edge: ends at it
      {{-10, 10}, 440, {0, 30}},       // before the left and top edges
      {{900, 700}, 440, {584, 128}},   // past the bottom right corner
      {{500, 100}, 1200, {0, 100}},    // wider than the screen: at its left edge
      {{-2147483647, 2147483647}, 440, {0, 128}}, // far away: no overflow
  };
  for (const Case& c : cases)
    EXPECT_EQ(kept_on_screen(c.stored, c.width, 640, screen), c.kept) << c.stored.left << "," << c.stored.top;
}

} // namespace
} // namespace devicelib
