/*
 * Drives the library's status dialog from both ends: as the editor, through calls on the library
 * object, and as the user, through choices, clicks and mouse events on the widgets. Each test
 * starts with a visible dialog in view mode holding two unconfigured symbols. A fake editor
 * records what the dialog saves or selects, and supplies the symbol list when the dialog asks
 * again. Message boxes go to a scripted port and modal dialogs to registered scripts, so answers
 * must be set up before the action that needs them. Mode changes and the interlocking editor are
 * queued, so a test has to pump events between the click and the checks on its result.
 */
#include "common/registry/registry.h"
#include "devicelib/core/devicelib_ids.h"
#include "devicelib/ui/c_property_tree_combo_item.h"
#include "devicelib/ui/swg_status_view_dlg.h"
#include "devicelib/ui/tests/fake_editor.h"
#include "common/controls/c_property_tree_ctrl.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/window_title.h"

#include <QAccessible>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

namespace devicelib {
namespace {

// Members are destroyed in reverse order, so the library and its dialog go first, while the
// scripted port and the fake editor they may still call exist.
class StatusDialog : public ::testing::Test {
protected:
  void SetUp() override {
    editor.swgs = {{"SWG#S0SFN,0", "Circuit breaker", "Q0"}, {"SWG#S0TFN,0", "Disconnector", "Q1"}};
    editor.attach(library);
    // The call empties the list it is given, so a copy is passed. The editor's own list has to
    // stay filled, because the dialog fetches it again after a save or an interlocking run.
    std::vector<pentrix::dt_swg_objects_info> list = editor.swgs;
    library.AddStatusInfoOfSwgToViewDlg(list);
    EXPECT_TRUE(list.empty());
  }

  SWGStatusViewDlg& dialog() { return *library.status_dialog(); }
  // Looks the item up afresh on each call. Changing mode builds the rows anew, so a reference kept
  // from before a pump may no longer belong to the dialog.
  CPropertyTreeComboItem& item(int row, int property) { return *dialog().rows().at(row).items[property]; }
  // Chooses the choice with key in the item, as the user would.
  void choose(int row, int property, std::string_view key) {
    // The keys are held in one local vector so that begin, end and the found position belong to
    // the same container; the distance from begin is the index the item expects. A missing key
    // ends this helper but not the calling test, which goes on with the old choice and the failure
    // recorded.
    const std::vector<std::string> keys = item(row, property).keys();
    const auto at = std::find(keys.begin(), keys.end(), key);
    ASSERT_NE(at, keys.end()) << key;
    item(row, property).choose(static_cast<int>(at - keys.begin()));
  }
  void pump() { QCoreApplication::processEvents(); }

