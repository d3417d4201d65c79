// The editor with the device library: dropped switchgear symbols listed in the status view,
// a configuration saved from it into the symbol's label, an interlocking condition saved from
// the interlocking editor into the symbol and the panel picture, selection in both directions, the
// status view command, the read-only sheet and the panel view's editor half.

#include "editor/app/tests/device_library_fixture.h"
#include "editor/app/toolbox_symbols.h"

#include "devicelib/core/library_state.h"
#include "devicelib/ui/c_property_tree_combo_item.h"
#include "devicelib/ui/c_sg_read_only_page.h"
#include "devicelib/ui/c_single_line_info_prop_sheet.h"
#include "devicelib/ui/swg_status_view_dlg.h"
#include "common/controls/c_property_tree_ctrl.h"
#include "editor/draw/serializer.h"
#include "editor/draw/shapes.h"
#include "editor/model/sl_export.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/event_pump.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QTableWidget>
#include <QCoreApplication>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>

#include <gtest/gtest.h>

namespace pentrix {
namespace {

// Picks text in the drop-down list of the ON grid's first operand cell (control 1072).
void pick_first_on_operand(QDialog& editor, const QString& text) {
  auto* grid = qobject_cast<QTableWidget*>(zov::gui::find_control(&editor, 1072));
  ASSERT_NE(grid, nullptr);
  QTableWidgetItem* cell = grid->item(1, 1);
  grid->setCurrentItem(cell);
  grid->editItem(cell);
  auto* combo = grid->viewport()->findChild<QComboBox*>();
  ASSERT_NE(combo, nullptr);
  const int index = combo->findText(text);
  ASSERT_GE(index, 0) << text.toStdString();
  combo->setCurrentIndex(index);
  emit combo->activated(index);
  QCoreApplication::processEvents();
}

using library_fixture::DeviceLibrary;
using library_fixture::sl_block;

TEST_F(DeviceLibrary, DroppedSymbolsAreConfiguredAndInterlockedFromTheStatusView) {
  const draw::ShapeId breaker = drop(0);
  const draw::ShapeId disconnector = drop(1);
  ASSERT_TRUE(library.status_dialog());
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_EQ(frame.view().status_view_shown(), 1);
  ASSERT_EQ(dialog().status_list()->topLevelItemCount(), 2);
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(dialog().status_list()->cell(row, 2), "not finished");
    EXPECT_EQ(dialog().status_list()->cell(row, 3), "not finished");
  }

  dialog().configuration_button()->click();
  QCoreApplication::processEvents();
  choose(0, devicelib::property::number, "S1");
  choose(0, devicelib::property::movable, "no <fix mounted>");
  choose(0, devicelib::property::controllable, "yes <controllable>");
  choose(0, devicelib::property::identifier, "Q0  <tripable, SG No. S1>");
  choose(0, devicelib::property::power_output, "OM1");
  choose(1, devicelib::property::number, "S2");
  choose(1, devicelib::property::identifier, "Q1");
  dialog().interlocking_button()->click();
  QCoreApplication::processEvents();

  EXPECT_EQ(label_name(breaker), "SWG,ConfigStatus=1,#S1SFCQ0,3");
  EXPECT_EQ(label_name(disconnector), "SWG,ConfigStatus=1,#S2TFNQ1,0");
  EXPECT_EQ(GetInsertPointName(*model().find(breaker)).substr(0, 12), "1SFCQ0,3$ON0");
  EXPECT_TRUE(model().is_modified());
  EXPECT_EQ(dialog().status_list()->cell(0, 2), "finished");
  EXPECT_EQ(dialog().status_list()->cell(0, 3), "not finished");
  EXPECT_TRUE(dialog().interlocking_button()->isEnabled());

  // A click on a row selects the symbol in the drawing.
  QTreeWidgetItem* second_row = dialog().status_list()->topLevelItem(1);
  dialog().status_list()->setCurrentItem(second_row);
  emit dialog().status_list()->itemClicked(second_row, 0);
  EXPECT_EQ(frame.view().selection(), view_rules::Selection{disconnector});
  EXPECT_TRUE(frame.view().switchgear_marks());

