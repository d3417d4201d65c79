// The version information dialog with its comment tree, stored place and caption, the
// caption static's two ways of painting, the transparent bitmap and the about box.
#include "editor/dialogs/c_version_info_dialog.h"

#include "common/registry/registry.h"
#include "editor/dialogs/c_caption_static.h"
#include "common/controls/c_property_tree_ctrl.h"
#include "common/controls/c_transparent_bitmap.h"
#include "common/controls/tests/text_fields.h"
#include "editor/dialogs/tests/dialog_test_support.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/tests/gui_test_app.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <map>

namespace pentrix {
namespace {

// Checks the version dialog by filling a model, handing it over with SetModel before the dialog is
// shown, and reading the labels and the comment item back. Edits go through the comment tree: a
// click on the value opens the in-place editor, and OK carries its text into the model's version
// info. The window's place travels separately, as four registry values under version_dialog_key.
// Tests calling DoModal queue a script beforehand; the others show the dialog modeless and drive
// it directly. The remaining tests paint controls into images and compare single pixels.
struct VersionDialog : ::testing::Test, testing::WithApplication {
  VersionDialog() {
    testing::use_texts(testing::Language::english);
    zov::gui::ModalScripts::reset();
    CRegistry registry(HKEY_CURRENT_USER);
    // The stored place outlives a dialog and a test, so it is removed first; otherwise an earlier
    // test's place would decide where this one's dialog opens.
    registry.DeleteValueKey(HKEY_CURRENT_USER, version_dialog_key);
    model.set_device_type(2);
    model.set_device_version("03.00.01");
    // The order is saved by, date, time, comment.
    model.set_version_info({"Jana", "07.03.26", "14:05", "first line\nsecond line"});
  }

  static void store_place(const std::map<std::string, int>& values) {
    CRegistry registry(HKEY_CURRENT_USER);
    // A failed ASSERT leaves only this helper, not the calling test. The key may exist already,
    // since one test stores three places in a row.
    ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, version_dialog_key));
    for (const auto& [name, value] : values)
      registry.Write(name.c_str(), value);
  }

  // Clicks the comment's value, as the user starts editing it; the editor, its cursor at the end.
  static QPlainTextEdit* open_comment_editor(CVersionInfoDialog& dialog) {
    proptree::CPropertyTreeEditItem* item = dialog.comment_item();
    // value_rect is in the coordinates of the list's viewport, so the click goes there and not to
    // the tree; the dialog must be shown by then.
    QTest::mouseClick(dialog.tree()->list()->viewport(), Qt::LeftButton, {},
                      dialog.tree()->value_rect(*item).center());
    auto* editor = qobject_cast<QPlainTextEdit*>(dialog.tree()->editor(*item));
    EXPECT_TRUE(editor && editor->isVisible());
    // The caret of a freshly opened editor need not stand at the end, and the tests expect typed
    // text to be appended. The editor can be null here because the check above does not stop the
    // test, so callers test the result too.
    if (editor)
      editor->moveCursor(QTextCursor::End);
    return editor;
  }

  static QString text(const zov::gui::Dialog& dialog, int id) {
    // The item's text is read as UTF-8, which lets the tests compare letters outside ASCII.
    return QString::fromStdString(dialog.item_text(id));
  }

  CExtDataModel model;
};

TEST_F(VersionDialog, ShowsTheDrawingsInformation) {
  CVersionInfoDialog dialog;
  dialog.SetModel(model);
  dialog.show_modeless();
  // Blanks are compared exactly, including the double ones and the one that ends the device
  // version's text.
  EXPECT_EQ(text(dialog, CVersionInfoDialog::IdcSavedBy), "Saved  by: Jana");
  EXPECT_EQ(text(dialog, CVersionInfoDialog::IdcDateTime), "Date and Time : 07.03.26  14:05");
  EXPECT_EQ(text(dialog, CVersionInfoDialog::IdcDeviceType), "File format  for device typ : KUV2-F5");
  EXPECT_EQ(text(dialog, CVersionInfoDialog::IdcDeviceVersion), "For KUV2 Version :  03.00.01 ");
  EXPECT_EQ(dialog.caption()->caption(), "ZOV_Plonder File Format Version 01.00.00");
  EXPECT_EQ(dialog.caption()->left_colour, 0xD39F76u);
  EXPECT_EQ(dialog.caption()->right_colour, 0xD39F76u);
  EXPECT_EQ(dialog.caption()->font().pixelSize(), 14);
  EXPECT_EQ(dialog.comment_item()->GetText(), "first line\nsecond line");
  EXPECT_EQ(dialog.comment_item()->GetLabelText(), "comment");
  EXPECT_EQ(dialog.comment_item()->GetParentItem()->GetLabelText(), "comments of this file");
  EXPECT_EQ(dialog.comment_item()->value_text_colour(), std::optional<std::uint32_t>(0xFF0000));
  // The comment is a multi-line row, 75 pixels high.
  EXPECT_EQ(dialog.comment_item()->GetItemHeight(), 75);
  EXPECT_EQ(dialog.tree()->GetColumn(), 80);
}

