// The editor's menu look: its colour transform, the shadow's fading, and a pop-up drawn with
// the icon strip, items of the measured height and the shadow at its right and bottom, its
// texts and key texts unchanged.

#include "editor/app/menu_style.h"

#include "editor/view/pentrix_texts.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/screen_texts.h"
#include "platform/gui/texts.h"

#include <QAction>
#include <QMenu>

#include <gtest/gtest.h>

namespace pentrix {
namespace {

TEST(MenuColours, LightnessAndSaturationMoveByPercentOfWhatIsLeft) {
  struct Case {
    QColor colour;
    int lightness, saturation;
    QColor made;
  } const cases[] = {
      {QColor(128, 128, 128), 50, 0, QColor(191, 191, 191)},  // 128 + 127 / 2
      {QColor(128, 128, 128), -50, 0, QColor(64, 64, 64)},
      {QColor(128, 128, 128), 0, 0, QColor(128, 128, 128)},
      {QColor(0, 0, 255), 0, -100, QColor(128, 128, 128)},    // all colour gone, lightness kept
      {QColor(0, 0, 255), 100, 0, QColor(255, 255, 255)},
      {QColor(200, 100, 50), -100, 0, QColor(0, 0, 0)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(transform_colour(c.colour, c.lightness, c.saturation).rgb(), c.made.rgb())
        << c.colour.name().toStdString() << " " << c.lightness << " " << c.saturation;
}

// In a pop-up 100 x 50: the right band fades from 93 % outside to 78 % inside, the bottom band
// likewise, both rounded at their ends; the panel itself is not shaded.
TEST(MenuShadow, FadesOutwardsAndRoundsItsEnds) {
  struct Case {
    int x, y, percent;
  } const cases[] = {
      {99, 4, 100}, // the right band's rounded top
      {96, 4, 93},  {96, 10, 78}, {97, 10, 83}, {98, 10, 88}, {99, 10, 93}, {97, 6, 83},
      {4, 49, 100}, // the bottom band's rounded start
      {6, 49, 93},  {20, 46, 78}, {20, 49, 93},
      {50, 20, 100}, {95, 10, 100}, {20, 45, 100},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shadow_percent(c.x, c.y, 100, 50), c.percent) << c.x << "," << c.y;
}

class MenuLook : public ::testing::Test {
protected:
  MenuLook() {
    MenuStyle::shared().apply_to(&menu);
    menu.addAction(QStringLiteral("&Open...\tCtrl+O"));
    menu.addSeparator();
    disabled = menu.addAction(QStringLiteral("Save &As..."));
    disabled->setEnabled(false);
  }
  bool application = (zov::gui::testing::test_app(), true); // before the menu
  QMenu menu;
  QAction* disabled = nullptr;
};

TEST_F(MenuLook, APopUpShowsTheIconStripTheFrameAndTheShadow) {
  menu.ensurePolished();
  menu.adjustSize();
  const QFontMetrics metrics(menu.font());
  const QRect first = menu.actionGeometry(menu.actions().front());
  EXPECT_EQ(first.height(), std::max(metrics.height() + 2, 16) + 4);
  EXPECT_EQ(menu.actionGeometry(menu.actions().at(1)).height(), metrics.height() / 2 + 2);
  EXPECT_GE(first.width(), metrics.horizontalAdvance(QStringLiteral("Open...")) +
                               metrics.horizontalAdvance(QStringLiteral("Ctrl+O")) + MenuStyle::extra_width);

  const QImage picture = menu.grab().toImage();
  const QColor face = menu.palette().color(QPalette::Button);
  const int middle = first.center().y();
  EXPECT_EQ(picture.pixelColor(first.left() + 10, middle).rgb(), transform_colour(face, 20, 0).rgb()) << "icon strip";
  EXPECT_EQ(picture.pixelColor(first.right() - 4, first.top() + 2).rgb(), transform_colour(face, 75, 0).rgb())
      << "item background";
  EXPECT_EQ(picture.pixelColor(0, middle).rgb(), menu.palette().color(QPalette::Shadow).rgb()) << "frame";
  // The shadow darkens what lay below it (the face where nothing was grabbed) by 78 to 93 %.
  const QColor shade = picture.pixelColor(picture.width() - 2, picture.height() / 2);
  EXPECT_LT(shade.lightness(), transform_colour(face, 75, 0).lightness());
  EXPECT_EQ(menu.contentsMargins(), QMargins(0, 0, MenuStyle::shadow, MenuStyle::shadow));
  EXPECT_EQ(menu.actions().front()->text(), QStringLiteral("&Open...\tCtrl+O")) << "texts stay the menu's";
}

// The editor's German File menu as its table gives it: each key text stands clear of its
// item's text, drawn whole, as the menu draws itself.
TEST_F(MenuLook, EveryKeyTextStandsClearOfItsText) {
  use_texts(text_language::german);
  QMenu file;
  for (unsigned id = 64100; id <= 64111; ++id)
    file.addAction(zov::gui::text(id));
  ASSERT_EQ(file.actions().at(8)->text().section(QLatin1Char('\t'), 1), QStringLiteral("Strg+E"));
  MenuStyle::shared().apply_to(&file);
  EXPECT_EQ(zov::gui::testing::describe_faults("File", zov::gui::testing::menu_faults(file)), "");
  use_texts(text_language::english);
}

} // namespace
} // namespace pentrix
