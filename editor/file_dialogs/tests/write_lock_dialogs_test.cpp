// The write-lock dialogs driven as a user drives them, with the editor's own texts: a locked
// drawing opened with its password, after a wrong one, or read-only; the password of a locked
// save; the password change; the options stored however the dialog closes.

#include "common/controls/c_property_tree_ctrl.h"
#include "editor/draw/shapes.h"
#include "editor/file_dialogs/file_dialog_ids.h"
#include "editor/file_dialogs/write_lock_dialogs.h"
#include "editor/files/write_lock_crc.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/resource_chain.h"
#include "platform/gui/resource_provider.h"
#include "platform/gui/svg_picture.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/registry/tests/registry_test_folder.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

namespace zov::language {
// Declared by hand instead of through a header, so this line has to match the definition it is
// linked with.
zov::gui::StringTable& pentrix_test_strings_en();
}

namespace pentrix {
namespace {

using zov::gui::ModalScripts;
namespace control = file_dialogs::control;
namespace dialog = file_dialogs::dialog;

// The resource chain and the dialog scripts are global. What SetUp adds, TearDown has to take away
// again, or it would reach into the next test.
class WriteLockDialogs : public zov::test_support::RegistryFolderWithPortTest {
protected:
  void SetUp() override {
    zov::gui::testing::test_app(); // before the scripted port, which the application would replace
    RegistryFolderWithPortTest::SetUp();
    zov::gui::ResourceChain::add(&zov::language::pentrix_test_strings_en());
    ModalScripts::reset();
    // A dialog that no script expects is refused and noted instead of waiting for a user, which
    // would hang the test. TearDown then reports it.
    ModalScripts::refuse_unscripted(true);
  }
  void TearDown() override {
    // Asked before the reset, which starts the record afresh.
    EXPECT_TRUE(ModalScripts::unscripted_runs().empty());
    ModalScripts::reset();
    zov::gui::ResourceChain::remove(&zov::language::pentrix_test_strings_en());
    RegistryFolderWithPortTest::TearDown();
  }

  // Types text into the field id of the dialog and presses the button.
  static void type_and_press(zov::gui::Dialog& d, int field, const std::string& text, int button = zov::IdOk) {
    d.item_as<QLineEdit>(field)->setText(QString::fromStdString(text));
    d.item_as<QPushButton>(button)->click();
  }
  // Every field and button of the dialog has a name assistive tools can read.
  static void expect_named(const QWidget& d) {
    for (const QWidget* w : d.findChildren<QWidget*>()) {
      if (qobject_cast<const QAbstractSpinBox*>(w->parentWidget()))
        continue; // the date and time fields' inner edits: the field carries the name
      // Fields are asked for their accessible name and buttons for their caption. Other widgets
      // get the text "not asked", which is not empty and so passes the check below.
      const bool field = qobject_cast<const QLineEdit*>(w) || qobject_cast<const QPlainTextEdit*>(w) ||
                         qobject_cast<const QAbstractSpinBox*>(w);
      const auto* button = qobject_cast<const QAbstractButton*>(w);
      const QString name = field ? w->accessibleName() : button ? button->text() : QString("not asked");
      EXPECT_FALSE(name.isEmpty()) << w->objectName().toStdString();
    }
  }

  std::string store_path() const { return m_folder + "/private/write-lock"; }

