// The master mode's tools: Custom Properties, Shapes... and the dimension line, each enabled
// in design mode (Custom Properties with a selection) and doing its work as one undo step.

#include "common/controls/num_edit.h"
#include "editor/app/c_main_frame.h"
#include "editor/app/c_shapes_dialog.h"
#include "editor/app/symbol_toolbox.h"
#include "editor/app/toolbox_index.h"
#include "editor/app/toolbox_symbols.h"

#include "editor/dialogs/c_custom_properties_dialog.h"
#include "editor/draw/shapes.h"
#include "editor/model/tests/view_fixtures.h"
#include "editor/view/c_zov_plonder_view.h"
#include "editor/view/pentrix_ids.h"
#include "editor/view/pentrix_texts.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAbstractButton>
#include <QApplication>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <QTemporaryDir>

#include <QToolBar>

#include <gtest/gtest.h>

#include <fstream>

namespace pentrix {
namespace {

// Answers the new-drawing question without a dialog, so a document can be made with nobody there
// to choose. Both the fixture's document and the normal-mode one below are built on it.
class MasterModePorts final : public DocumentPorts {
public:
  std::optional<NewDrawingChoice> ask_new_drawing() override { return NewDrawingChoice{2, "03.00.01"}; }
};

// Gives each test a frame in master mode over its own temporary toolbox folder, so a test may
// change page files without touching another's. The frame is held by pointer because it can only
// be built in the constructor's body, once the application, the texts and the page files are
// there.
class MasterMode : public ::testing::Test {
protected:
  MasterMode() {
    zov::gui::testing::test_app();
    use_texts(text_language::english);
    for (const AuthoredPage& page : authored_toolbox_pages()) {
      write_toolbox_page_file(folder() + "/" + page.file, page.page);
      // One line for each page, caption, then # and the file's name. The file name is relative to
      // the folder that also takes index.dat.
      index += page.page.caption + "#" + page.file + "\n";
    }
    // The stream is a temporary, so it is closed and the index is on disk at the end of this
    // statement, before the frame is given the folder.
    std::ofstream(folder() + "/index.dat") << index;
    // The true asks for master mode; the port test below passes false to get the normal window for
    // comparison.
    frame = std::make_unique<CMainFrame>(doc, true, folder());
    frame->document_changed();
  }
  std::string folder() const { return dir.path().toStdString(); }
  // Refreshes the commands first, because a changed mode or selection need not have reached the
  // action yet. An id without an action counts as disabled, so a missing tool fails the
  // expectation instead of crashing.
  bool enabled(unsigned id) const {
    frame->update_commands();
    const QAction* action = frame->action(id);
    return action && action->isEnabled();
  }
  CExtDataModel& model() { return doc.model(); }

