// Page Setting and Grid Properties: the drawing's values shown, a change applied as the
// drawing's own (the page's caption and margins as one undo step), a wrong number refused.
#include "common/controls/num_edit.h"
#include "editor/dialogs/page_dialogs.h"

#include "editor/dialogs/tests/dialog_test_support.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace pentrix {
namespace {

// Runs the dialogs without a user: a test registers a script for a dialog id, and the script works
// the controls and gives the result. WithApplication is a base class, so the application exists
// before the members below are made.
struct PageDialogs : ::testing::Test, testing::WithApplication {
  PageDialogs() {
    testing::use_texts(testing::Language::english);
    // ModalScripts is static and so shared by the tests of the process. It is reset before each
    // test, and the destructor turns the refusing off again.
    zov::gui::ModalScripts::reset();
    zov::gui::ModalScripts::refuse_unscripted(true);
  }
  ~PageDialogs() override {
    // Fails a test in which a dialog was run that no script was registered for.
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
    zov::gui::ModalScripts::refuse_unscripted(false);
  }
  // Clicks the real button, so the test also covers its id and its connection to accept, both made
  // in ok_cancel_row. The cast holds because the scripts here are registered for zov::gui::Dialog
  // classes.
  static void press_ok(QDialog& dialog) {
    QTest::mouseClick(static_cast<zov::gui::Dialog&>(dialog).item_as<QPushButton>(zov::IdOk), Qt::LeftButton);
  }
  static void type_into(CNumEdit& field, const QString& text) {
    auto* edit = &field;
    // Selecting first makes the typed keys replace the old number: 30 typed over 35 gives 30 and
    // is not added to it.
    edit->selectAll();
    QTest::keyClicks(edit, text);
  }

