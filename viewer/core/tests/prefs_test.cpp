// The viewer's preferences: defaults, the seventeen stored values, what Load refuses, and the
// zoom factor's floor.

#include "common/registry/registry.h"
#include "platform/core/file_descriptor.h"
#include "viewer/core/c_prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <set>
#include <sys/inotify.h>
#include <unistd.h>

namespace viewer {
namespace {

// Checks CPrefs against the registry store itself: the fixture holds its own CRegistry handle on
// the same key, so a test can plant values before a CPrefs is built or look at what Save left
// behind. The key is emptied first, which makes a fresh CPrefs show its defaults. Round trips
// build a second CPrefs after Save and expect it to hold the stored values without a call to Load.
// The last test also watches the store's folder through inotify to count how often the file is
// replaced.
const std::set<std::string> stored_names = {
    "MAX_X_AXIS",       "TOOL_TIPS",       "SHOW_RULER",      "PRINT_OFFSET_0",   "PRINT_OFFSET_1",
    "PRINT_OFFSET_2",   "PRINT_OFFSET_3",  "OVERWRITE_SN",    "SN_LOAD",          "SN_WRITE",
    "PRINT_ANA_HEIGHT", "DISP_ANA_HEIGHT", "DISP_CHANNEL_WIDTH", "DISPLAY_FONT", "PRINT_HEAD_FONT",
    "PRINT_FOOT_FONT",  "FILTER_EXTENSION"};

class Preferences : public ::testing::Test {
protected:
  // The settings key, emptied before the test.
  Preferences() {
    registry.OpenOrCreate(HKEY_LOCAL_MACHINE, CPrefs::key);
    CStringArray names;
    // The names are collected before the first deletion, so deleting does not disturb the listing.
    registry.ListValues("", names);
    for (const std::string& name : names)
      registry.DeleteValue(name.c_str());
  }
  CRegistry registry;
};

TEST_F(Preferences, AFirstStartHasTheDefaultsAndSaveCreatesAllSeventeenValues) {
  CPrefs prefs;
  EXPECT_EQ(prefs.GetChannelWidth(), 400);
  EXPECT_EQ(prefs.GetFittedWidth(), 400);
  EXPECT_EQ(prefs.GetChannelHeight(), 200);
  EXPECT_EQ(prefs.GetMaxXAxis() + prefs.GetToolTips() + prefs.GetShowRuler(), 0);
  EXPECT_EQ(prefs.GetFilterExtension(), "");
  const int margins[] = {10, 20, 10, 10};
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(prefs.GetPrintMargin(i), margins[i]);
  EXPECT_EQ(prefs.GetPrintChannelHeight(), 50);
  EXPECT_EQ(prefs.GetSnapshotLoad(), CPrefs::SnapshotAutomatic);
  EXPECT_EQ(prefs.GetSnapshotSave(), CPrefs::SnapshotAutomatic);
  EXPECT_EQ(prefs.GetAskOverwrite(), 1);
  LOGFONT display{}, head{}, foot{};
  EXPECT_EQ(prefs.GetDisplayFont(display), 1);
  prefs.GetHeadFont(head);
  prefs.GetFootFont(foot);
  EXPECT_EQ(display.lfHeight, -11);
  EXPECT_EQ(head.lfHeight, -11);
  EXPECT_EQ(foot.lfHeight, -8);
  EXPECT_EQ(display.lfPitchAndFamily, 0x31);
  EXPECT_EQ(foot.lfPitchAndFamily, 0x22);
  EXPECT_EQ(display.lfWeight, 400);
  EXPECT_STREQ(display.lfFaceName, "Arial");

  prefs.Save();
  CStringArray names;
  ASSERT_EQ(registry.ListValues("", names), 1);
  // Comparing as sets ignores the listing order, yet a surplus name fails as surely as a lacking
  // one.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), stored_names);
  unsigned char stored[60] = {};
  // The comparison covers all 60 bytes of the LOGFONT (five 32-bit fields, eight single bytes, 32
  // bytes of face name), so the bytes behind the name's terminator count too.
  ASSERT_EQ(registry.ReadBinary("DISPLAY_FONT", stored, sizeof stored), 1);
  EXPECT_EQ(std::memcmp(stored, &display, sizeof stored), 0);
}

TEST_F(Preferences, SavedValuesComeBackAndSwitchesAreStoredAsOneOrZero) {
  {
    // This object is gone before the checks below, so what they find can only come from the store.
    CPrefs prefs;
    prefs.SetChannelWidth(640);
    prefs.SetChannelHeight(120);
    prefs.SetToolTips(7);
    prefs.SetPrintMargin(3, 33);
    prefs.SetSnapshotLoad(CPrefs::SnapshotAsk);
    prefs.SetFilterExtension("cfg");
    LOGFONT font{};
    font.lfHeight = -20;
    std::strcpy(font.lfFaceName, "Liberation Serif");
    prefs.SetHeadFont(font);
    // Zoom and fitted width are changed before Save on purpose: 4.0 and 900 must come back as 1.0
    // and 400.
    prefs.SetZoom(4.0);
    prefs.SetFittedWidth(900);
    prefs.Save();
  }
  // Reading the raw value shows that the 7 was already turned into 1 when saved, which GetToolTips
  // alone could not tell from a conversion on loading.
  int stored = 0;
  ASSERT_EQ(registry.Read("TOOL_TIPS", stored), 1);
  EXPECT_EQ(stored, 1);
  CPrefs again;
  EXPECT_EQ(again.GetChannelWidth(), 640);
  EXPECT_EQ(again.GetChannelHeight(), 120);
  EXPECT_EQ(again.GetToolTips(), 1);
  EXPECT_EQ(again.GetPrintMargin(3), 33);
  EXPECT_EQ(again.GetSnapshotLoad(), CPrefs::SnapshotAsk);
  EXPECT_EQ(again.GetFilterExtension(), "cfg");
  LOGFONT head{};
  again.GetHeadFont(head);
  EXPECT_EQ(head.lfHeight, -20);
  EXPECT_STREQ(head.lfFaceName, "Liberation Serif");
  EXPECT_DOUBLE_EQ(again.GetZoom(), 1.0);    // never stored
  EXPECT_EQ(again.GetFittedWidth(), 400);    // never stored
}

TEST_F(Preferences, ValuesOfTheWrongKindOrSizeLeaveTheirFieldsAlone) {
  // One byte short of a whole LOGFONT.
  const unsigned char short_font[59] = {1};
  registry.WriteBinary("DISPLAY_FONT", short_font, sizeof short_font);
  registry.Write("PRINT_HEAD_FONT", "not a font");
  registry.Write("FILTER_EXTENSION", "");
  registry.Write("SN_WRITE", 9); // outside the page's range: kept as stored
  CPrefs prefs;
  LOGFONT display{}, head{};
  prefs.GetDisplayFont(display);
  prefs.GetHeadFont(head);
  EXPECT_EQ(display.lfHeight, -11);
  EXPECT_EQ(head.lfHeight, -11);
  EXPECT_EQ(prefs.GetFilterExtension(), "");
  EXPECT_EQ(prefs.GetSnapshotSave(), 9);

  registry.Write("FILTER_EXTENSION", std::string(200, 'e').c_str()); // 201 bytes with its terminator
  // Set in memory only, so the next Load meets the 201-byte text and must leave "dsb" standing.
  // With 199 characters the text takes 200 bytes including its terminator and is accepted.
  prefs.SetFilterExtension("dsb");
  prefs.Load();
  EXPECT_EQ(prefs.GetFilterExtension(), "dsb");
  registry.Write("FILTER_EXTENSION", std::string(199, 'e').c_str());
  prefs.Load();
  EXPECT_EQ(prefs.GetFilterExtension(), std::string(199, 'e'));
}

// A stored font height beyond any size (here INT_MIN, whose magnitude no int holds) is not taken.
TEST_F(Preferences, AFontOfNoSizeIsNotTaken) {
  LOGFONT absurd{};
  absurd.lfHeight = int32_t(0x80000000u);
  // The zeroed structure supplies the terminator. Size and face name are in order, which leaves
  // the height as the only ground for refusal.
  std::memcpy(absurd.lfFaceName, "Arial", 5);
  registry.WriteBinary("DISPLAY_FONT", &absurd, sizeof absurd);
  CPrefs prefs;
  LOGFONT display{};
  prefs.GetDisplayFont(display);
  EXPECT_EQ(display.lfHeight, -11);
}

TEST_F(Preferences, TheZoomFactorNeverFallsBelowOne) {
  CPrefs prefs;
  prefs.SetZoom(0.5);
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 1.0);
  prefs.SetZoom(1.5);
  // 1.5 * 0.5 gives 0.75, which is raised to 1.0; further down 3.0 * 0.5 gives 1.5, stays, and
  // scales the default width of 400 to 600.
  prefs.MultiplyZoom(0.5);
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 1.0);
  prefs.SetZoom(3.0);
  prefs.MultiplyZoom(0.5);
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 1.5);
  EXPECT_DOUBLE_EQ(prefs.GetScaledWidth(), 600.0);
  // NaN compares false with every number, so a plain "less than 1" test would let it through.
  prefs.SetZoom(std::nan(""));
  EXPECT_DOUBLE_EQ(prefs.GetZoom(), 1.0);
  prefs.ResetZoom();
  EXPECT_DOUBLE_EQ(prefs.GetScaledHeight(), 200.0);
}