TEST_F(VersionDialog, DeviceTypesOutsideOneToFourAreInvalid) {
  const std::map<int, std::string> names{{0, "- invalid -"}, {1, "KUV2-F3"}, {2, "KUV2-F5"}, {3, "KUV2-L"},
                                         {4, "KUV2-T"},      {5, "- invalid -"}, {7, "- invalid -"}, {-1, "- invalid -"}};
  // Only 1 to 4 have names; 0 and 5 test both borders, -1 and 7 lie further out. Each type gets a
  // new dialog, made after the model has changed.
  for (const auto& [type, name] : names) {
    model.set_device_type(type);
    CVersionInfoDialog dialog;
    dialog.SetModel(model);
    dialog.show_modeless();
    EXPECT_EQ(text(dialog, CVersionInfoDialog::IdcDeviceType), QString::fromStdString("File format  for device typ : " + name))
        << type;
  }
}

TEST_F(VersionDialog, AnEmptyCommentShowsThePlaceholder) {
  model.set_version_info({"Jana", "07.03.26", "14:05", ""});
  CVersionInfoDialog dialog;
  dialog.SetModel(model);
  dialog.show_modeless();
  // The placeholder is the item's own text, so GetText() returns it although the model's comment
  // is empty.
  EXPECT_EQ(dialog.comment_item()->GetText(), "Comments.....");
}

TEST_F(VersionDialog, OkWritesTheEditedCommentBack) {
  zov::gui::ModalScripts::expect(CVersionInfoDialog::dialog_id, [](QDialog& shown) {
    auto& dialog = static_cast<CVersionInfoDialog&>(shown);
    QPlainTextEdit* editor = open_comment_editor(dialog);
    if (editor) {
      QTest::keyClick(editor, Qt::Key_Return); // a line break, not OK
      QTest::keyClicks(editor, "third");
    }
    EXPECT_TRUE(shown.isVisible());
    // The editor is still open at this point, so the click on OK has to take over the pending edit
    // as well as end the dialog.
    QTest::mouseClick(dialog.item_as<QWidget>(zov::IdOk), Qt::LeftButton);
    return zov::IdCancel;
  });
  CVersionInfoDialog dialog;
  dialog.SetModel(model);
  // The script returns IdCancel, so IdOk can only come from the click on the button.
  EXPECT_EQ(dialog.DoModal(false), zov::IdOk);
  EXPECT_EQ(dialog.comment(), "first line\nsecond line\nthird");
  EXPECT_EQ(model.version_info(), (CExtDataModel::VersionInfo{"Jana", "07.03.26", "14:05", "first line\nsecond line\nthird"}));
}

