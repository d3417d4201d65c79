// The interlocking editor and the information sheet's interlocking page, driven offscreen
// through a fake editor: what they offer, show and store, and where the editor opens.
#include "devicelib/interlock/c_ilock_edit_dlg.h"
#include "devicelib/interlock/c_ilock_read_only_page.h"
#include "devicelib/interlock/ilock_conditions_view.h"
#include "devicelib/interlock/ilock_grid.h"
#include "devicelib/interlock/interlock_texts.h"
#include "devicelib/interlock/tests/fake_ilock_host.h"

#include "common/registry/registry.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/gui/texts.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPoint>
#include <QScreen>

#include <QTest>

#include <gtest/gtest.h>

#include <cstring>

namespace devicelib {
namespace {

// Gives each test English texts, no stored place and three named switchgears. The host's drawing
// is what a dialog or page fetches from, and matrix is what it works on, so the tests put codes
// into drawing and look for the outcome in matrix.
struct InterlockDialogs : ::testing::Test {
  InterlockDialogs() {
    // Comes first, as Qt widgets need an application object.
    zov::gui::testing::test_app();
    use_language(false);
    CRegistry registry(HKEY_CURRENT_USER);
    // The registry outlasts a test, so a place stored by one test would otherwise move the dialogs
    // of the next.
    registry.DeleteValueKey(HKEY_CURRENT_USER, status_dialog_place_key);
    host.names = {{1, "Q0 incomer"}, {2, "Q1 busbar"}, {3, "Q8 earth"}};
  }
  ~InterlockDialogs() override {
    // Both tables go, whichever language was in use, because use_language hands over both.
    zov::gui::ResourceChain::remove(&interlock_string_table(true));
    zov::gui::ResourceChain::remove(&interlock_string_table(false));
  }

  static void use_language(bool german) {
    zov::gui::use_texts(german ? zov::gui::text_language::german : zov::gui::text_language::english,
                        interlock_string_table(true), interlock_string_table(false));
  }

  // Keeps the order of the list, so a comparison checks the order as well as the texts.
  static QStringList entries(const QComboBox& combo) {
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
      texts << combo.itemText(i);
    return texts;
  }

  // Picks text in the drop-down list of an operand cell, as a user does.
  static void pick(IlockGrid& grid, int term, int operand, const QString& text) {
    QTableWidgetItem* cell = grid.item(term + 1, operand + 1);
    grid.setCurrentItem(cell);
    grid.editItem(cell);
    // The view makes its cell editors children of the viewport, so an open list is found there.
    auto* combo = grid.viewport()->findChild<QComboBox*>();
    ASSERT_NE(combo, nullptr) << "the cell opens no drop-down list";
    const int index = combo->findText(text);
    ASSERT_GE(index, 0) << text.toStdString() << " is not offered";
    // Setting the index by program does not emit activated, and the delegate commits on that
    // signal alone, so it is emitted by hand.
    combo->setCurrentIndex(index);
    emit combo->activated(index);
    QCoreApplication::processEvents();
  }

  static void click(QWidget& dialog, int id) {
    auto* button = qobject_cast<QAbstractButton*>(zov::gui::find_control(&dialog, id));
    // A failed ASSERT leaves only this helper; the test that called it runs on.
    ASSERT_NE(button, nullptr);
    button->click();
  }

  static QString caption(const QWidget& dialog, int id) {
    // The id must belong to a label, as the result of the cast is used at once.
    return qobject_cast<QLabel*>(zov::gui::find_control(&dialog, id))->text();
  }

  // Reads a word from the block's raw bytes, low byte first, so that a test checks where a code
  // lies and not only its value: the bytes 5, 0 give 5. The offset must leave room for two bytes.
  static std::uint16_t word_at(const pentrix::dt_binfile_logic_block& block, std::size_t offset) {
    unsigned char bytes[sizeof block];
    std::memcpy(bytes, &block, sizeof block);
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
  }

  static constexpr int save_id = 1;
  static constexpr int cancel_id = 2;