  // Members are destroyed in reverse order: the frame goes before the document it was built on,
  // the document before its ports, and the folder is removed last.
  QTemporaryDir dir;
  std::string index;
  MasterModePorts ports;
  CZOV_PlonderDoc doc{ports};
  std::unique_ptr<CMainFrame> frame;
};

TEST_F(MasterMode, TheToolsAreEnabledInDesignModeAndCustomPropertiesWithASelection) {
  const draw::ShapeId line = model().insert(testing::line({10, 60}, {70, 60}));
  struct Case {
    const char* what;
    bool design;
    bool selected;
    bool custom, shapes, dimension;
  };
  // The third row keeps the line selected, so run mode alone must be what disables Custom
  // Properties.
  const Case cases[] = {
      {"design mode, nothing selected", true, false, false, true, true},
      {"design mode, a line selected", true, true, true, true, true},
      {"run mode, a line selected", false, true, false, false, false},
  };
  for (const Case& c : cases) {
    model().set_design_mode(c.design);
    frame->view().select(c.selected ? view_rules::Selection{line} : view_rules::Selection{});
    EXPECT_EQ(enabled(cmd::custom_properties), c.custom) << c.what;
    EXPECT_EQ(enabled(cmd::shapes_dialog), c.shapes) << c.what;
    EXPECT_EQ(enabled(cmd::dimension_line), c.dimension) << c.what;
  }
  // The dimension line is a tool: chosen and shown pressed, chosen again it ends.
  model().set_design_mode(true);
  ASSERT_TRUE(frame->run_command(cmd::dimension_line));
  EXPECT_EQ(frame->view().tool(), cmd::dimension_line);
  EXPECT_TRUE(frame->action(cmd::dimension_line)->isChecked());
  EXPECT_FALSE(frame->action(cmd::tool_select)->isChecked());
  ASSERT_TRUE(frame->run_command(cmd::dimension_line));
  // With no tool chosen the view reports 0, so the second run of the same command has switched the
  // tool off rather than restarted it.
  EXPECT_EQ(frame->view().tool(), 0u);
}

TEST_F(MasterMode, CustomPropertiesChangeEverySelectedShapeInOneStep) {
  const draw::ShapeId a = model().insert(testing::line({10, 60}, {70, 60}));
  const draw::ShapeId b = model().insert(testing::line({10, 90}, {70, 90}));
  model().find(a)->props().caption = "Feeder";
  // Setting up the shapes must leave nothing to undo; otherwise the can_undo check after the
  // single undo below could not show that the dialog made exactly one step for both shapes.
  model().clear_undo_history();
  frame->view().select({a, b});
  // The script has to be registered before the command runs, since the dialog is modal and is
  // answered while run_command is still in progress.
  zov::gui::ModalScripts::expect(CCustomPropertiesDialog::dialog_id, [](QDialog& d) {
    auto& dialog = static_cast<CCustomPropertiesDialog&>(d);
    EXPECT_EQ(dialog.item_as<QLineEdit>(CCustomPropertiesDialog::IdcCaption)->text(), QStringLiteral("Feeder"));
    dialog.item_as<QLineEdit>(CCustomPropertiesDialog::IdcCaption)->setText(QStringLiteral("Abgang \u00C4"));
    dialog.item_as<CNumEdit>(CCustomPropertiesDialog::IdcLineWidth)->SetNumber(4);
    dialog.item_as<QAbstractButton>(zov::IdOk)->click();
    return zov::IdOk;
  });
  ASSERT_TRUE(frame->run_command(cmd::custom_properties));
  for (draw::ShapeId id : {a, b}) {
    // The letter typed as U+00C4 is the single byte C4 here; in UTF-8 it would be the two bytes C3
    // 84 and the comparison would fail.
    EXPECT_EQ(model().find(id)->props().caption, "Abgang \xC4"); // Windows-1252 in the drawing
    EXPECT_EQ(model().find(id)->props().line_width, 4);
  }
  ASSERT_TRUE(model().undo());
  EXPECT_FALSE(model().can_undo());
  EXPECT_EQ(model().find(a)->props().caption, "Feeder");
  EXPECT_NE(model().find(b)->props().line_width, 4);

  // OK without a change and Cancel leave the drawing alone.
  for (int answer : {zov::IdOk, zov::IdCancel}) {
    // The undo above left the history empty, so any step recorded by either answer would show up
    // in can_undo.
    zov::gui::ModalScripts::expect(CCustomPropertiesDialog::dialog_id, [answer](QDialog& d) {
      auto& dialog = static_cast<CCustomPropertiesDialog&>(d);
      dialog.item_as<QAbstractButton>(answer)->click();
      return answer;
    });
    frame->run_command(cmd::custom_properties);
    EXPECT_FALSE(model().can_undo()) << answer;
  }
}

TEST_F(MasterMode, TheShapesDialogInsertsTheToolboxsShapes) {
  const std::size_t before = model().shapes().size();
  zov::gui::ModalScripts::expect(CShapesDialog::dialog_id, [](QDialog& d) {
    auto& dialog = static_cast<CShapesDialog&>(d);
    auto* pages = dialog.item_as<QComboBox>(CShapesDialog::IdcPage);
    EXPECT_EQ(pages->count(), 2);
    pages->setCurrentIndex(pages->findText(QStringLiteral("Elements")));
    auto* shapes = dialog.item_as<QListWidget>(CShapesDialog::IdcShapes);
    // An exact match keeps out items whose names merely contain the word.
    const QList<QListWidgetItem*> found = shapes->findItems(QStringLiteral("Transformer"), Qt::MatchExactly);
    EXPECT_EQ(found.size(), 1);
    // A failed EXPECT does not leave the script, so an empty result must be guarded before front()
    // is used; the dialog still gets its OK and the command can return.
    if (!found.isEmpty())
      shapes->setCurrentItem(found.front());
    dialog.item_as<QAbstractButton>(zov::IdOk)->click();
    return zov::IdOk;
  });
  ASSERT_TRUE(frame->run_command(cmd::shapes_dialog));
  ASSERT_EQ(model().shapes().size(), before + 1);
  // rfind from position 0 is a prefix test: the inserted shape's name may carry something after
  // "Transformer".
  EXPECT_EQ(model().shapes().back()->props().name.rfind("Transformer", 0), 0u);
  EXPECT_EQ(frame->view().selection(), view_rules::Selection{model().shapes().back()->id()});
  ASSERT_TRUE(model().undo());
  EXPECT_EQ(model().shapes().size(), before);

  zov::gui::ModalScripts::expect(CShapesDialog::dialog_id, [](QDialog& d) {
    static_cast<CShapesDialog&>(d).item_as<QAbstractButton>(zov::IdCancel)->click();
    return zov::IdCancel;
  });
  frame->run_command(cmd::shapes_dialog);
  EXPECT_EQ(model().shapes().size(), before);
}

// The View bar's Port button switches port snapping and the port marks together, starting
// off; it stands on master mode's View bar only.
TEST_F(MasterMode, ThePortCommandSwitchesPortSnappingWithTheMarks) {
  QAction* port = frame->action(cmd::view_port);
  ASSERT_NE(port, nullptr);
  frame->update_commands();
  EXPECT_FALSE(port->isChecked());
  EXPECT_FALSE(frame->view().port_snapping());
  // The same command is run twice: from the off state checked above, the first run switches on and
  // the second off.
  for (const bool on : {true, false}) {
    frame->run_command(cmd::view_port);
    frame->update_commands();
    EXPECT_EQ(frame->view().port_snapping(), on);
    EXPECT_EQ(frame->view().look().ports, on);
    EXPECT_EQ(port->isChecked(), on);
  }
  // Compares action pointers, each frame against its own action, over all toolbars below the frame
  // at any depth.
  auto on_a_bar = [](const CMainFrame& shown) {
    for (const QToolBar* bar : shown.findChildren<QToolBar*>())
      for (const QAction* action : bar->actions())
        if (action == shown.action(cmd::view_port))
          return true;
    return false;
  };
  EXPECT_TRUE(on_a_bar(*frame));
  MasterModePorts normal_ports;
  CZOV_PlonderDoc normal_doc{normal_ports};
  // Uses the same toolbox folder as the fixture's frame, so the mode is what differs between the
  // two windows.
  const CMainFrame normal(normal_doc, false, folder());
  EXPECT_FALSE(on_a_bar(normal));
}

// Delete acts on the pane that has the focus. With a shape of the drawing selected (so the
// window's Delete, Cut, is enabled), a toolbox item clicked and Delete pressed removes the
// item from its page and its file, and the drawing keeps its shape; Delete in the drawing
// still cuts its selection.
TEST_F(MasterMode, DeleteRemovesTheFocusedPagesItemAndLeavesTheDrawingsSelection) {
  frame->resize(900, 700);
  // The window must be active, or the clicks below could not give a pane the keyboard focus that
  // the test depends on.
  ASSERT_TRUE(zov::gui::testing::show_active(*frame));
  const draw::ShapeId line = model().insert(testing::line({10, 60}, {70, 60}));
  frame->view().select({line});
  ASSERT_TRUE(enabled(cmd::edit_cut));
  const std::size_t shapes = model().shapes().size();

  SymbolToolBox& box = frame->toolbox();
  box.setCurrentIndex(0);
  zov::gui::testing::process_pending();
  SymbolPage& page = *box.page(0);
  ASSERT_GE(page.count(), 3);
  // The names are copied before the deletion, in page order, to compare later with what the file
  // holds.
  std::vector<std::string> expected;
  for (const auto& item : page.page().items)
    expected.push_back(item->props().name);
  // Mouse events of an item view go to its viewport, and visualItemRect is in the viewport's
  // coordinates.
  QTest::mouseClick(page.viewport(), Qt::LeftButton, {}, page.visualItemRect(page.item(1)).center());
  ASSERT_TRUE(page.hasFocus());
  ASSERT_EQ(page.currentRow(), 1);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);