  // Must stay above scoped_port, which is initialised with it; members are destroyed in reverse
  // order, so port also outlives it.
  zov::ScriptedUiPort port;
  zov::ScopedUiPort scoped_port{port};
};

TEST_F(PageDialogs, ACaptionAndMarginsChangedAreOneUndoStep) {
  draw::DrawModel model;
  model.set_caption("Feeder");
  model.set_margins({0, 40, 0, 35});
  // Clears the flag after the preparation, so that is_modified below can only report what the
  // dialog run did.
  model.set_modified_flag(false);
  zov::gui::ModalScripts::expect(CPageSettingDialog::dialog_id, [](QDialog& d) {
    auto& dialog = static_cast<CPageSettingDialog&>(d);
    auto* caption = dialog.item_as<QLineEdit>(CPageSettingDialog::IdcCaption);
    EXPECT_EQ(caption->text(), QStringLiteral("Feeder"));
    EXPECT_EQ(caption->accessibleName(), QStringLiteral("Caption:"));
    // Offset 1 from IdcMarginLeft is the top margin, set to 40 above; offset 3, used below, is the
    // bottom one.
    EXPECT_EQ(dialog.item_as<CNumEdit>(CPageSettingDialog::IdcMarginLeft + 1)->TypedNumber(), 40);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Page Setting"));
    caption->selectAll();
    QTest::keyClicks(caption, QStringLiteral("Bay Ö1")); // Windows-1252 in the drawing
    type_into(*dialog.item_as<CNumEdit>(CPageSettingDialog::IdcMarginLeft), QStringLiteral("4"));
    type_into(*dialog.item_as<CNumEdit>(CPageSettingDialog::IdcMarginLeft + 3), QStringLiteral("30"));
    press_ok(d);
    return zov::IdOk;
  });
  ASSERT_TRUE(run_page_setting_dialog(model));
  // D6 is the Ö of Windows-1252. The literal is split because a hex escape takes in every hex
  // digit that follows, and \xD61 would be one character too large for a byte.
  EXPECT_EQ(model.settings().caption, "Bay \xD6"
                                      "1");
  EXPECT_EQ(model.settings().margins, (draw::Margins{4, 40, 0, 30}));
  EXPECT_TRUE(model.is_modified());
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(model.settings().caption, "Feeder");
  EXPECT_EQ(model.settings().margins, (draw::Margins{0, 40, 0, 35}));
  // With nothing left to undo after one step, caption and margins were a single action, and the
  // setters used for the preparation added none.
  EXPECT_FALSE(model.can_undo());
}

// Two scripts for the two runs below: OK with nothing edited, and Cancel after the caption was
// edited. Both answers are false, but for different reasons: set_model_properties finds no change
// in one case, and the other run ends before that call.
TEST_F(PageDialogs, PageSettingLeftAsItWasOrCancelledChangesNothing) {
  draw::DrawModel model;
  model.set_caption("Feeder");
  zov::gui::ModalScripts::expect(CPageSettingDialog::dialog_id, [](QDialog& d) {
    press_ok(d);
    return zov::IdOk;
  });
  zov::gui::ModalScripts::expect(CPageSettingDialog::dialog_id, [](QDialog& d) {
    static_cast<zov::gui::Dialog&>(d).item_as<QLineEdit>(CPageSettingDialog::IdcCaption)->setText("Other");
    return zov::IdCancel;
  });
  EXPECT_FALSE(run_page_setting_dialog(model));
  EXPECT_FALSE(run_page_setting_dialog(model));
  EXPECT_EQ(model.settings().caption, "Feeder");
  EXPECT_FALSE(model.can_undo());
  EXPECT_FALSE(model.is_modified());
}

TEST_F(PageDialogs, GridOfTenWithSnapIsTheDrawings) {
  draw::DrawModel model;
  model.set_grid(5, 5);
  model.set_snap_to_grid(true);
  zov::gui::ModalScripts::expect(CGridDialog::dialog_id, [](QDialog& d) {
    auto& dialog = static_cast<CGridDialog&>(d);
    EXPECT_EQ(dialog.item_as<CNumEdit>(CGridDialog::IdcGridX)->TypedNumber(), 5);
    EXPECT_TRUE(dialog.item_as<QCheckBox>(CGridDialog::IdcSnap)->isChecked());
    EXPECT_EQ(dialog.item_as<QCheckBox>(CGridDialog::IdcSnap)->accessibleName(), QStringLiteral("Snap to grid"));
    type_into(*dialog.item_as<CNumEdit>(CGridDialog::IdcGridX), QStringLiteral("10"));
    type_into(*dialog.item_as<CNumEdit>(CGridDialog::IdcGridY), QStringLiteral("10"));
    press_ok(d);
    return zov::IdOk;
  });
  ASSERT_TRUE(run_grid_dialog(model));
  EXPECT_EQ(model.settings().grid_x, 10);
  EXPECT_EQ(model.settings().grid_y, 10);
  EXPECT_TRUE(model.settings().snap_to_grid);
  EXPECT_TRUE(model.is_modified());
  // With a spacing of 10 each coordinate goes to the nearest grid line: 14 to 10 and 26 to 30.
  EXPECT_EQ(model.snap({14, 26}), (draw::Point{10, 30}));

  model.set_modified_flag(false);
  zov::gui::ModalScripts::expect(CGridDialog::dialog_id, [](QDialog& d) {
    static_cast<zov::gui::Dialog&>(d).item_as<QCheckBox>(CGridDialog::IdcSnap)->setChecked(false);
    press_ok(d);
    return zov::IdOk;
  });
  // The spacing stays at 10 and just the snapping differs, which is enough to get past the
  // comparison in run_grid_dialog.
  ASSERT_TRUE(run_grid_dialog(model));
  EXPECT_FALSE(model.settings().snap_to_grid);
  // The same point as above now stays where it is, although the spacing is still 10.
  EXPECT_EQ(model.snap({14, 26}), (draw::Point{14, 26}));
}

// A spacing of 0 would leave no grid to snap to: the dialog says so and stays open.
TEST_F(PageDialogs, AGridSpacingOutsideItsRangeIsRefused) {
  draw::DrawModel model;
  zov::gui::ModalScripts::expect(CGridDialog::dialog_id, [this](QDialog& d) {
    auto& dialog = static_cast<CGridDialog&>(d);
    CNumEdit& x = *dialog.item_as<CNumEdit>(CGridDialog::IdcGridX);
    // The field takes the 0 because whole_number_spin opened its limits; the refusal comes from
    // validated_number when the dialog is accepted.
    x.setText(QStringLiteral("0"));
    dialog.accept();
    // One message, since on_ok returns at the horizontal field and does not go on to the vertical
    // one.
    EXPECT_EQ(port.box_texts().size(), 1u);
    return zov::IdCancel;
  });
  EXPECT_FALSE(run_grid_dialog(model));
  ASSERT_EQ(port.box_texts().size(), 1u);
  EXPECT_EQ(port.box_texts()[0], "Please enter an integer between 1 and 100.");
  // The model still has the spacing it was created with.
  EXPECT_EQ(model.settings().grid_x, 5);
}

} // namespace
} // namespace pentrix