  test::FakeEditor editor; // first: the application installs its own port
  zov::ScriptedUiPort port;
  zov::ScopedUiPort scoped_port{port};
  CPlonder_KUV2_F5Interface library;
};

TEST_F(StatusDialog, UnconfiguredSymbolsShowAsNotFinished) {
  ASSERT_TRUE(library.status_dialog());
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_EQ(library.status_dialog_shown(), 1);
  CSwgStatusListCtrl& list = *dialog().status_list();
  ASSERT_EQ(list.topLevelItemCount(), 2);
  // The text "SWG#S0SFN,0" carries number S0, which reads as not valid, so both status columns say
  // "not finished". The letter after the number gives the type: S in the first row, T in the
  // second.
  for (int row = 0; row < 2; ++row) {
    EXPECT_EQ(list.cell(row, 2), "not finished");
    EXPECT_EQ(list.cell(row, 3), "not finished");
    EXPECT_EQ(item(row, property::number).key(), "-Not valid-");
    EXPECT_TRUE(item(row, property::number).IsReadOnly()); // view mode
  }
  // Row numbers on screen start at 1, so index 1 shows 2, padded with blanks.
  EXPECT_EQ(list.cell(1, 0), "  2   ");
  EXPECT_EQ(list.cell(1, 1), "Q1");
  EXPECT_EQ(item(0, property::type).key(), "S <circuit breaker>");
  EXPECT_EQ(item(1, property::type).key(), "T <isolating switch>");
  EXPECT_TRUE(dialog().configuration_button()->isEnabled());
  // With no symbol configured yet there is nothing to interlock, while configuring is possible as
  // soon as the list has a row.
  EXPECT_FALSE(dialog().interlocking_button()->isEnabled());
  EXPECT_EQ(dialog().device_type(), 2);
}

// No text of the dialog is cut: every label fits left of the value column, the values have
// room beside it, and the window is as wide as its title bar needs.
TEST_F(StatusDialog, LabelsAndTitleShowWhole) {
  EXPECT_GE(dialog().minimumWidth(), zov::gui::title_bar_width(dialog()));
  EXPECT_GT(zov::gui::title_bar_width(dialog()),
            QFontMetrics(QApplication::font()).horizontalAdvance(dialog().windowTitle()));

  auto* control = dialog().findChild<zov::controls::CPropertyTreeCtrl*>();
  ASSERT_NE(control, nullptr);
  // The font has to be set before the click: the click rebuilds the rows, and it is the rebuilt
  // layout, measured with the larger font, that is checked below.
  QFont large = control->font();
  large.setPixelSize(16); // a screen's font, larger than the test platform's
  control->setFont(large);
  dialog().configuration_button()->click(); // the rows are built anew
  pump();
  proptree::PropertyTree& tree = control->tree();
  int labels = 0;
  for (const proptree::CPropertyTreeItem* item : tree.displayed()) {
    if (item->is_category() || item->GetLabelText().empty())
      continue;
    // Counted so that the loop cannot pass by finding nothing to measure; the check after it wants
    // more than ten labels.
    ++labels;
    EXPECT_LT(proptree::PropertyTree::label_left(*item) + tree.measure(item->GetLabelText(), false), tree.GetColumn())
        << item->GetLabelText();
  }
  EXPECT_GT(labels, 10);
  EXPECT_GE(control->minimumWidth(), tree.GetColumn() + 100);
}

TEST_F(StatusDialog, StatusColumnsFollowTheConfigurationText) {
  // One row for each case of the two status columns. ConfigStatus=1 gives finished and not
  // finished, 2 gives finished twice, 3 gives finished and "----" because the symbol takes no
  // interlocking, and a bare "SWG" leaves both blank.
  editor.swgs = {{"SWG,ConfigStatus=1,#S1SFCQ0,3", "A", "Q0"},
                 {"SWG,ConfigStatus=2,#S2TFCQ1,0", "B", "Q1"},
                 {"SWG,ConfigStatus=3,#S3EFNQ8,0", "C", "Q8"},
                 {"SWG", "D", "Q9"}};
  std::vector<pentrix::dt_swg_objects_info> list = editor.swgs;
  // The new list replaces the two rows from the set-up instead of being added to them.
  library.AddStatusInfoOfSwgToViewDlg(list);
  const CSwgStatusListCtrl& rows = *dialog().status_list();
  const QStringList expected[] = {{"finished", "not finished"}, {"finished", "finished"}, {"finished", "----"}, {"", ""}};
  for (int r = 0; r < 4; ++r) {
    EXPECT_EQ(rows.cell(r, 2), expected[r][0]) << r;
    EXPECT_EQ(rows.cell(r, 3), expected[r][1]) << r;
  }
  // One unconfigured row, the bare "SWG", does not keep the button disabled when others are
  // finished.
  EXPECT_TRUE(dialog().interlocking_button()->isEnabled());
  EXPECT_EQ(dialog().row_pairs()[0], (RowPair{1, 1}));
  EXPECT_EQ(dialog().row_pairs()[2], (RowPair{3, 0}));
  EXPECT_EQ(item(2, property::interlocking).key(), "no");
  EXPECT_EQ(item(0, property::power_output).key(), "OM1");
}

TEST_F(StatusDialog, EmptyListDisablesBothButtons) {
  std::vector<pentrix::dt_swg_objects_info> none;
  library.AddStatusInfoOfSwgToViewDlg(none);
  EXPECT_EQ(dialog().status_list()->topLevelItemCount(), 0);
  EXPECT_FALSE(dialog().configuration_button()->isEnabled());
  EXPECT_FALSE(dialog().interlocking_button()->isEnabled());
}

// The window has a caption without a close box (its template has no system menu): it goes
// when the editor hides it, so nothing on it offers a close that would do nothing. It is a
// tool window, which a window manager does not minimise (taking the editor's window along).
TEST_F(StatusDialog, TheCaptionHasNoCloseBox) {
  const Qt::WindowFlags flags = dialog().windowFlags();
  EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint)) << "the window system's default buttons are off";
  EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
  for (const Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowSystemMenuHint,
                                      Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                      Qt::WindowContextHelpButtonHint})
    EXPECT_FALSE(flags.testFlag(button)) << button;
  // Compared whole because window types share bits: testFlag(Qt::Tool) would also hold for
  // Qt::SplashScreen, whose value contains all the bits of Qt::Tool.
  EXPECT_EQ(dialog().windowType(), Qt::Tool);
}

