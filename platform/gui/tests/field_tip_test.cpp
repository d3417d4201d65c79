// The tip at a field: below it, or above it where the screen ends; its text its accessible
// name; gone when taken away or when the field hides.

#include "platform/gui/field_tip.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAccessible>
#include <QLineEdit>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

class FieldTipTest : public ::testing::Test {
protected:
  // A shown field whose top left corner stands at top on the screen.
  void show_field_at(int top) {
    field.setGeometry(40, top, 120, 24);
    ASSERT_TRUE(zov::gui::testing::show_active(field));
  }

  zov::gui::Application& app = zov::gui::testing::test_app(); // before the field
  QLineEdit field;
};

TEST_F(FieldTipTest, ShowsBelowTheFieldReadByItsWholeText) {
  show_field_at(100);
  FieldTip tip(field);
  EXPECT_EQ(FieldTip::shown_at(field), nullptr);
  tip.show_text("\"x\" not taken.\nCorrect first.");
  ASSERT_EQ(FieldTip::shown_at(field), &tip);
  EXPECT_GE(tip.geometry().top(), field.mapToGlobal(QPoint(0, field.height())).y());
  EXPECT_EQ(QAccessible::queryAccessibleInterface(&tip)->text(QAccessible::Name), "\"x\" not taken.\nCorrect first.");
  EXPECT_TRUE(field.hasFocus());
  tip.take_away();
  EXPECT_EQ(FieldTip::shown_at(field), nullptr);
}

TEST_F(FieldTipTest, ShowsAboveAFieldAtTheScreensBottomEdge) {
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  show_field_at(screen.bottom() - 30);
  FieldTip tip(field);
  tip.show_text("tip");
  EXPECT_LE(tip.geometry().bottom(), field.mapToGlobal(QPoint(0, 0)).y());
  EXPECT_TRUE(screen.contains(tip.geometry()));
}

TEST_F(FieldTipTest, GoesWhenTheFieldHides) {
  show_field_at(100);
  FieldTip tip(field);
  tip.show_text("tip");
  field.hide();
  EXPECT_FALSE(tip.isVisible());
}

} // namespace
