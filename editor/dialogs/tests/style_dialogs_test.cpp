// The Fill, line-width and Port dialogs, the brush-type picker, and their results applied to
// the drawing as one undoable step each.
#include "common/controls/num_edit.h"
#include "common/controls/num_spin_ctrl.h"
#include "editor/dialogs/c_brush_type_picker.h"
#include "editor/dialogs/c_style_dialogs.h"
#include "editor/dialogs/style_commands.h"

#include "editor/dialogs/tests/dialog_test_support.h"
#include "editor/draw/shapes.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace pentrix {
namespace {

using draw::PropertyId;
using draw::PropertyValue;

// Drives the fill, width and port dialogs with synthesised mouse and key events and checks what
// reaches a CExtDataModel. Modal runs are scripted: a test queues a lambda for a dialog id with
// ModalScripts::expect, then calls run_fill_dialog, run_line_width_dialog or run_port_dialog, and
// the lambda acts on the open dialog inside that call. Message box texts land in the scripted
// port, where the test reads them. The model tests clear the undo history after inserting their
// shapes, so one successful undo followed by can_undo() being false shows a single step. Other
// tests show a dialog modeless or use the controls alone.
struct StyleDialogs : ::testing::Test, testing::WithApplication {
  StyleDialogs() {
    testing::use_texts(testing::Language::english);
    zov::gui::ModalScripts::reset();
    zov::gui::ModalScripts::refuse_unscripted(true);
  }
  ~StyleDialogs() override {
    // The script state is static and outlives the fixture, so the record of unexpected dialogs is
    // checked here and the refusal switched off again for later tests.
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty());
    zov::gui::ModalScripts::refuse_unscripted(false);
  }