// Each button shows its picture, and its hot picture while the mouse is over it; the
// interlocking button's pictures follow its caption ("Interlockings", "Save").
TEST_F(StatusDialog, ButtonsShowTheirPicturesAndHotOnesUnderTheMouse) {
  // Turned into images because QImage compares by pixels, which QPixmap does not offer. Both sides
  // are taken at 16 by 16, since another size would make equal pictures differ.
  auto picture = [](const char* file) {
    return zov::draw_svg(QStringLiteral(":/pentrix_kuv2/") + QLatin1String(file), {16, 16}).toImage();
  };
  auto shown = [](QPushButton* button) { return button->icon().pixmap(16, 16).toImage(); };
  // sendEvent delivers at once, so the picture can be checked right after the call without a pump
  // or a real pointer.
  auto hover = [&](QPushButton* button, bool in) {
    QEvent event(in ? QEvent::Enter : QEvent::Leave);
    QCoreApplication::sendEvent(button, &event);
  };
  QPushButton* configuration = dialog().configuration_button();
  QPushButton* interlocking = dialog().interlocking_button();
  // Two null images compare equal, so the checks below would prove little if a picture failed to
  // load. For the same reason the normal and hot save pictures must differ.
  for (const char* file : {"button_configuration.svg", "button_configuration_hot.svg", "button_interlockings.svg",
                           "button_interlockings_hot.svg", "button_save.svg", "button_save_hot.svg"})
    EXPECT_FALSE(picture(file).isNull()) << file;
  EXPECT_NE(picture("button_save.svg"), picture("button_save_hot.svg"));

  EXPECT_EQ(shown(configuration), picture("button_configuration.svg"));
  EXPECT_EQ(shown(interlocking), picture("button_interlockings.svg"));
  hover(configuration, true);
  EXPECT_EQ(shown(configuration), picture("button_configuration_hot.svg"));
  hover(configuration, false);
  EXPECT_EQ(shown(configuration), picture("button_configuration.svg"));

  configuration->click();
  pump();
  ASSERT_EQ(interlocking->text(), "Save");
  EXPECT_EQ(shown(interlocking), picture("button_save.svg"));
  hover(interlocking, true);
  EXPECT_EQ(shown(interlocking), picture("button_save_hot.svg"));
  hover(interlocking, false);
  EXPECT_EQ(shown(interlocking), picture("button_save.svg"));
}

TEST_F(StatusDialog, ConfigureAndSaveWritesTheConfigurationText) {
  dialog().configuration_button()->click();
  // The window is re-created after the click's handler has returned.
  EXPECT_EQ(dialog().mode(), SWGStatusViewDlg::configure_mode);
  EXPECT_EQ(dialog().interlocking_button()->text(), "Interlockings");
  pump();
  EXPECT_EQ(dialog().interlocking_button()->text(), "Save");
  EXPECT_TRUE(dialog().interlocking_button()->isEnabled());
  // In configuration mode the number can be edited but the type stays fixed, as it comes from the
  // symbol. Whether a row can be made movable depends on its type, hence the different answers for
  // the two rows.
  EXPECT_FALSE(item(0, property::number).IsReadOnly());
  EXPECT_TRUE(item(0, property::type).IsReadOnly());
  EXPECT_FALSE(item(0, property::movable).IsReadOnly()); // a circuit breaker may be a truck
  EXPECT_TRUE(item(1, property::movable).IsReadOnly());

  choose(0, property::number, "S1");
  choose(0, property::movable, "no <fix mounted>");
  choose(0, property::controllable, "yes <controllable>");
  choose(0, property::identifier, "Q0  <tripable, SG No. S1>");
  choose(0, property::power_output, "OM1");
  choose(1, property::number, "S2");
  choose(1, property::identifier, "Q1");
  choose(1, property::interlocking, "no");
  EXPECT_TRUE(port.boxes().empty());

  dialog().interlocking_button()->click();
  ASSERT_EQ(editor.saved_configs.size(), 2u);
  // The choices join up in order: S1 number, S type, F fix mounted, C controllable, Q0 identifier,
  // then 3 after the comma for OM1. The second row was never made controllable and has no power
  // output, so it ends up as S2, T, F, N, Q1 and 0.
  EXPECT_EQ(editor.saved_configs[0].text, "SWG#S1SFCQ0,3");
  // The first row's interlocking was left untouched and is saved as 1; the second was set to "no"
  // and is saved as 0. After the save these show as "not finished" and "----".
  EXPECT_EQ(editor.saved_configs[0].interlocking, 1);
  EXPECT_EQ(editor.saved_configs[1].text, "SWG#S2TFNQ1,0");
  EXPECT_EQ(editor.saved_configs[1].interlocking, 0);
  EXPECT_EQ(editor.saved_names, (std::vector<std::string>{"Circuit breaker", "Disconnector"}));
  pump(); // the re-created window asks the editor for its list again
  EXPECT_EQ(dialog().mode(), SWGStatusViewDlg::view_mode);
  EXPECT_EQ(dialog().interlocking_button()->text(), "Interlockings");
  EXPECT_EQ(dialog().status_list()->cell(0, 2), "finished");
  EXPECT_EQ(dialog().status_list()->cell(0, 3), "not finished");
  EXPECT_EQ(dialog().status_list()->cell(1, 3), "----");
  EXPECT_EQ(item(0, property::number).key(), "S1");
  EXPECT_TRUE(item(0, property::number).IsReadOnly());
}

