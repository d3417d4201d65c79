// The main program's pictures, made from the artwork files built into it: every picture the
// program asks for, at the size the code that cuts it up relies on, with something drawn in
// every image of a strip.

#include "main/app/halvane_ids.h"
#include "main/app/halvane_menus.h"
#include "main/app/halvane_pictures.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QSize>

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

namespace {

class Pictures : public ::testing::Test {
protected:
  void SetUp() override {
    zov::gui::testing::test_app();
    zov::gui::ResourceChain::add(&halvane_pictures::instance());
  }
  void TearDown() override { zov::gui::ResourceChain::remove(&halvane_pictures::instance()); }
};

int tool_bar_width(int id) {
  const auto buttons = halvane::tool_bar_buttons(id);
  return 16 * int(std::count_if(buttons.begin(), buttons.end(), [](unsigned command) { return command != 0; }));
}

// Whether the image at cell (x0 .. x0 + width) has a pixel that is not the background.
bool drawn(const QImage& image, int x0, int width, QRgb background) {
  for (int y = 0; y < image.height(); ++y)
    for (int x = x0; x < x0 + width; ++x)
      if (image.pixel(x, y) != background)
        return true;
  return false;
}

struct picture_case {
  const char* what;
  int id;
  QSize size;
  int cell_width; // the strip is cut into images this wide
  QRgb background; // transparent, or the mask colour its user cuts away
};

TEST_F(Pictures, EveryPictureTheProgramAsksForHasItsSizeAndEveryImageOfAStripIsDrawn) {
  using namespace halvane::res;
  const picture_case cases[] = {
      {"splash screen", Splash, {440, 260}, 440, 0},
      {"program tree images", TreeImages, {39, 13}, 13, qRgb(255, 255, 255)},
      {"animated icon", AnimatedIcon, {64, 16}, 16, qRgb(0, 0, 0)},
      {"window icon", MainFrame, {32, 32}, 32, 0},
      {"information icon", InfoIcon, {32, 32}, 32, 0},
      {"information banner", InfoPicture, {330, 44}, 330, 0},
      {"connection overview", Overview, {600, 440}, 600, 0},
      {"tool bar", ToolBar, {tool_bar_width(ToolBar), 16}, 16, 0},
      {"plain tool bar", ToolBarPlain, {tool_bar_width(ToolBarPlain), 16}, 16, 0},
  };
  for (const picture_case& c : cases) {
    SCOPED_TRACE(c.what);
    const QImage image = halvane_pictures::load(c.id).convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), c.size);
    for (int x = 0; x + c.cell_width <= image.width(); x += c.cell_width)
      EXPECT_TRUE(drawn(image, x, c.cell_width, c.background)) << "nothing drawn at x = " << x;
  }
}

TEST_F(Pictures, TheAnimatedIconsFramesAllDiffer) {
  const QImage strip = halvane_pictures::load(halvane::res::AnimatedIcon);
  ASSERT_EQ(strip.width(), 64);
  for (int a = 0; a < 4; ++a)
    for (int b = a + 1; b < 4; ++b)
      EXPECT_NE(strip.copy(16 * a, 0, 16, 16), strip.copy(16 * b, 0, 16, 16)) << "frames " << a << " and " << b;
}

TEST_F(Pictures, NamesThatAreNoPictureOfTheProgramFindNothing) {
  const halvane_pictures& pictures = halvane_pictures::instance();
  for (const char* name : {"0", "", "IDB_LED", "126x", "99999999999"})
    EXPECT_FALSE(pictures.find_bitmap(name).has_value()) << '"' << name << '"';
}

// A language library that carries its own connection picture is asked first; without one,
// the program's own is shown.
TEST_F(Pictures, TheConnectionOverviewIsTheLanguageLibrarysWhenItHasOne) {
  const std::optional<std::string> own = halvane_pictures::instance().find_bitmap(std::to_string(halvane::res::Overview));
  ASSERT_TRUE(own.has_value());
  EXPECT_EQ(QImage::fromData(reinterpret_cast<const uchar*>(own->data()), int(own->size())).size(), QSize(600, 440));

  zov::gui::StringTable language("Halvane_L_ENG");
  QImage small(8, 8, QImage::Format_ARGB32);
  small.fill(Qt::red);
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  small.save(&buffer, "PNG");
  language.add_bitmap(std::to_string(halvane::res::Overview), png.toStdString());
  {
    const zov::gui::ResourceScope language_in_use(&language);
    EXPECT_EQ(halvane_pictures::load(halvane::res::Overview).size(), QSize(8, 8));
  }
  EXPECT_EQ(halvane_pictures::load(halvane::res::Overview).size(), QSize(600, 440));
}

} // namespace
