// A resizable dialog: its Qt layout gives the template, the flex constraints move the controls
// from there, it never gets smaller than the template, and its size grip carries a name.

#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "plugin/dialogs/c_sizing_dialog.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSizeGrip>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace plugin_test {
namespace {

// Drives a small resizable dialog through real shows and resizes and compares control geometry
// with what was recorded at the first show. The fixture's show_template has to run first in a
// test, because it fills the template size and the control places that the later expectations are
// computed from. Each test then resizes by a known amount and checks the shift or growth that the
// control's constraint pair should give.
constexpr int ListId = 742;
constexpr int LabelId = 743;
constexpr int ButtonId = 1;
constexpr int CentredId = 745;

// A list that stretches, a button that follows the bottom right corner, a heading without a
// constraint and a closing line kept centred across and at the bottom. Its initialisation sets
// the heading's text after the constraints, as the derived dialogs do.
class list_dialog final : public c_sizing_dialog {
public:
  list_dialog() : c_sizing_dialog(680) {
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(add_control(LabelId, new QLabel));
    rows->addWidget(add_control(ListId, new QListWidget));
    rows->addWidget(add_control(CentredId, new QLabel(QStringLiteral("closing"))));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(add_control(ButtonId, new QPushButton(QStringLiteral("OK"))));
    rows->addLayout(buttons);
  }

  static constexpr char Heading[] = "A heading a good deal wider than the list would ask for on its own";

protected:
  void on_init_dialog() override {
    // The pair is read as horizontal, then vertical: the centred line takes half of the extra
    // width but follows the full extra height.
    add_flex_constraint(ListId, {flex_stretch, flex_stretch});
    add_flex_constraint(ButtonId, {flex_follow, flex_follow});
    add_flex_constraint(CentredId, {flex_centred, flex_follow});
    // A text set this late still has to count for the template, so the sizes must be measured
    // after this method has run.
    set_item_text(LabelId, Heading);
  }
};

class SizingDialog : public DialogTest {
protected:
  // The dialog shown, as its template, and where each control stands in it.
  void show_template() {
    dialog.show_modeless();
    // Geometry is read after the pending events have been handled, so the recorded places are
    // those of the shown dialog.
    zov::gui::testing::process_pending();
    template_size = dialog.size();
    for (int id : {ListId, LabelId, ButtonId, CentredId})
      template_places[id] = dialog.item(id)->geometry();
  }
  void resize_to(QSize size) {
    dialog.resize(size);
    zov::gui::testing::process_pending();
  }
  QRect place_of(int id) const { return dialog.item(id)->geometry(); }

  list_dialog dialog;
  QSize template_size;
  std::map<int, QRect> template_places;
};

TEST_F(SizingDialog, TheControlsFollowTheFrameByTheirConstraintsFromTheLayoutsPlaces) {
  show_template();
  ASSERT_TRUE(template_size.isValid());
  // A layout still installed would place the controls again at each resize and override the
  // constraints.
  EXPECT_EQ(dialog.layout(), nullptr) << "the constraints place the controls, not the layout";

  resize_to(template_size + QSize(120, 80));
  // Stretching moves just the right and bottom edges, while translated keeps the size. With 120 by
  // 80 extra, the list grows by both amounts, the button shifts by both, and the centred line
  // shifts by 120 / 2 = 60 across.
  EXPECT_EQ(place_of(ListId), template_places[ListId].adjusted(0, 0, 120, 80));
  EXPECT_EQ(place_of(ButtonId), template_places[ButtonId].translated(120, 80));
  EXPECT_EQ(place_of(CentredId), template_places[CentredId].translated(60, 80));
  EXPECT_EQ(place_of(LabelId), template_places[LabelId]) << "no constraint: it keeps its place";

  // Going back shows that places do not drift after an earlier resize.
  resize_to(template_size);
  for (int id : {ListId, LabelId, ButtonId, CentredId})
    EXPECT_EQ(place_of(id), template_places[id]) << "back at the template, control " << id;
  dialog.destroy_window();
}

TEST_F(SizingDialog, SizesFreelyInBothDirectionsButNeverBelowTheTemplate) {
  show_template();
  EXPECT_EQ(dialog.minimumSize(), template_size);
  // QWIDGETSIZE_MAX is Qt's own default maximum, so no upper limit was set.
  EXPECT_EQ(dialog.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));

  resize_to(template_size + QSize(300, 0));
  EXPECT_EQ(dialog.size(), template_size + QSize(300, 0));
  resize_to(template_size + QSize(0, 200));
  EXPECT_EQ(dialog.size(), template_size + QSize(0, 200));
  // Qt clamps a resize to the minimum size, so asking for 50 less each way ends at the template.
  resize_to(template_size - QSize(50, 50));
  EXPECT_EQ(dialog.size(), template_size);
  EXPECT_EQ(place_of(ListId), template_places[ListId]);
  dialog.destroy_window();
}

TEST_F(SizingDialog, TheSizeGripSitsInTheCornerAndCarriesItsName) {
  show_template();
  resize_to(template_size + QSize(40, 40));
  QSizeGrip* grip = dialog.size_grip();
  ASSERT_NE(grip, nullptr);
  EXPECT_TRUE(grip->isVisible());
  EXPECT_EQ(grip->geometry().bottomRight(), dialog.rect().bottomRight());
  const std::string name = zov::load_string(plugin_ids::text::SizeGrip);
  // Checked separately, since two empty names would also compare equal below.
  EXPECT_FALSE(name.empty());
  EXPECT_EQ(grip->accessibleName(), zov::gui::to_qstring(name));
  dialog.destroy_window();
}

TEST_F(SizingDialog, TheTemplateIsTakenAtTheFirstShowWithTheTextsTheInitialisationSet) {
  show_template();
  QWidget* heading = dialog.item(LabelId);
  EXPECT_EQ(dialog.item_text(LabelId), list_dialog::Heading);
  EXPECT_GE(heading->width(), heading->sizeHint().width()) << "the heading shows whole";

  // The window is destroyed while larger than its template. Shown again, it keeps the extra 60 by
  // 30, yet its minimum must stay the first template and not become the enlarged size.
  resize_to(template_size + QSize(60, 30));
  dialog.destroy_window();
  dialog.show_modeless();
  zov::gui::testing::process_pending();
  EXPECT_EQ(dialog.minimumSize(), template_size) << "a second show keeps the first template";
  EXPECT_EQ(place_of(ListId), template_places[ListId].adjusted(0, 0, 60, 30));
  dialog.destroy_window();
}

} // namespace
} // namespace plugin_test
