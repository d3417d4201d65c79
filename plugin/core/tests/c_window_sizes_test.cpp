// The stored window sizes: read only when both sides exist and lie in 11..1000, never creating
// the key; written with the key made when it is missing.

#include "common/registry/registry.h"
#include "plugin/core/c_window_sizes.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using WindowSizes = zov::test_support::RegistryFolderTest;

const std::string Key = window_key("VIEW_EVENTREC");

// Makes the key if needed, so a test can store one side alone. A failed ASSERT leaves only this
// function; the calling test runs on.
void store(const char* name, int value) {
  CRegistry registry;
  ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, Key.c_str()));
  ASSERT_TRUE(registry.Write(name, value));
}

// Only looks for the key. OpenOrCreate would make the very key whose absence is tested.
bool key_exists() {
  CRegistry registry;
  return registry.VerifyKey(HKEY_LOCAL_MACHINE, Key.c_str()) != 0;
}

TEST_F(WindowSizes, TheKeyIsTheWindowsNameBelowThePluginsPreferences) {
  EXPECT_EQ(Key, "Software\\ZOV\\Halvane\\Prefs\\KUV1_T\\VIEW_EVENTREC");
}

TEST_F(WindowSizes, AStoredSizeCountsOnlyWithBothSidesIn11To1000) {
  struct Case {
    int width;
    int height;
    bool used;
  };
  // Both limits are included: 11 and 1000 count, 10 and 1001 do not. Each bad side is paired with
  // a good one, so that neither check can hide behind the other.
  for (const Case& c : {Case{1000, 11, true}, Case{11, 1000, true}, Case{400, 300, true}, Case{1001, 300, false},
                        Case{400, 1001, false}, Case{10, 300, false}, Case{400, 10, false}, Case{0, 0, false},
                        Case{-1, 300, false}}) {
    store("Width", c.width);
    store("Height", c.height);
    const std::optional<c_window_size> size = read_window_size(Key);
    // Has to stop the test on a mismatch, because the lines below read through the optional.
    ASSERT_EQ(size.has_value(), c.used) << c.width << " x " << c.height;
    if (c.used) {
      EXPECT_EQ(size->width, c.width);
      EXPECT_EQ(size->height, c.height);
    }
  }
}

TEST_F(WindowSizes, AMissingSideOrKeyGivesNoneAndReadingCreatesNothing) {
  EXPECT_FALSE(read_window_size(Key));
  // Asked before store runs, which makes the key itself.
  EXPECT_FALSE(key_exists());

  store("Width", 500);
  EXPECT_FALSE(read_window_size(Key)) << "no Height";
}

TEST_F(WindowSizes, WritingMakesTheKeyAndTheSizeReadsBack) {
  // Makes sure that the write below, and nothing earlier, creates the key.
  ASSERT_FALSE(key_exists());
  EXPECT_EQ(write_window_size(Key, {640, 480}), 1);
  const std::optional<c_window_size> size = read_window_size(Key);
  ASSERT_TRUE(size);
  EXPECT_EQ(size->width, 640);
  EXPECT_EQ(size->height, 480);

  // The 1 tells only that the values were stored; the range is checked on reading, where 2000 is
  // over 1000.
  EXPECT_EQ(write_window_size(Key, {2000, 480}), 1) << "stored as given";
  EXPECT_FALSE(read_window_size(Key)) << "but not used";
}

} // namespace