TEST_F(Preferences, MarginsOutsideTheFourIndexesAreNeitherReadNorWritten) {
  CPrefs prefs;
  EXPECT_EQ(prefs.GetPrintMargin(4), 0);
  EXPECT_EQ(prefs.GetPrintMargin(-1), 0);
  prefs.SetPrintMargin(-1, 99);
  prefs.SetPrintMargin(4, 99);
  // 99 is none of the default margins, so finding it would mean a write had spilled into a valid
  // index.
  for (int i = 0; i < 4; ++i)
    EXPECT_NE(prefs.GetPrintMargin(i), 99);
}

// The times the store's file was replaced while the watch was on (the store writes a hidden
// file and renames it over the old one).
class StoreWrites {
public:
  // Non-blocking, so that count() ends once the queue is drained instead of waiting for another
  // event.
  StoreWrites() : m_watch(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    const std::string folder = zov::registry_folder();
    // A watch can only be added to a folder that exists.
    std::filesystem::create_directories(folder);
    // IN_MOVED_TO reports a rename under its target name, so writing the hidden file does not
    // count in itself.
    m_added = m_watch.get() >= 0 && ::inotify_add_watch(m_watch.get(), folder.c_str(), IN_MOVED_TO) >= 0;
  }
  bool watching() const { return m_added; }
  // Drains the pending events and adds them to a running total, so a second call includes the
  // first call's count.
  int count() {
    const std::string file = std::filesystem::path(zov::registry_file(HKEY_LOCAL_MACHINE)).filename();
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t got; (got = ::read(m_watch.get(), buffer, sizeof buffer)) > 0;)
      for (ssize_t at = 0; at < got;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0 && file == event->name)
          ++m_count;
        // Events vary in length: a fixed header, then len bytes of name with its padding.
        at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      }
    return m_count;
  }

private:
  zov::FileDescriptor m_watch;
  bool m_added = false;
  int m_count = 0;
};

TEST_F(Preferences, OneSaveIsOneWriteOfTheStoreWithItsKeyOrWithout) {
  for (const bool key_exists : {true, false}) {
    if (!key_exists) {
      registry.Close();
      ASSERT_TRUE(registry.DeleteValueKey(HKEY_LOCAL_MACHINE, CPrefs::key));
    }
    // The watch begins after the key is deleted, so that change to the store is not counted.
    StoreWrites writes;
    ASSERT_TRUE(writes.watching());
    CPrefs prefs;
    prefs.SetChannelWidth(key_exists ? 640 : 320);
    prefs.SetFilterExtension("cfg");
    prefs.Save();
    EXPECT_EQ(writes.count(), 1) << key_exists;
    const CPrefs again;
    EXPECT_EQ(again.GetChannelWidth(), key_exists ? 640 : 320);
    EXPECT_EQ(again.GetFilterExtension(), "cfg");
  }
}

} // namespace
} // namespace viewer
