// The plug-in's image list of the program tree: every icon id of the table renders from the
// built-in artwork at 16 pixels, no two images look alike, and an index or id outside the
// list gives an empty icon.

#include "plugin/views/c_tree_images.h"
#include "plugin/views/tests/icon_pixels.h"
#include "platform/gui/tests/gui_test_app.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace plugin_test {
namespace {

using zov::gui::testing::test_app;

// Pixels at least half covered.
int drawn_pixels(const QImage& image) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      count += qAlpha(image.pixel(x, y)) >= 128;
  return count;
}

class TreeImages : public ::testing::Test {
protected:
  void SetUp() override { test_app(); }
};

TEST_F(TreeImages, EveryIconIdOfTheTableLoadsASixteenPixelPicture) {
  std::set<int> ids;
  for (const c_tree_image& image : c_tree_images::table()) {
    SCOPED_TRACE(image.file);
    EXPECT_TRUE(ids.insert(image.icon_id).second) << "icon id " << image.icon_id << " twice";
    const QIcon icon = c_tree_images::load_icon(image.icon_id);
    ASSERT_FALSE(icon.isNull());
    EXPECT_EQ(icon.availableSizes(), QList<QSize>{QSize(16, 16)});
    const QImage pixels = icon_pixels(icon);
    ASSERT_EQ(pixels.size(), QSize(16, 16));
    EXPECT_GE(drawn_pixels(pixels), 32); // a picture, not an empty or broken file
  }
}

TEST_F(TreeImages, NoTwoIndexesShowTheSamePixels) {
  const c_tree_images images;
  std::vector<QImage> shown;
  for (int index = 0; index < c_tree_images::Count; ++index)
    shown.push_back(icon_pixels(images.icon(index)));
  for (int a = 0; a < c_tree_images::Count; ++a) {
    ASSERT_FALSE(shown[a].isNull()) << "index " << a;
    for (int b = a + 1; b < c_tree_images::Count; ++b)
      EXPECT_NE(shown[a], shown[b]) << "indexes " << a << " and " << b;
  }
}

TEST_F(TreeImages, AnIndexOrIconIdOutsideTheListGivesAnEmptyIcon) {
  const c_tree_images images;
  for (int index : {-1, c_tree_images::Count, 1000, INT_MIN, INT_MAX})
    EXPECT_TRUE(images.icon(index).isNull()) << "index " << index;
  for (int icon_id : {0, -847, 846, 848, 999, INT_MAX})
    EXPECT_TRUE(c_tree_images::load_icon(icon_id).isNull()) << "icon id " << icon_id;
}

} // namespace
} // namespace plugin_test