  testing::FakeIlockHost host;
  pentrix::dt_binfile_logic matrix{};
  // Switchgears 2 and 3 want interlocking and 1 does not. 2 comes first and so is the one shown on
  // opening.
  const RowPairs pairs_2_1_3{{{2, 1}, {1, 0}, {3, 1}}};
};

TEST_F(InterlockDialogs, TheEditorOffersOnlySwitchgearsThatWantInterlocking) {
  host.drawing.blocks[0].on[0] = 4;
  // Codes run in threes for each switchgear: on, off, fail. So 7 = 2 × 3 + 1 is S3 on, 4 is S2 on
  // and 2 is S1 off.
  host.drawing.blocks[1].on[0] = 7;
  // Words run term by term: index 6 = 1 × 5 + 1 is term 1, operand 1, both counted from 0.
  host.drawing.blocks[1].off[6] = 2;
  // Set in the caller's matrix only. The header must survive both the fetch and the clearing of
  // the block's codes.
  matrix.blocks[0].header = 3;
  CilockEditDlg dialog(matrix, host, pairs_2_1_3, nullptr);
  const IlockConditionsView& view = *dialog.conditions();

  EXPECT_EQ(host.fetches, 1);
  EXPECT_EQ(entries(*view.choice()), (QStringList{"S2", "S3"}));
  EXPECT_EQ(view.choice()->currentText(), "S2");
  EXPECT_EQ(view.current_switchgear(), 2);
  EXPECT_EQ(caption(dialog, 1083), "Select  switchgear : [name = Q1 busbar]");
  // The fetch brought a 4 here from the drawing; choosing the switchgears cleared it again.
  EXPECT_EQ(matrix.blocks[0].on[0], 0) << "switchgear 1 wants no interlocking";
  EXPECT_EQ(matrix.blocks[0].header, 3);

  const IlockGrid& on = *view.grid(Command::on);
  const IlockGrid& off = *view.grid(Command::off);
  EXPECT_EQ(on.cell_text(0, 0), "S3 on");
  EXPECT_EQ(off.cell_text(1, 1), "S1 off");
  EXPECT_EQ(on.cell_text(4, 4), "----");
  // The editor offers on and off of the interlocked switchgears only: nothing of S1 and no failure
  // positions.
  EXPECT_EQ(on.choices(), (QStringList{"----", "S2 on", "S2 off", "S3 on", "S3 off"}));
  EXPECT_EQ(on.item(0, 0)->text(), "ON condition");
  EXPECT_EQ(off.item(0, 0)->text(), "OFF condition");
  EXPECT_EQ(on.item(0, 1)->text(), "Operand 1");
  EXPECT_EQ(on.item(0, 5)->text(), "AND operand 5");
  EXPECT_EQ(on.item(2, 0)->text(), "OR term 2");
  EXPECT_EQ(on.item(1, 1)->background().color(), QColor(237, 240, 250));
  EXPECT_EQ(on.item(2, 1)->background().color(), QColor(206, 218, 239));
  EXPECT_EQ(on.item(0, 3)->background().color(), QColor(255, 255, 224));
  EXPECT_FALSE(on.item(0, 3)->flags() & Qt::ItemIsEditable);
  EXPECT_EQ(on.item(1, 1)->data(Qt::AccessibleTextRole).toString(), "Term 1, Operand 1: S3 on");
}

TEST_F(InterlockDialogs, SavingAChosenOperandWritesItsCodeIntoTheBlock) {
  const RowPairs pairs{{{1, 1}, {2, 1}}};
  CilockEditDlg dialog(matrix, host, pairs, nullptr);
  dialog.show();
  IlockGrid& on = *dialog.conditions()->grid(Command::on);
  // S2 off is code 1 × 3 + 2 = 5, expected after the save at byte 2, the word of the first ON
  // cell.
  pick(on, 0, 0, "S2 off");
  EXPECT_EQ(on.cell_text(0, 0), "S2 off");
  EXPECT_EQ(on.item(1, 1)->data(Qt::AccessibleTextRole).toString(), "Term 1, Operand 1: S2 off");
  EXPECT_EQ(word_at(matrix.blocks[0], 2), 0) << "nothing is stored before Save";

  click(dialog, save_id);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(word_at(matrix.blocks[0], 2), 5);
}

TEST_F(InterlockDialogs, WordsThatNoChoiceNamesSurviveASave) {
  pentrix::dt_binfile_logic_block& block = host.drawing.blocks[0];
  block.on[0] = 3;   // a failure position
  block.on[1] = 16;  // no condition
  block.off[2] = 42; // beyond the table
  // A code the list does offer, to show that ordinary words survive beside the odd ones.
  block.off[3] = 5;
  CilockEditDlg dialog(matrix, host, RowPairs{{{1, 1}, {2, 1}}}, nullptr);
  dialog.show();
  IlockGrid& on = *dialog.conditions()->grid(Command::on);
  IlockGrid& off = *dialog.conditions()->grid(Command::off);
  EXPECT_EQ(on.cell_text(0, 0), "S1 fail");
  EXPECT_EQ(on.cell_text(0, 1), "ILOCK_NO_CONDITION");
  // 42 looks just like an empty cell here, yet saving must not turn it into 0.
  EXPECT_EQ(off.cell_text(0, 2), "----");

  click(dialog, save_id);
  EXPECT_EQ(matrix.blocks[0].on[0], 3);
  EXPECT_EQ(matrix.blocks[0].on[1], 16);
  EXPECT_EQ(matrix.blocks[0].off[2], 42);
  EXPECT_EQ(matrix.blocks[0].off[3], 5);
}

TEST_F(InterlockDialogs, AnOperandPickedOverAWordBeyondTheTableReplacesIt) {
  host.drawing.blocks[0].off[2] = 42;
  CilockEditDlg dialog(matrix, host, RowPairs{{{1, 1}, {2, 1}}}, nullptr);
  dialog.show();
  // Term 0, operand 2 is word 2, the one holding 42. As the cell's text now changes, its code 4
  // must be written.
  pick(*dialog.conditions()->grid(Command::off), 0, 2, "S2 on");
  click(dialog, save_id);
  EXPECT_EQ(matrix.blocks[0].off[2], 4);
}

TEST_F(InterlockDialogs, SwitchingKeepsTheEditsAndCancelStoresNothingMore) {
  CilockEditDlg dialog(matrix, host, pairs_2_1_3, nullptr);
  dialog.show();
  IlockConditionsView& view = *dialog.conditions();
  // Term 1, operand 2 is word 1 × 5 + 2 = 7, and S3 off is code 2 × 3 + 2 = 8.
  pick(*view.grid(Command::on), 1, 2, "S3 off");
  // The new index runs change_switchgear, which stores S2's grids before it loads S3's.
  view.choice()->setCurrentText("S3");
  EXPECT_EQ(view.current_switchgear(), 3);
  EXPECT_EQ(caption(dialog, 1083), "Select  switchgear : [name = Q8 earth]");
  EXPECT_EQ(matrix.blocks[1].on[7], 8) << "S2's edit is stored when S3 is chosen";
  EXPECT_EQ(view.grid(Command::on)->cell_text(1, 2), "----") << "S3's own codes are shown";

  pick(*view.grid(Command::off), 0, 0, "S2 on");
  view.choice()->setCurrentText("S2");
  EXPECT_EQ(view.grid(Command::on)->cell_text(1, 2), "S3 off");
  // The last cell, word 4 × 5 + 4 = 24. No switch follows this pick, so it exists only in the grid
  // when Cancel is clicked.
  pick(*view.grid(Command::off), 4, 4, "S3 on");
  click(dialog, cancel_id);
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  EXPECT_EQ(matrix.blocks[2].off[0], 4) << "stored by the switch before";
  EXPECT_EQ(matrix.blocks[1].off[24], 0) << "Cancel stores the grids shown";
}

TEST_F(InterlockDialogs, WithoutInterlockingTheChoiceIsEmptyAndSwitchgearOneShows) {
  host.drawing.blocks[0].on[0] = 4;
  // The only pair is switchgear 2, which wants no interlocking, so the list is empty. Switchgear 1
  // has no pair and its block is not cleared, hence its code 4 still shows as "S2 on".
  CilockEditDlg dialog(matrix, host, RowPairs{{{2, 0}}}, nullptr);
  EXPECT_EQ(dialog.conditions()->choice()->count(), 0);
  EXPECT_EQ(dialog.conditions()->current_switchgear(), 1);
  EXPECT_EQ(dialog.conditions()->grid(Command::on)->cell_text(0, 0), "S2 on");
  // fill_choice returns before set_caption when nothing is offered, so no name part appears.
  EXPECT_EQ(caption(dialog, 1083), "Select switchgear : ");
}

TEST_F(InterlockDialogs, AMissingDisplayNameLeavesTheNameEmpty) {
  // The fake host answers an unknown number with an empty string, which the caption takes as it
  // is.
  host.names.clear();
  CilockEditDlg dialog(matrix, host, pairs_2_1_3, nullptr);
  EXPECT_EQ(caption(dialog, 1083), "Select  switchgear : [name = ]");
}

TEST_F(InterlockDialogs, TheEditorOpensWhereTheStatusDialogWasWhenBothEdgesReadWholeOnTheScreen) {
  {
    // Built only for what its constructor does on the way: reading the place makes the key.
    CilockEditDlg first(matrix, host, pairs_2_1_3, nullptr);
    CRegistry registry(HKEY_CURRENT_USER);
    EXPECT_TRUE(registry.Open(HKEY_CURRENT_USER, status_dialog_place_key)) << "a first opening makes the key";
  }
  CRegistry registry(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.Open(HKEY_CURRENT_USER, status_dialog_place_key));
  registry.Write("top", 140);
  // One edge alone makes no corner, so "top" without "left" counts as nothing stored.
  EXPECT_EQ(read_editor_place(), std::nullopt);
  registry.Write("left", 90);
  EXPECT_EQ(read_editor_place(), QPoint(90, 140));
  {
    CilockEditDlg dialog(matrix, host, pairs_2_1_3, nullptr);
    EXPECT_EQ(dialog.pos(), QPoint(90, 140));
  }
  // A number, but no coordinate. It voids the whole corner, although "top" still holds 140.
  registry.Write("left", 5000000);
  EXPECT_EQ(read_editor_place(), std::nullopt);

  // A corner near the right and bottom edges: the editor, larger than the status dialog, stands
  // whole on the screen.
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // A corner 20 pixels from the far edges leaves no room for the dialog, which must move left and
  // up until its frame ends at both edges.
  registry.Write("left", available.right() - 20);
  registry.Write("top", available.bottom() - 20);
  CilockEditDlg dialog(matrix, host, pairs_2_1_3, nullptr);
  dialog.show();
  // The frame is measured only after the events that showing the window raised have been handled.
  zov::gui::testing::process_pending();
  EXPECT_TRUE(available.contains(dialog.frameGeometry()));
  EXPECT_EQ(dialog.frameGeometry().right(), available.right());
  EXPECT_EQ(dialog.frameGeometry().bottom(), available.bottom());
}

TEST_F(InterlockDialogs, ThePageListsItsSwitchgearsInTextOrderAndChangesNothingItself) {
  host.drawing.blocks[0].on[0] = 4;
  host.drawing.blocks[2].on[0] = 1;
  host.drawing.blocks[2].off[24] = 3;
  // 13 = 4 × 3 + 1 is S5 on. It sits in S2's block and is seen only after the switch to S2.
  host.drawing.blocks[1].on[3] = 13;
  // The digit after "#S" is the switchgear, so the texts name 3, 1 and 2. S1 drops out, and the
  // page keeps S3 before S2, where the editor would sort them.
  const std::vector<std::string> texts{"SWG,ConfigStatus=2,#S3SFCQ0,1", "SWG,ConfigStatus=3,#S1SFCQ1,3",
                                       "SWG,ConfigStatus=1,#S2TFNQ2,0"};
  CilockReadOnlyPage page(matrix, host, texts, nullptr);
  page.show();
  IlockConditionsView& view = *page.conditions();
  EXPECT_EQ(host.fetches, 1);
  EXPECT_EQ(entries(*view.choice()), (QStringList{"S3", "S2"}));
  EXPECT_EQ(view.current_switchgear(), 3);
  EXPECT_EQ(caption(page, 1084), "Select  switchgear : [name = Q8 earth]");
  EXPECT_EQ(matrix.blocks[0].on[0], 0) << "switchgear 1 has status 3";

  IlockGrid& on = *view.grid(Command::on);
  // The cell reads "S1 on" while the list has "SG1 ON": cell texts are made from the codes, not
  // taken from the choices.
  EXPECT_EQ(on.cell_text(0, 0), "S1 on");
  EXPECT_EQ(view.grid(Command::off)->cell_text(4, 4), "S1 fail");
  // "----" and three positions for each of five switchgears: 1 + 5 × 3 = 16.
  EXPECT_EQ(on.choices().size(), 16);
  EXPECT_EQ(on.choices().front(), "----");
  EXPECT_EQ(on.choices()[1], "SG1 ON");
  EXPECT_EQ(on.choices().back(), "SG5 FAIL");
  EXPECT_EQ(on.item(3, 2)->background().color(), QColor(255, 255, 247));

  // A read-only cell opens no drop-down list, neither by program, mouse nor key, and keeps
  // its text.
  QTableWidgetItem* cell = on.item(1, 1);
  on.setCurrentItem(cell);
  on.editItem(cell);
  const QRect place = on.visualItemRect(cell);
  // Mouse events go to the viewport, where the cells are drawn, and keys to the grid itself.
  QTest::mouseClick(on.viewport(), Qt::LeftButton, {}, place.center());
  QTest::mouseDClick(on.viewport(), Qt::LeftButton, {}, place.center());
  QTest::keyClick(&on, Qt::Key_F2);
  QTest::keyClick(&on, Qt::Key_Space);
  QCoreApplication::processEvents();
  EXPECT_EQ(on.viewport()->findChild<QComboBox*>(), nullptr);
  EXPECT_EQ(on.cell_text(0, 0), "S1 on");

  // The switch stores S3's grids and store_current then stores S2's, so both blocks are written
  // from their cells and must come out with the codes they had.
  view.choice()->setCurrentText("S2");
  EXPECT_EQ(on.cell_text(0, 3), "S5 on");
  page.store_current();
  EXPECT_EQ(matrix.blocks[2].on[0], 1);
  EXPECT_EQ(matrix.blocks[2].off[24], 3);
  EXPECT_EQ(matrix.blocks[1].on[3], 13);
}

TEST_F(InterlockDialogs, TheTextsComeInTheLanguageInUse) {
  // Must come before the dialog is built, because its constructor reads the texts once.
  use_language(true);
  CilockEditDlg dialog(matrix, host, pairs_2_1_3, nullptr);
  EXPECT_EQ(dialog.windowTitle(), "Verriegelungsstatus");
  EXPECT_EQ(caption(dialog, 1083), QString::fromUtf8("Schaltgerät wählen : [Name = Q1 busbar]"));
  EXPECT_EQ(dialog.conditions()->grid(Command::on)->item(2, 0)->text(), "ODER Term 2");
  auto* save = qobject_cast<QAbstractButton*>(zov::gui::find_control(&dialog, save_id));
  // The button's own text keeps the shortcut mark; only its accessible name goes without.
  EXPECT_EQ(save->text(), "&Speichern");
}

} // namespace
} // namespace devicelib
