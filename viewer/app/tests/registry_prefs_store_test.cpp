// The viewer's preference values kept between runs in the store the core's preferences read.

#include "platform/registry/tests/registry_test_folder.h"
#include "viewer/app/registry_prefs_store.h"
#include "viewer/core/c_prefs.h"

#include <gtest/gtest.h>

namespace viewer {
namespace {

using RegistryPrefsStore = zov::test_support::RegistryFolderTest;

// Saves one set of values, loads it into a fresh viewer_prefs, then has CPrefs load from the same
// store. This ties the two readers together: chart_width must come back as the core's channel
// width, and the display font as its LOGFONT.
TEST_F(RegistryPrefsStore, KeepsTheValuesBetweenRunsWhereTheCoreReadsThem) {
  // A field added here needs a value other than its default, or the test would pass even if save
  // left it out. The four margins differ so that a swapped pair shows.
  viewer_prefs changed;
  changed.chart_width = 640;
  changed.channel_height = 120;
  changed.follow_window = 1;
  changed.channel_data = 1;
  changed.time_stamps = 1;
  changed.filter_extension = "cfg";
  changed.snapshot_load = 2;
  changed.snapshot_save = 0;
  changed.print_margins = {5, 6, 7, 8};
  changed.ask_overwrite = 0;
  changed.print_channel_height = 30;
  changed.display_font.height = -14;
  changed.display_font.set_face("Courier");
  changed.foot_font.weight = 700;
  registry_prefs_store().save(changed);

  viewer_prefs read;
  registry_prefs_store().load(read);
  EXPECT_EQ(read.chart_width, 640);
  EXPECT_EQ(read.channel_height, 120);
  EXPECT_EQ(read.follow_window, 1);
  EXPECT_EQ(read.channel_data, 1);
  EXPECT_EQ(read.time_stamps, 1);
  EXPECT_EQ(read.filter_extension, "cfg");
  EXPECT_EQ(read.snapshot_load, 2);
  EXPECT_EQ(read.snapshot_save, 0);
  // The outer parentheses keep the macro from splitting the braced list at its commas.
  EXPECT_EQ(read.print_margins, (std::array<int, 4>{5, 6, 7, 8}));
  EXPECT_EQ(read.ask_overwrite, 0);
  EXPECT_EQ(read.print_channel_height, 30);
  EXPECT_EQ(read.display_font.height, -14);
  EXPECT_STREQ(read.display_font.face_name, "Courier");
  EXPECT_EQ(read.foot_font.weight, 700);

  CPrefs core;
  core.Load();
  EXPECT_EQ(core.GetChannelWidth(), 640);
  EXPECT_EQ(core.GetFilterExtension(), "cfg");
  // Zeroed first, so the 3 checked below can only come from the core's preferences.
  LOGFONT font{};
  core.GetDisplayFont(font);
  EXPECT_STREQ(font.lfFaceName, "Courier");
  EXPECT_EQ(font.lfOutPrecision, 3) << "the record's fields the viewer does not hold stay as stored";
}

} // namespace
} // namespace viewer