TEST_F(StatusDialog, InvalidRowKeepsConfigurationMode) {
  dialog().configuration_button()->click();
  pump();
  // The second row is completed and the first left at its invalid number. One bad row stops the
  // whole save, so nothing is written for the good row either.
  choose(1, property::number, "S2");
  choose(1, property::identifier, "Q1");
  dialog().interlocking_button()->click();
  pump();
  const LibraryScope scope;
  EXPECT_EQ(port.box_texts(), std::vector<std::string>{zov::load_string(ids::number_and_identifier_invalid_msg)});
  EXPECT_TRUE(editor.saved_configs.empty());
  EXPECT_EQ(dialog().interlocking_button()->text(), "Save");
  EXPECT_FALSE(item(0, property::number).IsReadOnly());
}

TEST_F(StatusDialog, DuplicateChoiceAsksAndNoRestores) {
  dialog().configuration_button()->click();
  pump();
  // A combined output occupies each of its parts: OL3/OM4 here clashes with plain OM4 in the other
  // row, although the two keys differ.
  choose(1, property::power_output, "OL3/OM4");
  // The box opens and is answered inside choose(), so the answer must be waiting before it. "No"
  // puts back the previous key, "None"; "Yes" below keeps the clash and colours both rows.
  port.answer_box(zov::IdNo);
  choose(0, property::power_output, "OM4");
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.boxes()[0].text, "Power output  : OL3/OM4 is already in use [No. 2] \nPlease use an unassigned one.\n"
                                   "Do you want to continued ?");
  EXPECT_EQ(item(0, property::power_output).key(), "None");

  port.answer_box(zov::IdYes);
  choose(0, property::power_output, "OM4");
  EXPECT_EQ(item(0, property::power_output).key(), "OM4");
  EXPECT_EQ(item(0, property::power_output).value_text_colour(), invalid_colour);
  EXPECT_EQ(item(1, property::power_output).value_text_colour(), invalid_colour);

  // Drops the boxes recorded so far, so that the empty check covers just the next choice. Moving
  // this row to OM1 also clears the colour of the other row, which was not touched.
  port.clear();
  choose(0, property::power_output, "OM1"); // no conflict: both back to black
  EXPECT_TRUE(port.boxes().empty());
  EXPECT_EQ(item(1, property::power_output).value_text_colour(), 0u);
}

TEST_F(StatusDialog, TripableDesignationsExcludeEachOther) {
  // The first row loads as the tripable Q0 and the second as Q10, not tripable. The designations
  // differ, yet making Q10 tripable as well still clashes, since the rule concerns the tripable
  // role and not equal names.
  editor.swgs = {{"SWG#S1SFCQ0,3", "A", "Q0"}, {"SWG#S2LFCQ10,0", "B", "Q10"}};
  std::vector<pentrix::dt_swg_objects_info> list = editor.swgs;
  library.AddStatusInfoOfSwgToViewDlg(list);
  dialog().configuration_button()->click();
  pump();
  port.answer_box(zov::IdNo);
  choose(1, property::identifier, "Q10 <tripable, SG No. S1>");
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.boxes()[0].text, "Internal switchgear identifier\nDo not use a tripable switchgear "
                                   "[Q0  <tripable, SG No. S1>]\nwith the [Q10 <tripable, SG No. S1>]\n"
                                   "Do you want to continued ?");
  EXPECT_EQ(item(1, property::identifier).key(), "Q10 <not tripable>");
}