// A drawing keeps its version texts as 8-bit (Windows-1252) bytes: they show decoded, and OK
// writes back the drawing's own bytes with what was typed in the same code.
TEST_F(VersionDialog, EightBitTextsShowDecodedAndOkWritesTheirBytesBack) {
  // The literal is split because a hex escape takes every hex digit that follows: unsplit, the d
  // of the word would become part of the escape.
  model.set_version_info({"J\xF6rg", "07.03.26", "14:05", "Schaltfeld S\xFC" "d"});
  zov::gui::ModalScripts::expect(CVersionInfoDialog::dialog_id, [](QDialog& shown) {
    auto& dialog = static_cast<CVersionInfoDialog&>(shown);
    EXPECT_EQ(text(dialog, CVersionInfoDialog::IdcSavedBy), QStringLiteral("Saved  by: J\u00F6rg"));
    EXPECT_EQ(dialog.comment_item()->GetText(), "Schaltfeld S\u00FCd");
    if (QPlainTextEdit* editor = open_comment_editor(dialog))
      editor->insertPlainText(QStringLiteral(" \u20AC"));
    QTest::mouseClick(dialog.item_as<QWidget>(zov::IdOk), Qt::LeftButton);
    return zov::IdCancel;
  });
  CVersionInfoDialog dialog;
  dialog.SetModel(model);
  EXPECT_EQ(dialog.DoModal(false), zov::IdOk);
  // The euro sign typed as U+20AC comes back as the single byte 0x80, its place in Windows-1252.
  // The saved-by name, which was only shown, keeps its byte 0xF6.
  EXPECT_EQ(model.version_info(), (CExtDataModel::VersionInfo{"J\xF6rg", "07.03.26", "14:05", "Schaltfeld S\xFC" "d \x80"}));
}

// The comment, kept as the drawing's 8-bit bytes, refuses a character they cannot hold as it
// is typed or pasted, with a tip (the text-field walk), and OK writes what the field showed.
TEST_F(VersionDialog, TheCommentRefusesACharacterTheDrawingCannotKeep) {
  zov::gui::ModalScripts::expect(CVersionInfoDialog::dialog_id, [](QDialog& shown) {
    // The walk reports how many text fields it checked; the comment is the only one here. It also
    // leaves its own text in the field, which OK then writes and the last check expects.
    EXPECT_EQ(zov::controls::testing::check_text_fields(shown, "version information"), 1);
    QTest::mouseClick(static_cast<CVersionInfoDialog&>(shown).item_as<QWidget>(zov::IdOk), Qt::LeftButton);
    return zov::IdCancel;
  });
  CVersionInfoDialog dialog;
  dialog.SetModel(model);
  EXPECT_EQ(dialog.DoModal(false), zov::IdOk);
  EXPECT_EQ(model.version_info().comment, "S\xFC" "d  \x80 \xB5" "a");
}

TEST_F(VersionDialog, ReadOnlyKeepsTheCommentFromBeingEdited) {
  zov::gui::ModalScripts::expect(CVersionInfoDialog::dialog_id, [](QDialog& shown) {
    auto& dialog = static_cast<CVersionInfoDialog&>(shown);
    proptree::CPropertyTreeEditItem* item = dialog.comment_item();
    EXPECT_TRUE(item->IsReadOnly());
    QTest::mouseClick(dialog.tree()->list()->viewport(), Qt::LeftButton, {},
                      dialog.tree()->value_rect(*item).center());
    // The click still moves the focus to the row; read-only blocks only the activation, so the
    // editor exists but stays hidden.
    EXPECT_EQ(dialog.tree()->GetFocusedItem(), item);
    EXPECT_FALSE(item->IsActivated());
    EXPECT_FALSE(dialog.tree()->editor(*item)->isVisible());
    return zov::IdCancel;
  });
  CVersionInfoDialog dialog;
  dialog.SetModel(model);
  EXPECT_EQ(dialog.DoModal(true), zov::IdCancel);
  EXPECT_EQ(model.version_info().comment, "first line\nsecond line");
}

TEST_F(VersionDialog, TheStoredPlaceIsTakenOnlyWhenWhole) {
  store_place({{"top", 40}, {"left", 30}, {"right", 430}, {"bottom", 540}});
  {
    CVersionInfoDialog dialog;
    dialog.show_modeless();
    // Right and bottom are stored as outer edges: 430 - 30 gives the width 400 and 540 - 40 the
    // height 500.
    EXPECT_EQ(dialog.geometry(), QRect(30, 40, 400, 500));
  }
  CRegistry registry(HKEY_CURRENT_USER);
  ASSERT_TRUE(registry.Open(HKEY_CURRENT_USER, version_dialog_key));
  // Three of the four values remain, and that counts as no stored place at all; the dialog then
  // opens somewhere else.
  registry.DeleteValue("bottom");
  EXPECT_EQ(read_version_dialog_place(), std::nullopt);
  CVersionInfoDialog dialog;
  dialog.show_modeless();
  EXPECT_NE(dialog.geometry(), QRect(30, 40, 400, 500));

  // Sizes that make no window are not taken either.
  store_place({{"top", 40}, {"left", 30}, {"right", 30}, {"bottom", 540}});
  // Right equals left, a width of 0. The next place is 1000000 - 30 = 999970 wide and is refused
  // as well.
  EXPECT_EQ(read_version_dialog_place(), std::nullopt);
  store_place({{"top", 40}, {"left", 30}, {"right", 1000000}, {"bottom", 540}});
  EXPECT_EQ(read_version_dialog_place(), std::nullopt);
}