  // "S2 off" as S1's first ON operand, saved from the interlocking editor, reaches the
  // symbol (status 2) and the panel picture's interlocking block.
  zov::gui::ModalScripts::expect(238, [](QDialog& editor) {
    pick_first_on_operand(editor, "S2 off");
    qobject_cast<QAbstractButton*>(zov::gui::find_control(&editor, 1))->click(); // Save
    return editor.result();
  });
  dialog().interlocking_button()->click();
  QCoreApplication::processEvents();
  EXPECT_FALSE(zov::gui::ModalScripts::pending(238));
  EXPECT_EQ(label_name(breaker), "SWG,ConfigStatus=2,#S1SFCQ0,3");
  const std::optional<std::string> block = sl_block(SlFileBytes(model()), 13, 8);
  ASSERT_TRUE(block);
  ASSERT_GE(block->size(), 4u);
  EXPECT_EQ(std::uint8_t((*block)[2]) | std::uint8_t((*block)[3]) << 8, 5);
}

// The status list highlights the switchgear the window, the drawing and the caption show, by
// every road: a click in the drawing (a text there leaves no row highlighted), a value picked
// by keyboard in the configuration tree (the focus stays in the tree), a click and arrow keys
// in the list.
class StatusListHighlight : public DeviceLibrary {
protected:
  void SetUp() override {
    for (std::size_t index : {0u, 1u, 2u})
      symbols.push_back(drop(index));
    auto text = std::make_unique<draw::TextShape>(draw::Rect{10, 400, 80, 420}, "A note");
    note = model().insert(std::move(text));
    ASSERT_TRUE(library.status_dialog());
    ASSERT_EQ(list().topLevelItemCount(), 3);
    ASSERT_TRUE(zov::gui::testing::show_active(frame));
  }

