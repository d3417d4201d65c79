// The preferences sheet: limits, the lists, OK and Cancel.
#include "viewer/app/prefs_sheet.h"

#include "common/controls/num_edit.h"
#include "common/controls/num_spin_ctrl.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/texts.h"
#include "platform/gui/tests/gui_test_app.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/chart/pref_fonts.h"
#include "viewer/core/viewer_ids.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace viewer {
namespace {

// The limit is 32000 divided by the zoom, cut to a whole number and never above 32000: zoom 4
// gives 8000, zoom 3 gives 10666 from 10666.67, and zoom 0.5 stays at 32000 where the division
// alone would give 64000.
TEST(PrefsSheet, DisplayMaximumFollowsTheZoom) {
  EXPECT_EQ(PrefsSheet::display_maximum(1.0), 32000);
  EXPECT_EQ(PrefsSheet::display_maximum(4.0), 8000);
  EXPECT_EQ(PrefsSheet::display_maximum(3.0), 10666);
  EXPECT_EQ(PrefsSheet::display_maximum(0.5), 32000);
}

// At zoom 4 the two fields 1019 and 1020 get the maximum 32000 / 4 = 8000, while the other fields
// have fixed maxima. The row for 1020 expects 0: neither the stored 9000 nor the limit of 8000 is
// shown.
TEST(PrefsSheet, PagesShowTheValuesWithTheirLimitsAndSteps) {
  zov::gui::testing::test_app();
  use_texts(text_language::english);
  CPrefs prefs;
  prefs.SetZoom(4.0);
  prefs.SetChannelWidth(9000); // above the Display page's maximum at this zoom
  PrefsSheet sheet(prefs);
  struct Field {
    int id, value, maximum, step;
  };
  for (const Field f : {Field{1019, 200, 8000, 50}, Field{1020, 0, 8000, 50}, Field{1013, 10, 100, 1},
                        Field{1014, 20, 100, 1}, Field{1015, 10, 100, 1}, Field{1016, 10, 100, 1},
                        Field{1017, 50, 300, 25}}) {
    CNumSpinCtrl* spin = sheet.spin(f.id);
    ASSERT_NE(spin, nullptr) << f.id;
    EXPECT_EQ(spin->GetPos(), f.value) << f.id;
    // Both start at -1, which no row expects, so a GetRange that filled in nothing would fail the
    // checks below.
    float minimum = -1, maximum = -1;
    spin->GetRange(minimum, maximum);
    EXPECT_EQ(minimum, 0) << f.id;
    EXPECT_EQ(maximum, f.maximum) << f.id;
    EXPECT_EQ(spin->GetStep(), f.step) << f.id;
    EXPECT_EQ(spin->GetBuddy()->GetDecimalLimit(), 0u) << f.id;
  }
  // The position in the list is the preference's value (the next test reads position 2 back as 2),
  // so the order of the entries must not change.
  QComboBox* load = sheet.snapshot_list(1010);
  ASSERT_NE(load, nullptr);
  ASSERT_EQ(load->count(), 3);
  EXPECT_EQ(load->itemText(0), "No");
  EXPECT_EQ(load->itemText(1), "Automatic");
  EXPECT_EQ(load->itemText(2), "Ask");
  EXPECT_EQ(load->currentIndex(), 1);
  EXPECT_TRUE(sheet.ask_overwrite()->isChecked());
}

// No button is pressed here: take_sheet_values copies what the sheet holds into a second CPrefs.
// Values the test edited must arrive there, and the zoom and ruler set before the sheet was made
// must come through unchanged.
TEST(PrefsSheet, OkTakesTheEditedValuesAndKeepsTheRunningState) {
  zov::gui::testing::test_app();
  use_texts(text_language::english);
  CPrefs prefs;
  prefs.SetZoom(2.0);
  prefs.SetShowRuler(1);
  PrefsSheet sheet(prefs);
  sheet.spin(1019)->SetPos(350);
  sheet.spin(1016)->SetPos(5);
  sheet.snapshot_list(1011)->setCurrentIndex(2);
  sheet.ask_overwrite()->setChecked(false);
  // The font starts as a copy of the current one, so only height and face differ and the whole
  // record can be compared afterwards. A height of -20 is 15 points, inside the range the page
  // takes.
  zov::gui::LogFont chosen = get_font(prefs, pref_font::display);
  chosen.height = -20;
  chosen.set_face("Liberation Serif");
  sheet.choose_font(1029, chosen);

  CPrefs kept = prefs;
  take_sheet_values(kept, sheet.edited());
  EXPECT_EQ(kept.GetChannelHeight(), 350);
  EXPECT_EQ(kept.GetPrintMargin(3), 5);
  EXPECT_EQ(kept.GetSnapshotSave(), 2);
  EXPECT_EQ(kept.GetAskOverwrite(), 0);
  EXPECT_EQ(get_font(kept, pref_font::display), chosen);
  EXPECT_EQ(get_font(kept, pref_font::head), get_font(prefs, pref_font::head));
  EXPECT_EQ(kept.GetZoom(), 2.0);
  EXPECT_EQ(kept.GetShowRuler(), 1);
}

// The chart's fonts have no effects: the font dialog that "Select" opens offers a face, a style
// and a size, and neither strikeout nor underline; its sample keeps the height to show a line
// in the largest size.
TEST(PrefsSheet, TheFontDialogOffersNoEffects) {
  zov::gui::testing::test_app();
  use_texts(text_language::english);
  CPrefs prefs;
  PrefsSheet sheet(prefs);
  const auto selects = sheet.findChildren<QPushButton*>();
  // Takes the first button with this text, whichever font it belongs to, as the check concerns the
  // dialog and not the font.
  const auto select = std::find_if(selects.begin(), selects.end(),
                                   [](QPushButton* b) { return b->text() == zov::gui::text(ids::FontSelect); });
  ASSERT_NE(select, selects.end());
  // These starting values fail the checks at the end, so a script that never ran, or found no
  // sample field, cannot pass unnoticed.
  int effects_shown = -1;
  int sample_room = -1000;
  bool opened = false;
  zov::gui::ModalScripts::reset();
  // The script must be registered before the click, since the dialog runs inside click(). It fills
  // the locals by reference, and they are read once click() has returned.
  zov::gui::ModalScripts::expect(font_dialog_id, [&](QDialog& dialog) {
    opened = qobject_cast<QFontDialog*>(&dialog) != nullptr;
    effects_shown = 0;
    // isVisibleTo asks whether a box would show along with the dialog, so boxes that exist but are
    // hidden are not counted.
    for (const QCheckBox* box : dialog.findChildren<QCheckBox*>())
      effects_shown += box->isVisibleTo(&dialog) ? 1 : 0;
    // The dialog has several line edits; the sample is the one placed directly in a group box.
    for (const QLineEdit* sample : dialog.findChildren<QLineEdit*>())
      if (qobject_cast<QGroupBox*>(sample->parentWidget()) && sample->isVisibleTo(&dialog)) {
        QFont largest = sample->font();
        largest.setPointSizeF(largest_font_points);
        // Pixels left over once a line of the largest size is drawn; below zero the line would be
        // cut off.
        sample_room = sample->contentsRect().height() - QFontMetrics(largest).height();
      }
    return int(QDialog::Rejected);
  });
  (*select)->click();
  zov::gui::ModalScripts::reset();
  EXPECT_TRUE(opened);
  EXPECT_EQ(effects_shown, 0);
  EXPECT_GE(sample_room, 0) << "the sample is lower than a line of the largest size";
}

} // namespace
} // namespace viewer