TEST_F(StatusDialog, SelectionBothWays) {
  dialog().status_list()->setCurrentItem(dialog().status_list()->topLevelItem(1));
  // Setting the current item is not a click, so the signal is emitted by hand. The editor is told
  // the symbol's name, while the caption line shows its designation.
  emit dialog().status_list()->itemClicked(dialog().status_list()->topLevelItem(1), 0);
  EXPECT_EQ(editor.selected, std::vector<std::string>{"Disconnector"});
  EXPECT_EQ(dialog().caption_line()->text(), "No. 2    [Q1]");

  // Names are matched without regard to case, here and for the display string below. An unknown
  // name clears the caption line, and a display string for an unknown symbol leaves the first row
  // as it was.
  library.SelectRowsOfSwgStatusViewDlg("CIRCUIT BREAKER");
  EXPECT_EQ(dialog().caption_line()->text(), "No. 1    [Q0]");
  EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog().caption_line())->text(QAccessible::Name).toStdString(),
            "No. 1    [Q0]")
      << "the caption line is named as it reads";
  EXPECT_TRUE(dialog().rows()[0].parent->IsSelected());
  EXPECT_FALSE(dialog().rows()[1].parent->IsSelected());
  library.SelectRowsOfSwgStatusViewDlg("unknown symbol");
  EXPECT_EQ(dialog().caption_line()->text(), "");

  library.SetSwgDisplayString("disconnector", "Q2");
  EXPECT_EQ(dialog().status_list()->cell(1, 1), "Q2");
  library.SetSwgDisplayString("nothing", "Q7");
  EXPECT_EQ(dialog().status_list()->cell(0, 1), "Q0");
}

// The drawing's captions are 8-bit (Windows-1252) texts: the list shows them decoded, as
// the drawing does.
TEST_F(StatusDialog, EightBitCaptionsShowDecoded) {
  std::vector<pentrix::dt_swg_objects_info> list{{"SWG#S0SFN,0", "Circuit breaker", "Sch\xFCtz 1"},
                                                 {"SWG#S0TFN,0", "Disconnector", "Q1"}};
  library.AddStatusInfoOfSwgToViewDlg(list);
  EXPECT_EQ(dialog().status_list()->cell(0, 1), QStringLiteral("Sch\u00FCtz 1"));
  // Byte 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this text
  // tells the two decodings apart; the umlauts alone would not.
  library.SetSwgDisplayString("disconnector", "Tr\xE4ger \x80");
  EXPECT_EQ(dialog().status_list()->cell(1, 1), QStringLiteral("Tr\u00E4ger \u20AC"));
}

TEST_F(StatusDialog, InterlockingsRunTheEditorAndSaveOnItsOk) {
  editor.swgs = {{"SWG,ConfigStatus=1,#S1SFCQ0,3", "A", "Q0"}, {"SWG,ConfigStatus=3,#S2TFCQ1,0", "B", "Q1"}};
  std::vector<pentrix::dt_swg_objects_info> list = editor.swgs;
  library.AddStatusInfoOfSwgToViewDlg(list);
  bool hidden_meanwhile = false;
  // The script runs during the pump below, while the local flag it captures by reference is still
  // alive. It looks at the status window from inside the modal run, the one moment when that
  // window should be hidden.
  zov::gui::ModalScripts::expect(238, [&](QDialog&) {
    hidden_meanwhile = !dialog().isVisible();
    return static_cast<int>(QDialog::Accepted);
  });
  dialog().interlocking_button()->click();
  EXPECT_TRUE(zov::gui::ModalScripts::pending(238)); // not inside the click's handler
  pump();
  EXPECT_FALSE(zov::gui::ModalScripts::pending(238));
  EXPECT_TRUE(hidden_meanwhile);
  // Accepting saves every row, including B, whose status 3 means it has no interlocking of its
  // own.
  EXPECT_EQ(editor.saved_interlocking, (std::vector<std::string>{"A", "B"}));
  EXPECT_TRUE(dialog().isVisible());
  EXPECT_EQ(dialog().status_list()->topLevelItemCount(), 2); // the editor's list again

  // Emptied so that the names saved by the accepted run cannot hide what the rejected one does.
  editor.saved_interlocking.clear();
  zov::gui::ModalScripts::expect(238, [](QDialog&) { return static_cast<int>(QDialog::Rejected); });
  dialog().interlocking_button()->click();
  pump();
  EXPECT_TRUE(editor.saved_interlocking.empty());
}