// A place stored on a larger screen (or with another size) opens whole on this one, moved back
// only as far as it must.
TEST_F(VersionDialog, AStoredPlacePastTheScreensEdgesOpensWholeOnIt) {
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // With a width of 400 from 100 pixels before the right edge, the place sticks out by 299 pixels;
  // downwards, 500 from 50 before the bottom edge, it sticks out by 449.
  const int left = area.right() - 100, top = area.bottom() - 50;
  store_place({{"top", top}, {"left", left}, {"right", left + 400}, {"bottom", top + 500}});
  CVersionInfoDialog dialog;
  dialog.show_modeless();
  // The window's frame and its final position may only be known once the pending events have run,
  // so they are handled before measuring.
  zov::gui::testing::process_pending();
  const QRect frame = dialog.frameGeometry();
  EXPECT_TRUE(area.contains(frame));
  // Touching both edges exactly shows that the dialog moved no further than needed, and the width
  // below that it was moved and not shrunk.
  EXPECT_EQ(frame.right(), area.right());
  EXPECT_EQ(frame.bottom(), area.bottom());
  EXPECT_EQ(dialog.width(), 400);
}

TEST_F(VersionDialog, ClosingStoresThePlaceAndAFirstRunMakesTheKey) {
  {
    CVersionInfoDialog dialog;
    dialog.show_modeless();
    CRegistry registry(HKEY_CURRENT_USER);
    // Checked while the dialog is still open, so the key comes from showing it and not from
    // closing it.
    EXPECT_TRUE(registry.Open(HKEY_CURRENT_USER, version_dialog_key));
  }
  zov::gui::ModalScripts::expect(CVersionInfoDialog::dialog_id, [](QDialog& shown) {
    shown.setGeometry(120, 80, 420, 460);
    shown.reject(); // the close box
    return zov::IdCancel;
  });
  CVersionInfoDialog dialog;
  dialog.SetModel(model);
  EXPECT_EQ(dialog.DoModal(false), zov::IdCancel);
  // The place is stored on cancel too, and reading turns the edges back into the same rectangle:
  // 120 + 420 = 540 and 80 + 460 = 540.
  EXPECT_EQ(read_version_dialog_place(), QRect(120, 80, 420, 460));
}

QImage painted(QWidget& widget) {
  // 255 columns, one for each band of the gradient; render() paints the widget without showing it.
  widget.resize(255, 20);
  QImage image(widget.size(), QImage::Format_RGB32);
  widget.render(&image);
  return image;
}

