// The size of a plug-in window kept under its settings key: stored as the frame's outer size,
// given back only when both sides lie in 11..1000, the frame keeping its place.

#include "common/registry/registry.h"
#include "platform/gui/view.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "plugin/core/c_window_sizes.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_window_placement.h"
#include "plugin/views/tests/plugin_window_test.h"

#include <optional>
#include <string>

namespace plugin_test {
namespace {

// Gives each test one open statistics window at a known place and size, and a settings key that
// the tests fill themselves.
class WindowPlacement : public PluginWindowTestOn<zov::test_support::RegistryFolderTest> {
protected:
  void SetUp() override {
    PluginWindowTestOn::SetUp();
    plugin->open_item(0, plugin_ids::item::Statistics);
    ASSERT_EQ(open_windows().size(), 1u);
    frame = open_windows()[0];
    view = qobject_cast<zov::gui::View*>(frame->widget());
    // The starting point that the tests compare with; they expect 300 x 200 from both geometry()
    // and frameGeometry().
    frame->setGeometry(20, 30, 300, 200);
  }

  // Writes the registry directly instead of through save_frame_size, so that a test can store
  // sizes out of range or one side alone. A failed ASSERT here leaves only this helper, not the
  // calling test.
  void store(const char* name, int value) const {
    CRegistry registry;
    ASSERT_TRUE(registry.OpenOrCreate(HKEY_LOCAL_MACHINE, key.c_str()));
    ASSERT_TRUE(registry.Write(name, value));
  }

  const std::string key = window_key("VIEW_STAT_MESS");
  zov::gui::ChildFrame* frame = nullptr;
  zov::gui::View* view = nullptr;
};

// 1000 and 11 are the two ends of the accepted range, and both still count as inside.
TEST_F(WindowPlacement, AStoredSizeWithinRangeIsAppliedAndTheFrameKeepsItsPlace) {
  store("Width", 1000);
  store("Height", 11);
  EXPECT_EQ(restore_window_placement(view, key.c_str()), 1);
  EXPECT_EQ(frame->frameGeometry().size(), QSize(1000, 11));
  EXPECT_EQ(frame->pos(), QPoint(20, 30));
}

TEST_F(WindowPlacement, AnUnusableOrMissingSizeLeavesTheFrameAsItWas) {
  // Must come before the first store, which creates the key.
  EXPECT_EQ(restore_window_placement(view, key.c_str()), 0) << "no key";
  CRegistry registry;
  EXPECT_FALSE(registry.VerifyKey(HKEY_LOCAL_MACHINE, key.c_str())) << "restoring creates nothing";

  store("Width", 500);
  EXPECT_EQ(restore_window_placement(view, key.c_str()), 0) << "no Height";
  // Just one above the limit, with a Height that would do. The unchanged geometry below shows that
  // a good side is not applied without the other.
  store("Width", 1001);
  store("Height", 400);
  EXPECT_EQ(restore_window_placement(view, key.c_str()), 0) << "Width 1001";
  EXPECT_EQ(frame->geometry(), QRect(20, 30, 300, 200));

  // The stored pair is now a usable 500 x 400, so only the null arguments can be the reason for
  // the 0.
  store("Width", 500);
  EXPECT_EQ(restore_window_placement(nullptr, key.c_str()), 0);
  EXPECT_EQ(restore_window_placement(view, nullptr), 0);
  EXPECT_EQ(frame->geometry(), QRect(20, 30, 300, 200));
}

TEST_F(WindowPlacement, TheFramesOuterSizeIsStoredAndComesBack) {
  save_frame_size(view, key.c_str());
  const std::optional<c_window_size> stored = read_window_size(key);
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->width, 300);
  EXPECT_EQ(stored->height, 200);

  // Moves the frame away from the stored size, so that the restore has something to change.
  frame->resize(640, 480);
  EXPECT_EQ(restore_window_placement(view, key.c_str()), 1);
  EXPECT_EQ(frame->frameGeometry().size(), QSize(300, 200));

  save_frame_size(nullptr, key.c_str()); // nothing to store
  save_frame_size(view, nullptr);
  EXPECT_EQ(read_window_size(key)->width, 300);
}

} // namespace
} // namespace plugin_test