  devicelib::CSwgStatusListCtrl& list() { return *dialog().status_list(); }
  // The highlighted rows of the list.
  std::vector<int> highlighted() {
    std::vector<int> rows;
    for (QTreeWidgetItem* item : list().selectedItems())
      rows.push_back(list().indexOfTopLevelItem(item));
    return rows;
  }
  void click_in_drawing(draw::ShapeId shape) {
    const draw::Rect r = model().find(shape)->rect();
    const QPointF centre((r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0);
    QTest::mouseClick(frame.view().viewport(), Qt::LeftButton, {}, frame.view().mapFromScene(centre));
  }
  // Everything shows row's switchgear: the list, the drawing, the caption and the tree.
  void expect_everywhere(int row) {
    EXPECT_EQ(highlighted(), std::vector<int>{row});
    EXPECT_EQ(frame.view().selection(), view_rules::Selection{symbols.at(std::size_t(row))});
    EXPECT_TRUE(dialog().caption_line()->text().contains(list().cell(row, 1))) << dialog().caption_line()->text().toStdString();
  }

  std::vector<draw::ShapeId> symbols;
  draw::ShapeId note{};
};

TEST_F(StatusListHighlight, AClickInTheDrawingMovesItOrClearsIt) {
  click_in_drawing(symbols[2]);
  expect_everywhere(2);
  EXPECT_TRUE(dialog().rows()[2].parent->IsSelected());
  click_in_drawing(note);
  EXPECT_EQ(frame.view().selection(), view_rules::Selection{note});
  EXPECT_TRUE(highlighted().empty()) << "no switchgear is shown";
  EXPECT_EQ(dialog().caption_line()->text(), "");
}

TEST_F(StatusListHighlight, AValuePickedByKeyboardInTheTreeMovesItAndKeepsTheFocusThere) {
  dialog().configuration_button()->click();
  QCoreApplication::processEvents();
  ASSERT_TRUE(zov::gui::testing::show_active(dialog()));
  QWidget& tree = *dialog().property_tree()->list();
  tree.setFocus();
  dialog().property_tree()->SetFocusedItem(dialog().rows().at(1).items[devicelib::property::number]);
  QTest::keyClick(&tree, Qt::Key_Return);
  QWidget* combo = QApplication::focusWidget();
  ASSERT_TRUE(combo && qobject_cast<QComboBox*>(combo)) << "the value's list opened";
  QTest::keyClick(combo, Qt::Key_Down);
  expect_everywhere(1);
  EXPECT_EQ(QApplication::focusWidget(), &tree);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
  EXPECT_EQ(highlighted(), std::vector<int>{1}) << "the next key moves in the tree";
}

TEST_F(StatusListHighlight, AClickAndArrowKeysInTheListSelectTheirSwitchgearEverywhere) {
  ASSERT_TRUE(zov::gui::testing::show_active(dialog()));
  QTest::mouseClick(list().viewport(), Qt::LeftButton, {}, list().visualItemRect(list().topLevelItem(0)).center());
  expect_everywhere(0);
  QTest::keyClick(&list(), Qt::Key_Down);
  expect_everywhere(1);
  EXPECT_TRUE(dialog().rows()[1].parent->IsSelected());
  EXPECT_FALSE(dialog().rows()[0].parent->IsSelected());
  QTest::keyClick(&list(), Qt::Key_Down);
  expect_everywhere(2);
  QTest::keyClick(&list(), Qt::Key_Up);
  expect_everywhere(1);
}

// The configuration tree shows one item selected at a time: an item clicked there gives way to
// the switchgear the drawing selects next.
TEST_F(StatusListHighlight, TheTreeShowsOneItemSelected) {
  zov::controls::CPropertyTreeCtrl& tree = *dialog().property_tree();
  proptree::CPropertyTreeItem& clicked = *dialog().rows().at(0).items[devicelib::property::movable];
  const QRect row = tree.row_rect(clicked);
  QTest::mouseClick(tree.list()->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 30, row.center().y()));
  ASSERT_TRUE(clicked.IsSelected());
  click_in_drawing(symbols[2]);
  std::vector<const proptree::CPropertyTreeItem*> selected;
  const std::function<void(const proptree::CPropertyTreeItem&)> walk = [&](const proptree::CPropertyTreeItem& item) {
    if (item.IsSelected())
      selected.push_back(&item);
    for (const auto& child : item.children())
      walk(*child);
  };
  walk(*tree.tree().root());
  EXPECT_EQ(selected, std::vector<const proptree::CPropertyTreeItem*>{dialog().rows()[2].parent});
}

// Two symbols of one kind from the toolbox keep their own configurations: the library finds
// symbols by name, so each inserted copy has a name of its own.
TEST_F(DeviceLibrary, TwoSymbolsOfOneKindAreConfiguredApart) {
  const std::vector<AuthoredPage> pages = authored_toolbox_pages();
  std::vector<std::uint8_t> bytes;
  draw::StreamWriter writer(bytes);
  draw::write_shapes({pages.front().page.items.at(0).get()}, writer);
  const QByteArray breaker(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
  ASSERT_TRUE(frame.view().insert_next(breaker));
  const draw::ShapeId first = frame.view().selection().at(0);
  ASSERT_TRUE(frame.view().insert_next(breaker));
  const draw::ShapeId second = frame.view().selection().at(0);
  EXPECT_NE(model().find(first)->props().name, model().find(second)->props().name);
  EXPECT_NE(model().find(first)->rect(), model().find(second)->rect());
  ASSERT_TRUE(library.status_dialog());
  ASSERT_EQ(dialog().status_list()->topLevelItemCount(), 2);

  dialog().configuration_button()->click();
  QCoreApplication::processEvents();
  choose(0, devicelib::property::number, "S1");
  choose(0, devicelib::property::power_output, "OM1");
  choose(0, devicelib::property::identifier, "Q0  <tripable, SG No. S1>");
  choose(1, devicelib::property::number, "S2");
  choose(1, devicelib::property::power_output, "OM2");
  choose(1, devicelib::property::identifier, "Q02 <tripable, SG No. S2>");
  dialog().interlocking_button()->click(); // "Save" in the configuration mode
  QCoreApplication::processEvents();
  EXPECT_TRUE(ui.boxes().empty());

  EXPECT_EQ(label_name(first), "SWG,ConfigStatus=1,#S1SFNQ0,3");
  EXPECT_EQ(label_name(second), "SWG,ConfigStatus=1,#S2SFNQ02,4");
  ASSERT_EQ(dialog().status_list()->topLevelItemCount(), 2);

  QTreeWidgetItem* first_row = dialog().status_list()->topLevelItem(0);
  dialog().status_list()->setCurrentItem(first_row);
  emit dialog().status_list()->itemClicked(first_row, 0);
  EXPECT_EQ(frame.view().selection(), view_rules::Selection{first});
}

// The library reaches the view it was initialised with, not one made after it; a library made
// without the editor's callbacks shows the rows it is given and reaches no view from them.
TEST_F(DeviceLibrary, TheLibraryActsOnTheViewItWasInitialisedWith) {
  const draw::ShapeId breaker = drop(0);
  CExtDataModel other_model;
  CZOV_PlonderView other(other_model);
  other_model.insert(model().find(breaker)->clone()); // a symbol of the same name
  QTreeWidgetItem* row = dialog().status_list()->topLevelItem(0);
  ASSERT_NE(row, nullptr);
  frame.view().select({});
  dialog().status_list()->setCurrentItem(row);
  emit dialog().status_list()->itemClicked(row, 0);
  EXPECT_EQ(frame.view().selection(), view_rules::Selection{breaker});
  EXPECT_TRUE(other.selection().empty());

  frame.view().select({});
  CPlonder_KUV2_F5Interface bare;
  draw::Shape& symbol = *model().find(breaker);
  std::vector<dt_swg_objects_info> list{{first_label(symbol)->props().name, symbol.props().name, "Q0"}};
  bare.AddStatusInfoOfSwgToViewDlg(list);
  ASSERT_TRUE(bare.status_dialog());
  devicelib::CSwgStatusListCtrl& rows = *bare.status_dialog()->status_list();
  ASSERT_EQ(rows.topLevelItemCount(), 1);
  rows.setCurrentItem(rows.topLevelItem(0));
  emit rows.itemClicked(rows.topLevelItem(0), 0);
  EXPECT_TRUE(frame.view().selection().empty());
  EXPECT_TRUE(other.selection().empty());
  EXPECT_EQ(devicelib::library().host.module(), nullptr);
  EXPECT_EQ(bare.status_dialog()->device_type(), 0);
}

TEST_F(DeviceLibrary, StatusViewCommandHidesAndShows) {
  drop(0);
  ASSERT_TRUE(frame.action(cmd::switchgear_status)->isChecked());
  frame.run_command(cmd::switchgear_status);
  EXPECT_EQ(frame.view().status_view_shown(), 0);
  EXPECT_FALSE(dialog().isVisible());
  EXPECT_FALSE(frame.action(cmd::switchgear_status)->isChecked());
  frame.run_command(cmd::switchgear_status);
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_EQ(dialog().status_list()->topLevelItemCount(), 1);
  model().set_design_mode(false);
  frame.update_commands();
  EXPECT_FALSE(frame.action(cmd::switchgear_status)->isEnabled());
}

// A window manager's close (its close box, or a close asked of the window) hides the status
// view as the command does: the flag and the command's check follow, and the command shows
// it again; the next close works as well. Minimising puts it away the same way, and leaves
// the editor's window as it was.
TEST_F(DeviceLibrary, ClosingTheStatusWindowHidesItAsTheCommandDoes) {
  drop(0);
  frame.show();
  ASSERT_TRUE(dialog().isVisible());
  struct Case {
    const char* how;
    std::function<void(QWidget&)> close;
  } const cases[] = {
      {"the widget's close", [](QWidget& window) { window.close(); }},
      {"the window system's close", [](QWidget& window) { window.windowHandle()->close(); }},
      {"minimising", [](QWidget& window) { window.setWindowState(Qt::WindowMinimized); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    ASSERT_TRUE(frame.action(cmd::switchgear_status)->isChecked());
    ASSERT_NE(dialog().windowHandle(), nullptr);
    c.close(dialog());
    zov::gui::testing::process_pending();
    EXPECT_FALSE(dialog().isVisible());
    EXPECT_EQ(frame.view().status_view_shown(), 0);
    EXPECT_FALSE(frame.action(cmd::switchgear_status)->isChecked());
    EXPECT_FALSE(frame.isMinimized());
    frame.run_command(cmd::switchgear_status);
    EXPECT_TRUE(dialog().isVisible());
    EXPECT_FALSE(dialog().isMinimized());
    EXPECT_EQ(frame.view().status_view_shown(), 1);
    EXPECT_EQ(dialog().status_list()->topLevelItemCount(), 1);
  }
}

// The frame's keys work while the status view (shown afresh by New) has the focus.
TEST_F(DeviceLibrary, FrameShortcutsWorkWhileTheStatusViewHasTheFocus) {
  int exports = 0;
  frame.hooks.export_device = [&exports](CExtDataModel&) { ++exports; };
  const draw::ShapeId breaker = drop(0);
  frame.show();
  ASSERT_TRUE(zov::gui::testing::show_active(dialog()));
  dialog().status_list()->setFocus();
  zov::gui::testing::process_pending();
  QTest::keyClick(dialog().status_list(), Qt::Key_E, Qt::ControlModifier);
  EXPECT_EQ(exports, 1);
  QTest::keyClick(dialog().status_list(), Qt::Key_A, Qt::ControlModifier);
  EXPECT_EQ(frame.view().selection().size(), model().shapes().size());
  QTest::keyClick(dialog().status_list(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(model().find(breaker), nullptr);
}

TEST_F(DeviceLibrary, ReadOnlySheetHidesTheStatusViewForItsLength) {
  drop(0);
  bool hidden_meanwhile = false;
  std::size_t rows = 0;
  zov::gui::ModalScripts::expect(devicelib::CSingleLineInfoPropSheet::dialog_id, [&](QDialog& sheet) {
    hidden_meanwhile = !dialog().isVisible();
    rows = static_cast<devicelib::CSingleLineInfoPropSheet&>(sheet).configuration_page()->rows().size();
    return 1;
  });
  frame.run_command(cmd::view_interlocking);
  EXPECT_TRUE(hidden_meanwhile);
  EXPECT_EQ(rows, 1u);
  EXPECT_TRUE(dialog().isVisible());
}

TEST_F(DeviceLibrary, ReadOnlySheetLeavesTheDrawingsMatrixAlone) {
  drop(0);
  model().interlocking().blocks[4].on[0] = 7; // no switchgear 5 in the drawing: the gathering keeps it
  zov::gui::ModalScripts::expect(devicelib::CSingleLineInfoPropSheet::dialog_id, [](QDialog&) {
    devicelib::library().matrix.blocks[4].on[0] = 9; // what the sheet's page does to its copy
    return 1;
  });
  frame.run_command(cmd::view_interlocking);
  EXPECT_FALSE(zov::gui::ModalScripts::pending(devicelib::CSingleLineInfoPropSheet::dialog_id));
  EXPECT_EQ(model().interlocking().blocks[4].on[0], 7);
}

TEST_F(DeviceLibrary, PanelViewLeavesDesignModeColoursAndModifiedFlagAsTheyWere) {
  const draw::ShapeId breaker = drop(0);
  model().set_modified_flag(true);
  const std::uint32_t colour = first_label(*model().find(breaker))->props().font.colour;
  ASSERT_NE(colour, 0u);
  bool design_meanwhile = true;
  std::uint32_t colour_meanwhile = colour;
  zov::gui::ModalScripts::expect(217, [&](QDialog&) {
    design_meanwhile = model().design_mode();
    colour_meanwhile = first_label(*model().find(breaker))->props().font.colour;
    return 0;
  });
  frame.view().set_zoom(100);
  frame.update_commands();
  frame.run_command(cmd::panel_view);
  EXPECT_FALSE(zov::gui::ModalScripts::pending(217));
  EXPECT_FALSE(design_meanwhile);
  EXPECT_EQ(colour_meanwhile, 0u);
  EXPECT_TRUE(model().design_mode());
  EXPECT_TRUE(model().is_modified());
  EXPECT_EQ(first_label(*model().find(breaker))->props().font.colour, colour);
  model().set_modified_flag(false);
  zov::gui::ModalScripts::expect(217, [](QDialog&) { return 0; });
  show_panel_view(frame.view(), library);
  EXPECT_FALSE(model().is_modified());
}

} // namespace
} // namespace pentrix