namespace viewer {
namespace {

// The Fonts page takes sizes of 6 to 32 whole points (a height in pixels of a 96 dpi screen is
// 3/4 of a point a pixel); another size changes nothing.
TEST(PrefsSheet, TheFontsPageTakesSizesFromSixToThirtyTwoPoints) {
  zov::gui::testing::test_app();
  use_texts(text_language::english);
  CPrefs prefs;
  PrefsSheet sheet(prefs);
  const zov::gui::LogFont before = get_font(prefs, pref_font::display);
  // The points are rounded before the check: 7 pixels are 5.25 points and refused, 8 are exactly
  // 6, 43 are 32.25 and still count as 32, and 44 are 33 and refused. A height of 0 is refused
  // too.
  const std::pair<int, bool> heights[] = {{-7, false}, {-8, true},   {-11, true}, {-42, true},
                                          {-43, true}, {-44, false}, {-60, false}, {0, false}};
  for (const auto& [height, taken] : heights) {
    zov::gui::LogFont font = before;
    font.height = height;
    EXPECT_EQ(sheet.choose_font(1029, font), taken) << height;
    EXPECT_EQ(get_font(sheet.edited(), pref_font::display).height, taken ? height : before.height) << height;
    // Puts the first font back, so that a refused height is compared with before and not with the
    // height taken in the previous round.
    sheet.choose_font(1029, before);
  }
}

// The font dialog refuses a size outside the range with a message and stays open.
TEST(PrefsSheet, TheFontDialogRefusesASizeOutsideTheRangeAndStaysOpen) {
  zov::gui::testing::test_app();
  use_texts(text_language::english);
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed(port);
  CPrefs prefs;
  PrefsSheet sheet(prefs);
  const auto selects = sheet.findChildren<QPushButton*>();
  // The accessible name joins the button's text with its font's name. It has to be the display
  // font's button, because the last check reads that font.
  const auto select = std::find_if(selects.begin(), selects.end(), [](QPushButton* b) {
    return b->accessibleName() == zov::gui::text(ids::FontSelect) + QLatin1Char(' ') + zov::gui::text(ids::FontDisplay);
  });
  ASSERT_NE(select, selects.end());
  bool open_after_refusal = false;
  zov::gui::ModalScripts::reset();
  zov::gui::ModalScripts::expect(font_dialog_id, [&](QDialog& dialog) {
    auto& fonts = static_cast<QFontDialog&>(dialog);
    QFont font = fonts.currentFont();
    font.setPointSize(40);
    fonts.setCurrentFont(font);
    // Tries to close the dialog with 40 points, as OK would; a dialog still visible afterwards has
    // refused.
    dialog.done(QDialog::Accepted);
    open_after_refusal = fonts.isVisible();
    // With a size in range the Accepted returned below goes through without a second message,
    // hence the single box text expected. 12 points are 12 * 4 / 3 = 16 pixels, stored as -16.
    font.setPointSize(12);
    fonts.setCurrentFont(font);
    return int(QDialog::Accepted);
  });
  (*select)->click();
  zov::gui::ModalScripts::reset();
  EXPECT_TRUE(open_after_refusal);
  ASSERT_EQ(port.box_texts().size(), 1u);
  EXPECT_EQ(port.box_texts()[0], "Size must be between 6 and 32 points.");
  EXPECT_EQ(get_font(sheet.edited(), pref_font::display).height, -16); // 12 points
}

} // namespace
} // namespace viewer
