/*
 * Drives the library through its interface with FakeEditor in the editor's place, then tests the
 * popup dialog and the information sheet on their own. The interface tests cover the matrix copy,
 * the life of the status dialog, the binding to one editor, the panel view and the order in which
 * texts are found. The host, the matrix and the text language are shared state reached through
 * devicelib::library() and global functions, so a test that changes the language or the resource
 * chain has to put it back.
 */
#include "devicelib/core/library_state.h"
#include "devicelib/panel/c_qvd_view_dlg.h"
#include "devicelib/panel/xdv_view.h"
#include "devicelib/ui/c_modeless_popup_dlg.h"
#include "devicelib/ui/c_property_tree_combo_item.h"
#include "devicelib/ui/c_sg_read_only_page.h"
#include "devicelib/ui/c_single_line_info_prop_sheet.h"
#include "devicelib/ui/companion_dialogs.h"
#include "devicelib/ui/swg_status_view_dlg.h"
#include "devicelib/ui/tests/fake_editor.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"

#include <QApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>
#include <type_traits>

namespace devicelib {
namespace {

// The interface frees its status dialog at exit, so a second copy referring to the same dialog
// must not compile.
static_assert(!std::is_copy_constructible_v<CPlonder_KUV2_F5Interface>);
static_assert(!std::is_copy_assignable_v<CPlonder_KUV2_F5Interface>);

// The values differ by index, so a shifted copy would show: on[24] must be 24 + 1 = 25 and off[0]
// must be 0 + 30 = 30.
TEST(Interface, MatrixCopyLeavesTheCallersHeaderWords) {
  test::FakeEditor editor;
  CPlonder_KUV2_F5Interface library;
  for (int b = 0; b < pentrix::switchgear_blocks; ++b)
    for (int i = 0; i < pentrix::operand_codes; ++i) {
      devicelib::library().matrix.blocks[b].on[i] = static_cast<std::uint16_t>(i + 1);
      devicelib::library().matrix.blocks[b].off[i] = static_cast<std::uint16_t>(i + 30);
    }
  pentrix::dt_binfile_logic buffer{};
  // Each block gets its own header, 0x1111 for the first and 0x2222 for the second, so both an
  // overwritten and a swapped header would be noticed.
  for (int b = 0; b < pentrix::switchgear_blocks; ++b)
    buffer.blocks[b].header = static_cast<std::uint16_t>(0x1111 * (b + 1));
  EXPECT_EQ(library.GetDataFromLogicMatrixDialog(&buffer), 1);
  for (int b = 0; b < pentrix::switchgear_blocks; ++b) {
    EXPECT_EQ(buffer.blocks[b].header, 0x1111 * (b + 1));
    EXPECT_EQ(buffer.blocks[b].on[24], 25);
    EXPECT_EQ(buffer.blocks[b].off[0], 30);
  }
}

// Showing with 0 creates no dialog, and the calls that would address one are accepted without
// creating it either.
TEST(Interface, NothingBeforeTheStatusDialogExists) {
  test::FakeEditor editor;
  CPlonder_KUV2_F5Interface library;
  EXPECT_EQ(library.DoSwgStatusViewDlg(0), 1);
  EXPECT_EQ(library.status_dialog(), nullptr);
  EXPECT_EQ(library.SelectRowsOfSwgStatusViewDlg("x"), 1);
  library.SetSwgDisplayString("x", "y");
  EXPECT_EQ(library.status_dialog(), nullptr);
  EXPECT_EQ(library.status_dialog_shown(), 0);
}

TEST(Interface, ExitFreesTheStatusDialogAndDropsTheEditor) {
  test::FakeEditor editor;
  CPlonder_KUV2_F5Interface library;
  editor.attach(library);
  // Changed after attaching on purpose: the callback reads the field at each call, so the library
  // must see 3 and not a value taken at initialisation.
  editor.device_type = 3;
  EXPECT_EQ(devicelib::library().host.HostGetDeviceTyp(), 3);
  library.DoSwgStatusViewDlg(1);
  // A QPointer becomes null when its object is deleted, which is how the test sees that the exit
  // really frees the dialog.
  QPointer<SWGStatusViewDlg> dialog = library.status_dialog();
  ASSERT_TRUE(dialog);
  library.Exit_KUV2_DLL();
  EXPECT_TRUE(dialog.isNull());
  EXPECT_EQ(library.status_dialog_shown(), 0);
  EXPECT_EQ(devicelib::library().host.module(), nullptr);
  // With the editor dropped, the call answers 0 again instead of reaching the old callback.
  EXPECT_EQ(devicelib::library().host.HostGetDeviceTyp(), 0);
}

// The editor's callbacks reach the library only through its initialisation: a library made
// without them has no host and answers every call into the editor as the binding rules say;
// initialised with one editor it reaches that editor and no other.
TEST(Interface, TheHostIsTheEditorHandedOverAtInitialisation) {
  test::FakeEditor first;
  test::FakeEditor second;
  second.device_type = 4;
  CPlonder_KUV2_F5Interface library;
  HostCallbacks& host = devicelib::library().host;
  EXPECT_EQ(host.module(), nullptr);
  EXPECT_EQ(host.HostGetDeviceTyp(), 0);
  // 0 says that no host took the call; once an editor is attached the same call answers 1.
  EXPECT_EQ(host.HostSelectSwg("Breaker"), 0);

  // The second editor goes first and has device type 4 against the default 2, so the answers below
  // tell which of the two is bound.
  second.attach(library);
  first.attach(library); // a host held is kept
  EXPECT_EQ(host.HostGetDeviceTyp(), 4);
  EXPECT_EQ(host.HostSelectSwg("Breaker"), 1);
  EXPECT_EQ(second.selected, std::vector<std::string>{"Breaker"});
  EXPECT_TRUE(first.selected.empty());
}

// The panel view shows the drawing the editor hands over, whatever implements it, and nothing
// without one.
TEST(Interface, ThePanelViewShowsOnlyTheDrawingHandedOver) {
  // Starts in design mode and modified, so the test can tell that both are as before once the
  // dialog has closed. painted is mutable because paint_shapes is const.
  struct RecordingDrawing final : PanelDrawing {
    bool design = true;
    bool modified = true;
    std::vector<int> notices;
    mutable int painted = 0;
    bool design_mode() const override { return design; }
    void set_design_mode(bool on) override { design = on; }
    bool is_modified() const override { return modified; }
    void set_modified_flag(bool on) override { modified = on; }
    void notify_observer(int notice) override { notices.push_back(notice); }
    Box page() const override { return {0, 0, 128, 240}; }
    std::vector<Shape> shapes() const override { return {{{10, 20, 30, 40}, "Breaker", "Q0"}}; }
    void paint_shapes(zov::PainterHandle) const override { ++painted; }
  } drawing;
  test::FakeEditor editor;
  CPlonder_KUV2_F5Interface library;
  editor.attach(library);
  int runs = 0;
  std::optional<bool> design_while_shown;
  std::size_t parts_while_shown = 0;
  const auto script = [&](QDialog& dialog) {
    ++runs;
    design_while_shown = drawing.design;
    auto* view = static_cast<CQvdViewDlg&>(dialog).view();
    // grab renders the view into a pixmap, so paint_shapes runs even if the screen has not been
    // painted yet.
    view->grab(); // paints it
    parts_while_shown = view->accessible_parts().size();
    return int(QDialog::Accepted);
  };
  zov::gui::ModalScripts::expect(CQvdViewDlg::IddQvdView, script);
  // Without a drawing the answer is 2 and no dialog opens, so the script is still waiting for the
  // next call.
  EXPECT_EQ(library.DoQvdViewDlg(nullptr), 2);
  EXPECT_EQ(runs, 0);

  EXPECT_EQ(library.DoQvdViewDlg(&drawing), 1);
  EXPECT_EQ(runs, 1);
  // Design mode is off only while the dialog is up. Afterwards it is on again, and the drawing has
  // received exactly one notice.
  EXPECT_EQ(design_while_shown, std::optional<bool>(false));
  EXPECT_EQ(parts_while_shown, 1u);
  EXPECT_GT(drawing.painted, 0);
  EXPECT_TRUE(drawing.design);
  EXPECT_TRUE(drawing.modified);
  EXPECT_EQ(drawing.notices, std::vector<int>{CQvdViewDlg::ModeRestoredNotice});
}

TEST(Interface, LibraryTextsComeBeforeTheEditorsOfTheSameId) {
  zov::gui::StringTable editor_table("editor");
  // This id also exists in the library's own table, so the scope alone decides which text is
  // found.
  editor_table.add(62547, "editor's message");
  zov::gui::ResourceChain::add(&editor_table);
  set_library_language(false);
  {
    LibraryScope scope;
    EXPECT_EQ(zov::load_string(62547), "Q0");
  }
  EXPECT_EQ(zov::gui::ResourceChain::load_string(62547), "editor's message");
  set_library_language(true);
  {
    LibraryScope scope;
    EXPECT_EQ(zov::load_string(63105), "fertig");
  }
  set_library_language(false);
  // The chain holds a pointer to this local table, so it has to be taken out before the test
  // returns. The checks above are EXPECTs, which go on after a failure and so always reach this
  // line.
  zov::gui::ResourceChain::remove(&editor_table);
}

TEST(PopupDialog, WithAnOwnerItOnlyNotifies) {
  zov::gui::testing::test_app();
  struct Owner : QWidget {
    std::vector<int> codes;
    // Records the codes as they arrive and still passes the event on to QWidget.
    bool event(QEvent* e) override {
      if (e->type() == PopupNotifyEvent::type)
        codes.push_back(static_cast<PopupNotifyEvent*>(e)->code());
      return QWidget::event(e);
    }
  } owner;
  CModelessPopupDlg popup("pinned", "unpinned", &owner);
  popup.Show(0);
  popup.accept();
  popup.reject();
  popup.close();
  // Delivers notices that are still queued before the codes are compared. Closing the window
  // counts as cancel, which is why cancel appears twice.
  QCoreApplication::processEvents();
  EXPECT_EQ(owner.codes, (std::vector<int>{PopupNotifyEvent::ok, PopupNotifyEvent::cancel, PopupNotifyEvent::cancel}));
  EXPECT_TRUE(popup.isVisible());
  EXPECT_EQ(popup.Hide(), 1);
  EXPECT_FALSE(popup.isVisible());

  // With no owner to decide, reject hides the window itself.
  CModelessPopupDlg alone("pinned", "unpinned", nullptr);
  alone.Show(0);
  alone.reject();
  EXPECT_FALSE(alone.isVisible());
}

TEST(InformationSheet, ConfigurationPageIsReadOnlyWithTheSheetsChoices) {
  test::FakeEditor editor;
  // Three cases: a complete row, a row with status 3 and an unknown power code, and a text without
  // '#', which has no configuration to parse.
  const std::vector<std::string> texts{"SWG,ConfigStatus=1,#S1SFCQ0,2", "SWG,ConfigStatus=3,#S2WMCQ93?1,7", "SWG"};
  CSingleLineInfoPropSheet sheet(texts, nullptr);
  ASSERT_EQ(sheet.pages()->count(), 1);
  add_interlocking_page(sheet, texts);
  ASSERT_EQ(sheet.pages()->count(), 2); // configuration first, then interlocking
  sheet.show();
  CSGReadOnlyPage& page = *sheet.configuration_page();
  ASSERT_EQ(page.build_count(), 1);
  ASSERT_EQ(page.rows().size(), 3u);
  const auto key = [&](int row, int p) { return page.rows()[row].items[p]->key(); };
  EXPECT_EQ(key(0, property::power_output), "OL3/OM4"); // whatever the device offers
  EXPECT_EQ(key(1, property::power_output), "");        // code 7 selects nothing
  EXPECT_EQ(key(0, property::identifier), "Q0");
  EXPECT_EQ(key(1, property::identifier), "unknown"); // a truck's suffix
  EXPECT_EQ(key(1, property::interlocking), "no");
  EXPECT_EQ(key(2, property::number), "-Not valid-");
  EXPECT_EQ(page.rows()[2].items[0]->label_text_colour(), invalid_colour);
  EXPECT_EQ(page.rows()[0].items[property::interlocking]->GetLabelText(), "Interlocking");
  for (const RowItems& row : page.rows())
    for (const CPropertyTreeComboItem* item : row.items)
      EXPECT_TRUE(item->IsReadOnly());
  // The 2 comes from "#S2" in the second text, and the 0 from its ConfigStatus=3, which means no
  // interlocking is wanted.
  EXPECT_EQ(page.row_pairs()[1], (RowPair{2, 0}));

  sheet.accept();
  // Accepting the sheet drops the built rows, so the count starts from 0 and the next show brings
  // it back to 1.
  EXPECT_EQ(page.build_count(), 0);
  sheet.show();
  EXPECT_EQ(page.build_count(), 1); // built afresh
}

// An empty list must still give a configuration page, only without rows.
TEST(InformationSheet, ZeroTextsShowAnEmptyTree) {
  test::FakeEditor editor;
  CSingleLineInfoPropSheet sheet({}, nullptr);
  sheet.show();
  EXPECT_TRUE(sheet.configuration_page()->rows().empty());
}

// The sheet shows all a page holds: it opens large enough for its largest page where the
// screen has room, and a page scrolls where the sheet is smaller, so both grids' fifth
// operand column can be reached.
TEST(InformationSheet, ThePagesShowAllTheyHoldOrScroll) {
  test::FakeEditor editor;
  const std::vector<std::string> texts{"SWG,ConfigStatus=1,#S1SFCQ0,2", "SWG,ConfigStatus=1,#S2SFCQ1,2"};
  CSingleLineInfoPropSheet sheet(texts, nullptr);
  add_interlocking_page(sheet, texts);
  sheet.show();
  sheet.pages()->setCurrentIndex(1);
  auto* scroller = qobject_cast<QScrollArea*>(sheet.pages()->currentWidget());
  ASSERT_NE(scroller, nullptr);
  // Lets the layout and the scroll bars settle before anything is measured.
  QApplication::processEvents();
  // Where a grid lies within the page, and what of the page can be brought into sight.
  auto reachable = [&](int id) {
    const QWidget* grid = zov::gui::find_control(scroller->widget(), id);
    EXPECT_NE(grid, nullptr) << id;
    if (!grid)
      return false;
    const QRect in_page(grid->mapTo(scroller->widget(), QPoint(0, 0)), grid->size());
    // Viewport size plus the scroll bar's maximum is how far the page can be brought into sight: a
    // viewport of 280 with a maximum of 500 reaches 780, enough for a grid whose last pixel is at
    // 700.
    return scroller->viewport()->width() + scroller->horizontalScrollBar()->maximum() > in_page.right() &&
           scroller->viewport()->height() + scroller->verticalScrollBar()->maximum() > in_page.bottom();
  };
  const QSize needed = scroller->widget()->sizeHint();
  const QSize room = sheet.screen()->availableGeometry().size();
  // The opening size is checked only where the screen leaves 200 pixels to spare each way for what
  // surrounds the page; on a smaller screen only reachability counts.
  if (needed.width() + 200 < room.width() && needed.height() + 200 < room.height()) {
    EXPECT_GE(scroller->viewport()->width(), needed.width()) << "opens wide enough";
    EXPECT_GE(scroller->viewport()->height(), needed.height()) << "opens high enough";
  }
  for (int id : {1072, 1079})
    EXPECT_TRUE(reachable(id)) << id;
  // Far smaller than the page, so the grids can now be reached only by scrolling; the last check
  // makes sure there really is something to scroll.
  sheet.resize(300, 200);
  QApplication::processEvents();
  for (int id : {1072, 1079})
    EXPECT_TRUE(reachable(id)) << id << " in a small sheet";
  EXPECT_GT(scroller->horizontalScrollBar()->maximum(), 0);
}

} // namespace
} // namespace devicelib
