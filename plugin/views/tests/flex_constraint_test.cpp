// Flex constraints: where a control of a form goes when the form changes its size, as a pure
// function of the control's start geometry and the form's change, and a form that moves its
// constrained controls when it is resized.

#include "plugin/views/c_form_view.h"
#include "plugin/views/flex_constraint.h"
#include "plugin/views/view_keys.h"

#include "platform/gui/tests/gui_test_app.h"

#include <gtest/gtest.h>

#include <QLabel>

namespace plugin_test {
namespace {

using zov::gui::Rect;
using zov::gui::Size;

TEST(FlexConstraint, EachEdgeMovesByItsFractionOfTheFormsChange) {
  const Rect start{10, 20, 110, 50}; // 100 x 30
  struct flex_case {
    const char* what;
    flex_constraint constraint;
    Size change;
    Rect expected;
  };
  const flex_case cases[] = {
      {"fixed", {flex_fixed, flex_fixed}, {40, 60}, {10, 20, 110, 50}},
      {"stretches", {flex_stretch, flex_stretch}, {40, 60}, {10, 20, 150, 110}},
      {"follows the far edges", {flex_follow, flex_follow}, {40, 60}, {50, 80, 150, 110}},
      {"stays centred", {flex_centred, flex_centred}, {40, 60}, {30, 50, 130, 80}},
      {"directions apart", {flex_stretch, flex_follow}, {40, 60}, {10, 80, 150, 110}},
      {"half a pixel rounds away from zero", {flex_centred, flex_fixed}, {5, 0}, {13, 20, 113, 50}},
      {"quarter of the growth", {{0.25, 0.75}, flex_fixed}, {100, 0}, {35, 20, 185, 50}},
      {"no change", {flex_stretch, flex_stretch}, {0, 0}, {10, 20, 110, 50}},
      {"a smaller form shrinks a stretching control", {flex_stretch, flex_fixed}, {-40, 0}, {10, 20, 70, 50}},
      {"never below width 0", {flex_stretch, flex_stretch}, {-300, -300}, {10, 20, 10, 20}},
      {"a smaller form moves a following control back", {flex_follow, flex_fixed}, {-8, 0}, {2, 20, 102, 50}},
  };
  for (const flex_case& c : cases) {
    SCOPED_TRACE(c.what);
    const Rect got = flex_geometry(start, c.constraint, c.change);
    EXPECT_EQ(got, c.expected) << got.left << "," << got.top << "," << got.right << "," << got.bottom;
  }
}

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