  expected.erase(expected.begin() + 1);
  EXPECT_EQ(model().shapes().size(), shapes);
  EXPECT_NE(model().find(line), nullptr) << "the drawing keeps its selected shape";
  EXPECT_EQ(frame->view().selection(), std::vector<draw::ShapeId>{line});
  // A second toolbox loaded from the folder shows what was written to disk, not what the open page
  // holds in memory.
  SymbolToolBox reread;
  reread.load(folder(), true);
  std::vector<std::string> kept;
  for (const auto& item : reread.page(0)->page().items)
    kept.push_back(item->props().name);
  EXPECT_EQ(kept, expected) << "the page's file lost the item";
  EXPECT_EQ(page.count(), static_cast<int>(expected.size()));

  // (40, 60) is the middle of the line from (10, 60) to (70, 60). The click is there to move the
  // focus from the toolbox to the drawing.
  QTest::mouseClick(frame->view().viewport(), Qt::LeftButton, {}, frame->view().mapFromScene(QPointF(40, 60)));
  ASSERT_TRUE(frame->view().hasFocus());
  // Selects the line explicitly, so that the result does not depend on what the click did to the
  // selection.
  frame->view().select({line});
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
  EXPECT_EQ(model().find(line), nullptr) << "Delete in the drawing cuts its selection";
  EXPECT_EQ(page.count(), static_cast<int>(expected.size()));
}

} // namespace
} // namespace pentrix
