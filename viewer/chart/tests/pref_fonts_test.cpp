// The preferences' stored font records as the canvas's fonts: what a font written back
// changes in the record, and that it is kept between runs where the next start reads it.

#include "platform/registry/tests/registry_test_folder.h"
#include "viewer/chart/pref_fonts.h"

#include <gtest/gtest.h>

#include <cstring>

namespace viewer {
namespace {

using PrefFonts = zov::test_support::RegistryFolderTest;

// The negative heights are character heights in the sense of LOGFONT and must come through with
// their sign.
TEST_F(PrefFonts, TheDefaultsReadAsArialOfTheirHeights) {
  const CPrefs prefs;
  for (const auto& [which, height] :
       {std::pair{pref_font::display, -11}, std::pair{pref_font::head, -11}, std::pair{pref_font::foot, -8}}) {
    const zov::gui::LogFont font = get_font(prefs, which);
    EXPECT_EQ(font.height, height);
    EXPECT_EQ(font.weight, 400);
    EXPECT_EQ(font.face(), "Arial");
  }
}

// The canvas font has no precision, quality or pitch fields, so writing one back must merge it
// into the stored record instead of building a new one.
TEST_F(PrefFonts, AFontWrittenBackKeepsTheRecordsOtherFieldsAndOnlyItsOwnRecordChanges) {
  CPrefs prefs;
  // Zeroed first because the records are later compared byte by byte, including the bytes behind
  // the face name.
  LOGFONT head_before{};
  prefs.GetHeadFont(head_before);

  zov::gui::LogFont chosen;
  chosen.height = -14;
  chosen.weight = 700;
  chosen.italic = 1;
  chosen.char_set = 2;
  chosen.set_face("Courier");
  set_font(prefs, pref_font::display, chosen);

  LOGFONT display{};
  prefs.GetDisplayFont(display);
  EXPECT_EQ(display.lfHeight, -14);
  EXPECT_EQ(display.lfWeight, 700);
  EXPECT_EQ(display.lfItalic, 1);
  EXPECT_EQ(display.lfCharSet, 2);
  EXPECT_STREQ(display.lfFaceName, "Courier");
  // These four values are those of the default record, none of them set in chosen.
  EXPECT_EQ(display.lfOutPrecision, 3);
  EXPECT_EQ(display.lfClipPrecision, 2);
  EXPECT_EQ(display.lfQuality, 1);
  EXPECT_EQ(display.lfPitchAndFamily, 0x31);
  EXPECT_EQ(get_font(prefs, pref_font::display), chosen);

  LOGFONT head_after{};
  prefs.GetHeadFont(head_after);
  EXPECT_EQ(std::memcmp(&head_before, &head_after, sizeof(LOGFONT)), 0);
}

TEST_F(PrefFonts, AShorterFaceLeavesNoTailOfTheLongerOne) {
  LOGFONT stored{};
  // The 26 characters come without their terminator, which the zeroed record supplies.
  std::memcpy(stored.lfFaceName, "Liberation Serif Condensed", 26);
  zov::gui::LogFont font;
  font.set_face("Arial");
  const LOGFONT written = to_stored_font(font, stored);
  EXPECT_STREQ(written.lfFaceName, "Arial");
  // Starts behind the five letters of "Arial": a plain string copy would leave the rest of the
  // longer name after the terminator.
  for (size_t i = 5; i < sizeof written.lfFaceName; ++i)
    EXPECT_EQ(written.lfFaceName[i], 0) << i;
}

TEST_F(PrefFonts, AFaceFillingTheWholeRecordIsReadWithoutRunningOver) {
  LOGFONT stored{};
  std::memset(stored.lfFaceName, 'x', sizeof stored.lfFaceName); // no terminating zero
  // The field has 32 characters. Reading stops at 31, leaving one for a terminator.
  EXPECT_EQ(to_canvas_font(stored).face(), std::string(31, 'x'));
}

TEST_F(PrefFonts, ChosenFontsAreKeptBetweenRuns) {
  {
    // The block ends these preferences before the next ones are made, so next_start has to read
    // what Save stored.
    CPrefs prefs;
    zov::gui::LogFont foot = get_font(prefs, pref_font::foot);
    foot.weight = 700;
    foot.set_face("Courier");
    set_font(prefs, pref_font::foot, foot);
    prefs.Save();
  }
  const CPrefs next_start;
  const zov::gui::LogFont foot = get_font(next_start, pref_font::foot);
  EXPECT_EQ(foot.weight, 700);
  EXPECT_EQ(foot.height, -8);
  EXPECT_EQ(foot.face(), "Courier");
  LOGFONT stored{};
  next_start.GetFootFont(stored);
  // Neither the weight nor the face touches this field, so it must survive both the write back and
  // the store.
  EXPECT_EQ(stored.lfPitchAndFamily, 0x22);
}

} // namespace
} // namespace viewer