TEST(CaptionStatic, PaintsTheGradientSmoothOrInBands) {
  zov::gui::testing::test_app();
  // The arguments are left edge, width and the two colours. 510 columns over 255 bands make each
  // band 2 wide.
  const auto bands = gradient_bands(0, 510, zov::gui::rgb(0, 0, 0), zov::gui::rgb(255, 10, 100));
  ASSERT_EQ(bands.size(), 255u);
  EXPECT_EQ(bands.front().left, 0);
  EXPECT_EQ(bands.front().right, 2);
  EXPECT_EQ(bands.front().colour, zov::gui::rgb(0, 0, 0));
  // Each channel goes up by its difference times 100 / 255, cut to a whole number: 255 gives 100,
  // 10 gives 3.9 and so 3, 100 gives 39.2 and so 39. The last band, at 254 / 255, therefore stays
  // just short of the end colour.
  EXPECT_EQ(bands[100].colour, zov::gui::rgb(100, 3, 39));
  EXPECT_EQ(bands.back().right, 510);
  EXPECT_EQ(bands.back().colour, zov::gui::rgb(254, 9, 99));
  // Narrower than 255 columns: empty bands, the columns still covered in order.
  const auto narrow = gradient_bands(10, 100, 0, 0xFFFFFF);
  EXPECT_EQ(narrow.front().left, 10);
  EXPECT_EQ(narrow.back().right, 110);

  for (bool smooth : {true, false}) {
    CCaptionStatic caption;
    caption.gradient_fill = smooth;
    // The colour's lowest byte is red: 0xD39F76 paints as red 0x76, green 0x9F and blue 0xD3.
    caption.left_colour = caption.right_colour = 0xD39F76;
    const QImage flat = painted(caption);
    for (int x : {0, 100, 254})
      EXPECT_EQ(flat.pixel(x, 1), QColor(0x76, 0x9F, 0xD3).rgb()) << smooth << " " << x;
    caption.left_colour = 0x000000;
    caption.right_colour = 0xFFFFFF;
    const QImage ramp = painted(caption);
    // The limits leave some room because smooth and banded painting need not give the same value
    // in a column; both must run from dark on the left to light on the right.
    EXPECT_LT(qRed(ramp.pixel(2, 1)), 10) << smooth;
    EXPECT_GT(qRed(ramp.pixel(252, 1)), 245) << smooth;
    EXPECT_LT(qRed(ramp.pixel(100, 1)), qRed(ramp.pixel(150, 1))) << smooth;
  }
}

TEST(TransparentBitmap, PixelsOfTheMaskColourLeaveTheBackground) {
  zov::gui::testing::test_app();
  QImage picture(4, 1, QImage::Format_RGB32);
  const QRgb grey = qRgb(0xC0, 0xC0, 0xC0);
  picture.setPixel(0, 0, grey);
  picture.setPixel(1, 0, qRgb(255, 0, 0));
  picture.setPixel(2, 0, grey);
  picture.setPixel(3, 0, qRgb(0, 0, 255));
  QImage target(6, 2, QImage::Format_RGB32);
  target.fill(qRgb(0, 128, 0));
  {
    // The painter lives in its own block so that it has finished with the target before the pixels
    // are read.
    QPainter painter(&target);
    zov::controls::draw_transparent(painter, picture, 0xC0C0C0, 1, 1);
  }
  const QRgb green = qRgb(0, 128, 0);
  // Drawn at (1, 1), picture column n lands in target column n + 1. The two grey pixels leave the
  // green ground, and the row above stays untouched.
  EXPECT_EQ(target.pixel(1, 1), green);
  EXPECT_EQ(target.pixel(2, 1), qRgb(255, 0, 0));
  EXPECT_EQ(target.pixel(3, 1), green);
  EXPECT_EQ(target.pixel(4, 1), qRgb(0, 0, 255));
  EXPECT_EQ(target.pixel(1, 0), green);
}

TEST(AboutBox, ShowsTheProgramAndItsPictureWithoutTheMaskColour) {
  zov::gui::testing::test_app();
  testing::use_texts(testing::Language::english);
  CAboutDialog about;
  about.show_modeless();
  EXPECT_EQ(about.windowTitle(), "About ZOV_Plonder");
  bool named = false;
  // Looks through every label, so the test does not depend on which one carries the version text.
  for (const QLabel* label : about.findChildren<QLabel*>())
    named = named || label->text() == "ZOV_Pentrix Version 1.0";
  EXPECT_TRUE(named);
  QWidget* area = about.item(CAboutDialog::IdcPicture);
  ASSERT_NE(area, nullptr);
  EXPECT_EQ(area->accessibleName(), "ZOV_Pentrix picture");
  ASSERT_GE(area->width(), 120);
  QImage shown(area->size(), QImage::Format_RGB32);
  // Green serves as a marker: where it is still there after rendering, the picture drew nothing.
  shown.fill(qRgb(0, 255, 0));
  area->render(&shown, {}, {}, QWidget::DrawChildren); // no background: what shows through stays green
  EXPECT_EQ(shown.pixel(2, 2), qRgb(0, 255, 0));        // the picture's mask colour
  EXPECT_EQ(shown.pixel(20, 60), QColor("#2a6fb5").rgb()); // its blue tile
}

} // namespace
} // namespace pentrix