  // Clicks the comment's value in the options' tree, as the user starts editing it; the
  // editor, its cursor at the end.
  static QPlainTextEdit* open_comment_editor(c_dlg_write_lock_options& d) {
    proptree::CPropertyTreeEditItem* item = d.comment_item();
    // The rectangle of the value is in the coordinates of the list's viewport, so the click goes
    // to the viewport and not to the tree itself.
    QTest::mouseClick(d.tree()->list()->viewport(), Qt::LeftButton, {}, d.tree()->value_rect(*item).center());
    auto* editor = qobject_cast<QPlainTextEdit*>(d.tree()->editor(*item));
    EXPECT_TRUE(editor && editor->isVisible());
    if (editor)
      editor->moveCursor(QTextCursor::End);
    return editor;
  }
};

// The bytes of a write-locked drawing file, built in memory. The lock is set with the check value
// of the password, the same function that the options test uses to verify a stored password.
std::vector<std::uint8_t> locked_drawing(std::string_view password) {
  CExtDataModel model;
  model.AddInformationShapes();
  model.set_device_type(4);
  model.set_protection(1, write_lock_crc(password));
  return DrawingFileBytes(model);
}

TEST_F(WriteLockDialogs, ALockedDrawingOpensWithItsPasswordAfterAWrongOne) {
  ModalScripts::expect(dialog::unlock, [](QDialog& base) -> int {
    auto& d = static_cast<zov::gui::Dialog&>(base);
    EXPECT_EQ(d.windowTitle().toStdString(), "Write lock password");
    EXPECT_EQ(d.item_text(control::read_only), "Open with &write lock");
    expect_named(d);
    // The picture is drawn here independently and one pixel of it is checked to be opaque. Without
    // that, the comparison below would also pass for two blank images.
    const QImage drawn = zov::draw_svg(QString::fromLatin1(file_dialogs::lock_picture), {48, 48}).toImage();
    EXPECT_NE(drawn.pixelColor(35, 36).alpha(), 0) << "the padlock is drawn";
    if (auto* picture = d.item_as<QLabel>(control::lock_picture)) { // bitmap 202
      EXPECT_EQ(picture->pixmap().toImage(), drawn);
      EXPECT_EQ(picture->accessibleName().toStdString(), "Locked drawing");
    } else {
      ADD_FAILURE() << "no picture";
    }
    // One letter off the right password. The dialog has to show its message, stay open and empty
    // the field, so that the next attempt starts clean.
    type_and_press(d, control::unlock_password, "abd");
    EXPECT_TRUE(d.isVisible()) << "a wrong password keeps the dialog open";
    EXPECT_TRUE(d.item_as<QLineEdit>(control::unlock_password)->text().isEmpty());
    type_and_press(d, control::unlock_password, "abc");
    return zov::IdCancel; // used only when the dialog did not end itself
  });
  CExtDataModel model;
  DialogUnlockPrompt prompt;
  // The script above runs inside this call, as the prompt opens the dialog modally.
  EXPECT_EQ(LoadDrawing(model, locked_drawing("abc"), prompt).status, LoadStatus::opened);
  EXPECT_EQ(m_ui.box_texts(), std::vector<std::string>{"The password isn't correct"});
  EXPECT_TRUE(model.design_mode());
}

TEST_F(WriteLockDialogs, TheWriteLockButtonOpensReadOnlyAndCancelOpensNothing) {
  // Two scripts for the same dialog are used in the order they were registered: this one for the
  // first LoadDrawing, the next for the second.
  ModalScripts::expect(dialog::unlock, [](QDialog& base) -> int {
    static_cast<zov::gui::Dialog&>(base).item_as<QPushButton>(control::read_only)->click();
    return zov::IdCancel;
  });
  ModalScripts::expect(dialog::unlock, [](QDialog& base) -> int {
    // The right password is typed and Cancel pressed, so the outcome depends on the button and not
    // on the field. The script returns IdOk, the opposite of what is expected, so a dialog that
    // did not end itself would show.
    type_and_press(static_cast<zov::gui::Dialog&>(base), control::unlock_password, "abc", zov::IdCancel);
    return zov::IdOk;
  });
  CExtDataModel model;
  DialogUnlockPrompt prompt;
  EXPECT_EQ(LoadDrawing(model, locked_drawing("abc"), prompt).status, LoadStatus::opened_read_only);
  EXPECT_FALSE(model.design_mode()) << "the save commands follow design mode";
  CExtDataModel other;
  EXPECT_EQ(LoadDrawing(other, locked_drawing("abc"), prompt).status, LoadStatus::cancelled);
  // A cancelled load leaves the model without any shapes, not even those that every drawing starts
  // with.
  EXPECT_TRUE(other.shapes().empty());
}

TEST_F(WriteLockDialogs, TheSavePasswordIsTheTextEnteredOrNothing) {
  ModalScripts::expect(dialog::password_input, [](QDialog& base) {
    auto& d = static_cast<zov::gui::Dialog&>(base);
    expect_named(d);
    type_and_press(d, control::password_input, "abc");
    return zov::IdCancel;
  });
  ModalScripts::expect(dialog::password_input, [](QDialog& base) {
    type_and_press(static_cast<zov::gui::Dialog&>(base), control::password_input, "abc", zov::IdCancel);
    return zov::IdOk;
  });
  DialogPasswordEntry entry;
  // Nothing has been stored under this path, so there is no password to fall back on and the
  // dialog has to ask.
  const WriteLockStore store(store_path());
  // The check value of the entered "abc". The second call asks again, so a password entered for
  // one save is not kept for the next.
  EXPECT_EQ(locked_save_check_value(store, {}, entry), 0x5749u);
  EXPECT_EQ(locked_save_check_value(store, {}, entry), std::nullopt) << "Cancel cancels the save";
}

TEST_F(WriteLockDialogs, OptionsShowAndStoreTheSettingsAndChangeThePassword) {
  ASSERT_TRUE(store_save_settings({true, "Ann", false, "first issue"}));
  WriteLockStore store(store_path());
  // Registered ahead of the options although it opens from inside them: scripts are found by the
  // dialog's number, and this one has to be ready when the options' script clicks the button.
  ModalScripts::expect(dialog::change_password, [](QDialog& base) {
    auto& d = static_cast<zov::gui::Dialog&>(base);
    expect_named(d);
    d.item_as<QLineEdit>(control::new_password)->setText("secret1");
    // The two entries differ, which brings up the single message counted at the end. Only the
    // confirmation is typed again, so the new password must still be in its field.
    type_and_press(d, control::confirmation, "secret2");
    EXPECT_TRUE(d.isVisible()) << "a differing confirmation keeps the dialog open";
    type_and_press(d, control::confirmation, "secret1");
    EXPECT_FALSE(d.isVisible());
    return zov::IdCancel;
  });
  ModalScripts::expect(dialog::options, [](QDialog& base) -> int {
    auto& d = static_cast<c_dlg_write_lock_options&>(base);
    expect_named(d);
    EXPECT_TRUE(d.is_item_checked(control::auto_save));
    EXPECT_EQ(d.item_text(control::creator), "Ann");
    EXPECT_EQ(d.item_text(control::stored_password), "");
    EXPECT_EQ(d.comment_item()->GetText(), "first issue");
    d.item_as<QPushButton>(control::change_password)->click();
    // The field shows a fixed placeholder once a password is stored, never the password. Before
    // the change it was empty.
    EXPECT_EQ(d.item_text(control::stored_password), std::string(password_placeholder));
    d.check_item(control::version_dialog, true);
    d.item_as<QLineEdit>(control::creator)->setText("Bea");
    if (QPlainTextEdit* editor = open_comment_editor(d)) {
      QTest::keyClick(editor, Qt::Key_Return); // a line break, not OK
      QTest::keyClicks(editor, "second issue");
    }
    EXPECT_TRUE(d.isVisible());
    // The comment's editor is still open at this point. Closing has to take over the text being
    // typed, even by way of Cancel.
    QTest::mouseClick(d.item_as<QPushButton>(zov::IdCancel), Qt::LeftButton);
    return zov::IdOk;
  });
  c_dlg_write_lock_options options(store);
  EXPECT_EQ(options.do_modal(), zov::IdCancel);
  EXPECT_EQ(read_save_settings(), (SaveSettings{true, "Bea", true, "first issue\nsecond issue"})) << "Cancel stores too";
  // What is stored is the check value of the confirmed password. Cancelling the options afterwards
  // does not take the change back.
  EXPECT_EQ(store.check_value(), write_lock_crc("secret1"));
  EXPECT_EQ(m_ui.box_texts().size(), 1u);
}

// The tree of the options: the date and time of now (shown, not stored) and the comment, or
// the default comment "Comments..." when none is stored, in blue; closing the dialog stores
// the comment typed there.
TEST_F(WriteLockDialogs, OptionsShowDateTimeAndCommentInThePropertyTree) {
  ASSERT_TRUE(store_save_settings({false, "Ann", false, ""}));
  WriteLockStore store(store_path());
  ModalScripts::expect(dialog::options, [](QDialog& base) -> int {
    auto& d = static_cast<c_dlg_write_lock_options&>(base);
    EXPECT_EQ(zov::gui::find_control(&d, control::tree), d.tree());
    EXPECT_EQ(d.tree()->GetColumn(), 90);
    proptree::CPropertyTreeDateItem* date = d.date_item();
    proptree::CPropertyTreeDateItem* time = d.time_item();
    proptree::CPropertyTreeEditItem* comment = d.comment_item();
    // The ASSERT macros leave with a plain return and cannot be used in a lambda that returns an
    // int, so the failure is added by hand and the script left before it uses a null item.
    if (!date || !time || !comment) {
      ADD_FAILURE() << "the tree's items are missing";
      return zov::IdCancel;
    }
    EXPECT_EQ(date->GetParentItem()->GetLabelText(), "Date and Time");
    EXPECT_EQ(date->GetLabelText(), "Date");
    EXPECT_EQ(date->format(), "d.MM.yyyy");
    EXPECT_EQ(time->GetLabelText(), "Time");
    EXPECT_EQ(time->format(), "hh:mm");
    const QDateTime shown = d.tree()->date_time(*date);
    EXPECT_TRUE(shown.isValid());
    // Compared with the date that the tree itself holds and not with the clock, so the test cannot
    // fail when midnight falls between the two.
    EXPECT_EQ(date->GetText(), shown.toString(QStringLiteral("d.MM.yyyy")).toStdString());
    EXPECT_EQ(comment->GetParentItem()->GetLabelText(), "Additional comment on this file");
    EXPECT_EQ(comment->GetLabelText(), "Comment");
    EXPECT_TRUE(comment->is_multi_line());
    EXPECT_EQ(comment->GetText(), "Comments...");
    // The colour has its blue part in the high byte and red in the low one, so 0xFF0000 is blue.
    EXPECT_EQ(comment->value_text_colour(), std::optional<std::uint32_t>(0xFF0000));
    EXPECT_TRUE(d.tree()->row(*date) && d.tree()->row(*comment)) << "all rows shown";

    // The date picked in the tree is not stored anywhere.
    date->Activate();
    if (auto* picker = qobject_cast<QDateTimeEdit*>(d.tree()->editor(*date)))
      picker->setDate(QDate(2001, 2, 3));
    // Closes by neither button, the third way out of the dialog, which has to store the settings
    // just the same.
    d.close(); // the close box
    return zov::IdOk;
  });
  c_dlg_write_lock_options options(store);
  options.do_modal();
  // The placeholder text is shown but never typed, so it must not come back as a stored comment.
  // The date picked above has no field here either.
  EXPECT_EQ(read_save_settings(), (SaveSettings{false, "Ann", false, ""})) << "the default comment stays no comment";

  ModalScripts::expect(dialog::options, [](QDialog& base) -> int {
    auto& d = static_cast<c_dlg_write_lock_options&>(base);
    if (QPlainTextEdit* editor = open_comment_editor(d)) {
      // Selecting everything first makes the typed text replace the default comment instead of
      // being added to it.
      editor->selectAll();
      QTest::keyClicks(editor, "Bay 3");
    }
    QTest::mouseClick(d.item_as<QPushButton>(zov::IdOk), Qt::LeftButton);
    return zov::IdCancel;
  });
  // A new dialog, which reads the stored settings afresh.
  c_dlg_write_lock_options again(store);
  EXPECT_EQ(again.do_modal(), zov::IdOk);
  EXPECT_EQ(read_save_settings(), (SaveSettings{false, "Ann", false, "Bay 3"}));
}

// The store keeps the creator and the comment as the 8-bit (Windows-1252) texts a save
// writes into the drawing: they show decoded and are stored back as those bytes.
TEST_F(WriteLockDialogs, OptionsShowTheEightBitSettingsDecodedAndStoreTheirBytes) {
  // The literal is split after \xFC because the letter d is a hexadecimal digit too and would
  // otherwise be read as part of the escape.
  ASSERT_TRUE(store_save_settings({false, "J\xF6rg", false, "Feld S\xFC" "d"}));
  WriteLockStore store(store_path());
  ModalScripts::expect(dialog::options, [](QDialog& base) -> int {
    auto& d = static_cast<c_dlg_write_lock_options&>(base);
    EXPECT_EQ(d.item_as<QLineEdit>(control::creator)->text(), QStringLiteral("J\u00F6rg"));
    EXPECT_EQ(d.comment_item()->GetText(), "Feld S\u00FCd");
    if (QPlainTextEdit* editor = open_comment_editor(d)) {
      QTest::keyClick(editor, Qt::Key_Space);
      // The euro sign has no key of its own here, so it is sent as the text of a key event. It
      // also tells the encodings apart: Windows-1252 has it at 0x80, while Latin-1 does not have
      // it at all.
      QTest::sendKeyEvent(QTest::Click, editor, Qt::Key_unknown, QStringLiteral("\u20AC"), Qt::NoModifier);
    }
    QTest::mouseClick(d.item_as<QPushButton>(zov::IdOk), Qt::LeftButton);
    return zov::IdOk;
  });
  c_dlg_write_lock_options options(store);
  EXPECT_EQ(options.do_modal(), zov::IdOk);
  EXPECT_EQ(read_save_settings(), (SaveSettings{false, "J\xF6rg", false, "Feld S\xFC" "d \x80"}));
}

} // namespace
} // namespace pentrix