TEST_F(StatusDialog, ShowAndHideKeepOneDialog) {
  SWGStatusViewDlg* first = library.status_dialog();
  // Hiding empties the list but keeps the dialog object. Showing it twice in a row is allowed and
  // returns 1 both times, with the same object.
  EXPECT_EQ(library.DoSwgStatusViewDlg(0), 1);
  EXPECT_FALSE(first->isVisible());
  EXPECT_EQ(first->status_list()->topLevelItemCount(), 0);
  EXPECT_EQ(library.DoSwgStatusViewDlg(1), 1);
  EXPECT_EQ(library.DoSwgStatusViewDlg(1), 1);
  EXPECT_EQ(library.status_dialog(), first);
  EXPECT_TRUE(first->isVisible());
}

// The place kept is the window's inside, so a window shown again stands where it stood,
// whatever frame a window manager gives it.
TEST_F(StatusDialog, PositionIsStoredAndUsedWithinBounds) {
  dialog().move(40, 50);
  const QRect shown = dialog().geometry();
  library.DoSwgStatusViewDlg(0);
  CRegistry registry(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.VerifyKey(HKEY_CURRENT_USER, "Software\\ZOV\\pentrix\\ConfigStatusViewDialog"));
  int left = 0, top = 0;
  ASSERT_TRUE(registry.Read("left", left));
  ASSERT_TRUE(registry.Read("top", top));
  EXPECT_EQ(left, shown.left());
  EXPECT_EQ(top, shown.top());
  library.DoSwgStatusViewDlg(1);
  EXPECT_EQ(dialog().geometry(), shown) << "shown again where it stood";
  // Hiding stores the window's current place, so each case below hides first, then writes its
  // edges, then shows. Writing before hiding would have the test's values overwritten.
  library.DoSwgStatusViewDlg(0);

  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // QRect's right and bottom are inclusive, so a left edge at right - 9 leaves just ten columns on
  // the screen, and likewise ten lines at the bottom.
  registry.Write("left", available.right() - 9);
  registry.Write("top", available.bottom() - 9);
  registry.Write("right", available.right() + 600);
  registry.Write("bottom", available.bottom() + 600);
  library.DoSwgStatusViewDlg(1);
  zov::gui::testing::process_pending();
  EXPECT_TRUE(available.contains(dialog().frameGeometry())) << "past the right and bottom edges: moved back";
  EXPECT_EQ(dialog().frameGeometry().right(), available.right());
  EXPECT_EQ(dialog().frameGeometry().bottom(), available.bottom());
  library.DoSwgStatusViewDlg(0);
  // Negative edges still form a usable rectangle, 510 wide and 280 high, though it lies wholly
  // above the screen. It is accepted and then moved to the top left corner.
  registry.Write("left", -10);
  registry.Write("bottom", -20);
  registry.Write("top", -300);
  registry.Write("right", 500);
  library.DoSwgStatusViewDlg(1);
  EXPECT_EQ(dialog().frameGeometry().topLeft(), available.topLeft()) << "taken, and kept on the screen";

  // A place stored near the right edge for a window of another width (another language): the
  // whole window stays on the screen.
  library.DoSwgStatusViewDlg(0);
  // The stored rectangle is 150 wide but the window is more than 200, so the fit has to be worked
  // out from the window's real width and not from the stored right edge.
  registry.Write("left", available.right() - 200);
  registry.Write("top", 100);
  registry.Write("right", available.right() - 200 + 150);
  registry.Write("bottom", 740);
  library.DoSwgStatusViewDlg(1);
  EXPECT_GT(dialog().frameGeometry().width(), 200);
  EXPECT_EQ(dialog().frameGeometry().right(), available.right());
  EXPECT_EQ(dialog().geometry().top(), 100) << "the stored inside, where it fits";

  // Edges whose difference overflows are no place: the dialog stays where it was.
  library.DoSwgStatusViewDlg(0);
  const QRect before = dialog().frameGeometry();
  // With top at -2147483648 and a bottom of 740, for example, the height would be 2147484388,
  // beyond the largest int, 2147483647. The earlier frame is taken after hiding and must come back
  // unchanged.
  registry.Write("top", int(0x80000000u));
  registry.Write("right", 0x7fffffff);
  library.DoSwgStatusViewDlg(1);
  EXPECT_EQ(dialog().frameGeometry(), before);
}

} // namespace
} // namespace devicelib
