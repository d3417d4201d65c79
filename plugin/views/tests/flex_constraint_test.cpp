// Flex constraints on a form: a form moves its constrained controls when it is resized (the
// rule itself is tested with it in plugin/dialogs).

#include "plugin/views/c_form_view.h"
#include "plugin/views/view_keys.h"

#include "platform/gui/tests/gui_test_app.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace plugin_test {
namespace {

// A form of 300 x 200 with a list that stretches and a button that stays at the lower right.
class flexing_form final : public c_form_view {
public:
  flexing_form() : c_form_view(view_key::none), list(new QLabel(this)), button(new QLabel(this)) {
    resize(300, 200);
    list->setGeometry(10, 10, 280, 150);
    button->setGeometry(220, 170, 70, 20);
    add_flex_constraint(list, {flex_stretch, flex_stretch});
    add_flex_constraint(button, {flex_follow, flex_follow});
  }
  QLabel* list;
  QLabel* button;
};

TEST(FlexConstraint, AFormMovesItsConstrainedControlsWhenItIsResized) {
  zov::gui::testing::test_app();
  flexing_form form;
  form.show(); // a hidden widget hears of its new size only when it is shown
  form.resize(400, 260);
  EXPECT_EQ(form.list->geometry(), QRect(10, 10, 380, 210));
  EXPECT_EQ(form.button->geometry(), QRect(320, 230, 70, 20));
  form.resize(300, 200);
  EXPECT_EQ(form.list->geometry(), QRect(10, 10, 280, 150));
  EXPECT_EQ(form.button->geometry(), QRect(220, 170, 70, 20));
}

} // namespace
} // namespace plugin_test