  static void press_ok(QDialog& dialog) {
    // A real click on the button, not accept(), so the dialog's own validation runs and may keep
    // it open. The cast is unchecked: the dialog must be a zov::gui::Dialog.
    QTest::mouseClick(static_cast<zov::gui::Dialog&>(dialog).item_as<QPushButton>(zov::IdOk), Qt::LeftButton);
  }
  // Drags over the picker's cells with the button held: press on the first, move through the
  // others, release on the last.
  static void drag_over(CBrushTypeWnd& picker, const std::vector<int>& cells) {
    auto centre = [&](int cell) { return picker.control().cells()[static_cast<std::size_t>(cell)].center(); };
    QTest::mousePress(&picker, Qt::LeftButton, {}, centre(cells.front()));
    // The first cell gets a move as well as the press, so {1, 0, 1} sends five events: press on 1,
    // moves to 1, 0 and 1, release on 1.
    for (int cell : cells) {
      // A move has no causing button, so the held one is given in the buttons argument; without it
      // the event would be a hover and not a drag.
      QMouseEvent move(QEvent::MouseMove, QPointF(centre(cell)), picker.mapToGlobal(QPointF(centre(cell))),
                       Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
      QApplication::sendEvent(&picker, &move);
    }
    QTest::mouseRelease(&picker, Qt::LeftButton, {}, centre(cells.back()));
  }

  zov::ScriptedUiPort port;
  // Must stay declared after port: members are built in order and destroyed in reverse, so the
  // scope ends while the port it refers to still exists.
  zov::ScopedUiPort scoped_port{port};
};

TEST_F(StyleDialogs, NoFillOnARectangleIsOneUndoStep) {
  CExtDataModel model;
  auto rect = std::make_unique<draw::RectShape>(draw::Rect{10, 50, 40, 80});
  rect->props().fill_colour = 0x00FF00;
  rect->props().pattern_colour = 0x0000FF;
  ASSERT_EQ(rect->props().brush_type, 1);
  const draw::ShapeId id = model.insert(std::move(rect));
  // The history and the modified flag are both reset after the insert, so what is found in them
  // later comes from the dialog alone.
  model.clear_undo_history();
  model.set_modified_flag(false);

  zov::gui::ModalScripts::expect(CFillDialog::dialog_id, [](QDialog& dialog) {
    auto& fill = static_cast<CFillDialog&>(dialog);
    // Brush type 1 has no cell of its own: none is shown selected.
    EXPECT_FALSE(fill.picker()->control().current_cell().has_value());
    EXPECT_EQ(fill.sample()->brush_type(), 1);
    drag_over(*fill.picker(), {0});
    // The choice shows in the dialog's field and in its sample while the dialog is still open,
    // before OK.
    EXPECT_EQ(fill.brush_type, 0);
    EXPECT_EQ(fill.sample()->brush_type(), 0);
    press_ok(dialog);
    return zov::IdOk;
  });
  ASSERT_TRUE(run_fill_dialog(model, id));
  const draw::Shape& shape = *model.find(id);
  EXPECT_EQ(shape.props().brush_type, 0);
  // Choosing no fill changes only the brush type; both colours stay, so filling the shape again
  // can bring them back.
  EXPECT_EQ(shape.props().fill_colour, 0x00FF00u);
  EXPECT_EQ(shape.props().pattern_colour, 0x0000FFu);
  EXPECT_TRUE(model.is_modified());
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(model.find(id)->props().brush_type, 1);
  EXPECT_FALSE(model.can_undo());
}

TEST_F(StyleDialogs, FillLeftAsItWasOrCancelledChangesNothing) {
  CExtDataModel model;
  const draw::ShapeId id = model.insert(std::make_unique<draw::EllipseShape>(draw::Rect{10, 50, 40, 80}));
  model.clear_undo_history();
  // Two scripts wait for the same dialog id and are used in order: the first run picks cell 1 but
  // cancels, the second ends with OK and nothing touched. Both runs return false and leave no undo
  // step.
  zov::gui::ModalScripts::expect(CFillDialog::dialog_id, [](QDialog& dialog) {
    drag_over(*static_cast<CFillDialog&>(dialog).picker(), {1});
    return zov::IdCancel;
  });
  zov::gui::ModalScripts::expect(CFillDialog::dialog_id, [](QDialog&) { return zov::IdOk; });
  EXPECT_FALSE(run_fill_dialog(model, id));
  EXPECT_FALSE(run_fill_dialog(model, id));
  EXPECT_EQ(model.find(id)->props().brush_type, 1);
  EXPECT_FALSE(model.can_undo());
}

TEST_F(StyleDialogs, PickerFollowsTheDragAndTheArrowKeysWithinItsTwoCells) {
  CFillDialog fill;
  fill.brush_type = 1;
  fill.show_modeless();
  std::vector<int> chosen;
  QObject::connect(fill.picker(), &CBrushTypeWnd::type_chosen, [&](int type) { chosen.push_back(type); });
  drag_over(*fill.picker(), {1, 0, 1});
  // Cell 1 stands for type 2 and cell 0 for type 0. Of the five events the press and the first
  // move, on the same cell, give one report together; then come 0, 2, and a last 2 from the
  // release.
  EXPECT_EQ(chosen, (std::vector<int>{2, 0, 2, 2}));
  EXPECT_EQ(fill.sample()->brush_type(), 2);

  struct Step {
    Qt::Key key;
    int type;
  };
  fill.picker()->select_type(1); // no cell: the keys start from cell 0
  // Right from cell 1 returns to cell 0, while Left on cell 0 stays there. Up and Down on cell 0
  // also leave it current, so the last three keys all expect type 0.
  for (const Step step : {Step{Qt::Key_Right, 2}, Step{Qt::Key_Right, 0}, Step{Qt::Key_Left, 0},
                          Step{Qt::Key_Right, 2}, Step{Qt::Key_Left, 0}, Step{Qt::Key_Up, 0}, Step{Qt::Key_Down, 0}}) {
    QTest::keyClick(fill.picker(), step.key);
    EXPECT_EQ(fill.brush_type, step.type) << step.key;
  }
  const auto parts = fill.picker()->accessible_parts();
  ASSERT_EQ(parts.size(), 2u);
  EXPECT_EQ(parts[0].name, "No fill");
  EXPECT_EQ(parts[1].name, "Filled");
  EXPECT_EQ(parts[0].value, "No fill"); // the current one
  // The title a window manager shows is the list's own name, from the language table.
  EXPECT_EQ(fill.picker()->windowTitle(), fill.picker()->accessibleName());
  EXPECT_NE(fill.picker()->windowTitle(), "BrushTypeWnd");
  // The picker answers to the area's control id, so code looking the item up by id gets the picker
  // itself.
  EXPECT_EQ(fill.item(CFillDialog::IdcPickerArea), fill.picker());
}

TEST(BrushTypeControl, LayoutGivesTheCellsTheFirstTwoThirds) {
  struct Case {
    bool popup, custom;
    QRect cell0, cell1, custom_rect;
  };
  // A frame of 124 x 64: inset by 4, the cell area is 116 x 56, its thirds 38 wide.
  for (const Case& c : {Case{false, false, {4, 4, 38, 56}, {42, 4, 38, 56}, {}},
                        Case{true, false, {4, 14, 38, 46}, {42, 14, 38, 46}, {}},
                        Case{false, true, {4, 4, 38, 36}, {42, 4, 38, 36}, {4, 42, 116, 18}}}) {
    // The third 38 pixels stay free of cells. A popup moves the cells' top down by 10 and shortens
    // them from 56 to 46. The custom button takes 18 pixels at the bottom plus a gap of 2, which
    // leaves the cells 56 - 20 = 36.
    CExBrushTypeControl control;
    // Set before create(), which lays out the cells; a control that already exists needs lay_out()
    // after this call, as the popup test does.
    control.show_custom(c.custom);
    control.create(0, QRect(0, 0, 124, 64), c.popup);
    EXPECT_EQ(control.cells()[0], c.cell0) << c.popup << c.custom;
    EXPECT_EQ(control.cells()[1], c.cell1) << c.popup << c.custom;
    EXPECT_EQ(control.custom_rect(), c.custom_rect) << c.popup << c.custom;
  }
}

TEST(BrushTypePopup, EnterChoosesEscapeCancelsAndTheCustomButtonReports) {
  testing::WithApplication application;
  testing::use_texts(testing::Language::english);
  QWidget owner;
  std::vector<std::pair<int, int>> messages; // (message, type)
  auto make_popup = [&] {
    // Starts on type 2, cell 1, as a child of owner. Each key or click that ends a popup hides it,
    // so every round makes a new one.
    auto* popup = new CBrushTypeWnd(QRect(0, 0, 124, 90), &owner, 1012, 2, true);
    popup->control().show_custom(true);
    popup->control().lay_out(popup->rect());
    // The three signals are written into one list, so the test checks their order across signals
    // as well as their types.
    QObject::connect(popup, &CBrushTypeWnd::type_chosen, [&](int t) { messages.emplace_back(picker_message::chosen, t); });
    QObject::connect(popup, &CBrushTypeWnd::choice_cancelled,
                     [&](int t) { messages.emplace_back(picker_message::cancelled, t); });
    QObject::connect(popup, &CBrushTypeWnd::custom_pressed, [&](int t) { messages.emplace_back(picker_message::custom, t); });
    popup->show();
    return popup;
  };
  CBrushTypeWnd* popup = make_popup();
  QTest::keyClick(popup, Qt::Key_Left); // moving posts the type at once
  // Return reports type 0 a second time, after the move to cell 0 has already done so; hence two
  // chosen messages from the first popup.
  QTest::keyClick(popup, Qt::Key_Return);
  EXPECT_FALSE(popup->isVisible());
  popup = make_popup();
  // Nothing was moved in this popup, so the cancel message carries the starting type 2; the custom
  // button below reports 2 in the same way, without a chosen message.
  QTest::keyClick(popup, Qt::Key_Escape);
  EXPECT_FALSE(popup->isVisible());
  popup = make_popup();
  QTest::mouseClick(popup, Qt::LeftButton, {}, popup->control().custom_rect().center());
  EXPECT_FALSE(popup->isVisible());
  EXPECT_EQ(messages, (std::vector<std::pair<int, int>>{{picker_message::chosen, 0},
                                                         {picker_message::chosen, 0},
                                                         {picker_message::cancelled, 2},
                                                         {picker_message::custom, 2}}));
  EXPECT_EQ(popup->accessible_parts().back().name, "Custom...");
}

// The arrows beside a field of whole numbers (its row's).
const CNumSpinCtrl& arrows_beside(const CNumEdit& field) {
  // Searches below the field's parent and takes the first arrows found, so each field needs a
  // parent of its own; the buddy check shows that the pair really belongs together.
  const auto* arrows = field.parentWidget()->findChild<CNumSpinCtrl*>();
  EXPECT_NE(arrows, nullptr);
  EXPECT_EQ(arrows->GetBuddy(), &field);
  return *arrows;
}

TEST_F(StyleDialogs, LineWidthIsValidatedAndTakenAsOneStep) {
  CExtDataModel model;
  const draw::ShapeId line = model.insert(std::make_unique<draw::LineShape>());
  model.clear_undo_history();
  zov::gui::ModalScripts::expect(CLineWidthDialog::dialog_id, [](QDialog& dialog) {
    auto& widths = static_cast<CLineWidthDialog&>(dialog);
    EXPECT_EQ(widths.width_field()->TypedNumber(), 1);
    // Starting at -1, outside the expected range, shows that GetArrowRange fills in both values.
    float minimum = -1, maximum = -1;
    arrows_beside(*widths.width_field()).GetArrowRange(minimum, maximum);
    EXPECT_EQ(minimum, 1);
    EXPECT_EQ(maximum, 10);
    widths.width_field()->clear();
    press_ok(dialog); // an empty field is refused, the dialog stays
    EXPECT_TRUE(dialog.isVisible());
    widths.width_field()->SetNumber(4);
    press_ok(dialog);
    return zov::IdCancel; // not used: OK ended it
  });
  ASSERT_TRUE(run_line_width_dialog(model, line));
  // Exactly one text: the empty field raised it, and the second OK, with 4, raised none.
  EXPECT_EQ(port.box_texts(), std::vector<std::string>{"Please enter an integer between 1 and 10."});
  EXPECT_EQ(model.find(line)->props().line_width, 4);
  ASSERT_TRUE(model.undo());
  EXPECT_EQ(model.find(line)->props().line_width, 1);
  EXPECT_FALSE(model.can_undo());
}

TEST_F(StyleDialogs, PortDialogValidatesSizesAndRemembersDefaults) {
  struct Case {
    const char* what;
    int width, height;
    bool tick;
    bool stays_open;
    bool changed;
    PortDefaults defaults_after;
  };
  const PortDefaults untouched{8, 8, 1, false};
  // Sizes 3 and 201 are refused with one message, and 4 is accepted. A refused OK stores no
  // defaults even when the box is ticked, while an accepted one stores them even when the port
  // itself did not change.
  for (const Case& c : {Case{"width 3", 3, 8, true, true, false, untouched},
                        Case{"height 201", 12, 201, false, true, false, untouched},
                        Case{"unchanged", 12, 8, false, false, false, untouched},
                        Case{"unchanged, ticked", 12, 8, true, false, false, PortDefaults{8, 12, 1, true}},
                        Case{"wider", 20, 8, false, false, true, untouched},
                        Case{"lowest sizes", 4, 4, true, false, true, PortDefaults{4, 4, 1, true}}}) {
    // Emptied for each case, so the count of messages below belongs to this case alone.
    port.clear();
    PortDefaults defaults;
    CPortDialog dialog(defaults);
    // The order is type, height, width: the case that enters width 12 and height 8 counts as
    // unchanged.
    dialog.set_values(1, 8, 12);
    dialog.show_modeless();
    // The type buttons have consecutive ids from IdcRectangle, so type 1 is the button at + 1.
    EXPECT_TRUE(dialog.item_as<QAbstractButton>(CPortDialog::IdcRectangle + 1)->isChecked()) << c.what;
    auto* width = dialog.item_as<CNumEdit>(CPortDialog::IdcWidth);
    auto* height = dialog.item_as<CNumEdit>(CPortDialog::IdcHeight);
    float minimum = -1, maximum = -1;
    arrows_beside(*width).GetArrowRange(minimum, maximum);
    EXPECT_EQ(maximum, 200);
    // The arrows reach down to 0 although OK refuses 3, so the lower limit is enforced by OK and
    // not by the arrows.
    EXPECT_EQ(minimum, 0);
    // One size goes in as a number and the other as text, so both ways of filling a field are read
    // by OK.
    width->SetNumber(float(c.width));
    height->setText(QString::number(c.height));
    dialog.check_item(CPortDialog::IdcDefaultForNew, c.tick);
    press_ok(dialog);
    EXPECT_EQ(dialog.isVisible(), c.stays_open) << c.what;
    EXPECT_EQ(port.box_texts().size(), c.stays_open ? 1u : 0u) << c.what;
    if (!c.stays_open) {
      EXPECT_EQ(dialog.changed(), c.changed) << c.what;
    }
    EXPECT_EQ(defaults.set, c.defaults_after.set) << c.what;
    EXPECT_EQ(defaults.width, c.defaults_after.width) << c.what;
    EXPECT_EQ(defaults.height, c.defaults_after.height) << c.what;
    EXPECT_EQ(defaults.type, c.defaults_after.type) << c.what;
  }
}

TEST_F(StyleDialogs, APortChangeReachesEverySelectedPortInOneStep) {
  CExtDataModel model;
  const draw::ShapeId first = model.insert(std::make_unique<draw::PortShape>(draw::Point{20, 60}, 8, 8, 1));
  const draw::ShapeId second = model.insert(std::make_unique<draw::PortShape>(draw::Point{60, 60}, 10, 6, 0));
  model.clear_undo_history();
  PortDefaults defaults;
  zov::gui::ModalScripts::expect(CPortDialog::dialog_id, [](QDialog& dialog) {
    auto& ports = static_cast<CPortDialog&>(dialog);
    EXPECT_EQ(ports.port_width(), 8); // the first port's values
    QTest::mouseClick(ports.item_as<QAbstractButton>(CPortDialog::IdcRectangle + 2), Qt::LeftButton);
    EXPECT_EQ(ports.port_type(), 2); // at once
    ports.item_as<CNumEdit>(CPortDialog::IdcHeight)->SetNumber(16);
    press_ok(dialog);
    return zov::IdCancel;
  });
  ASSERT_TRUE(run_port_dialog(model, {first, second}, defaults));
  for (draw::ShapeId id : {first, second}) {
    // Both ports take all three values, edited or not: the second port's width goes from 10 to 8
    // because the dialog showed the first port's width.
    EXPECT_EQ(model.find(id)->property(PropertyId::port_type), PropertyValue(2));
    EXPECT_EQ(model.find(id)->property(PropertyId::port_width), PropertyValue(8));
    EXPECT_EQ(model.find(id)->property(PropertyId::port_height), PropertyValue(16));
  }
  EXPECT_FALSE(defaults.set);
  // A single undo gives the second port back its own 10, 6 and 0, not the first port's values.
  ASSERT_TRUE(model.undo());
  EXPECT_FALSE(model.can_undo());
  EXPECT_EQ(model.find(second)->property(PropertyId::port_width), PropertyValue(10));
  EXPECT_EQ(model.find(second)->property(PropertyId::port_height), PropertyValue(6));
  EXPECT_EQ(model.find(second)->property(PropertyId::port_type), PropertyValue(0));
}

} // namespace
} // namespace pentrix
