// The panel view: the drawing on the display's colours, the model given back as it was, the
// dialog's place kept by the close box only.
#include "devicelib/panel/c_qvd_view_dlg.h"

#include "common/registry/registry.h"
#include "devicelib/panel/tests/panel_test_support.h"
#include "devicelib/panel/xdv_view.h"
#include "editor/view/drawing_painter.h"
#include "editor/view/panel_drawing.h"
#include "platform/gui/control_ids.h"

#include <QDir>
#include <QLabel>
#include <QPainter>
#include <QTest>

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <optional>

namespace devicelib {
namespace {

using zov::gui::testing::process_pending;

// Keeps the notice codes in the order they arrive, so that a test can look at the last one.
struct NoticeLog : draw::ModelObserver {
  std::vector<int> codes;
  void on_model_notice(int code, draw::Shape*) override { codes.push_back(code); }
};

// The four values of the stored place, or nothing when one is missing.
std::optional<std::array<int, 4>> stored_values() {
  CRegistry registry(HKEY_CURRENT_USER);
  // A key without all four values also counts as nothing stored. A test can so tell an untouched
  // key from a place made of zeros.
  if (!registry.VerifyKey(HKEY_CURRENT_USER, CQvdViewDlg::PlaceKey))
    return std::nullopt;
  std::array<int, 4> values{};
  // Places are arrays in the order top, left, right, bottom throughout these tests, which is not
  // QRect's order: {10, 20, 661, 503} stands at x = 20, y = 10.
  const char* names[] = {"top", "left", "right", "bottom"};
  for (int i = 0; i < 4; ++i)
    if (!registry.Read(names[i], values[i]))
      return std::nullopt;
  return values;
}

void store_values(const std::array<int, 4>& values) {
  CRegistry registry(HKEY_CURRENT_USER);
  // ASSERT_TRUE needs a function returning void, and it leaves only this helper: if the key cannot
  // be created, the failure is recorded and the calling test goes on.
  ASSERT_TRUE(registry.CreateKey(HKEY_CURRENT_USER, CQvdViewDlg::PlaceKey));
  registry.Write("top", values[0]);
  registry.Write("left", values[1]);
  registry.Write("right", values[2]);
  registry.Write("bottom", values[3]);
}

// Runs the dialog modally; step runs inside the modal loop. Answers exec's result.
int run_modal(CQvdViewDlg& dialog, const std::function<void()>& step) {
  // Queued, the step waits for an event loop, and that is the one exec starts. A direct call would
  // run it before the dialog is shown. The step has to end the dialog, otherwise exec does not
  // return.
  QMetaObject::invokeMethod(&dialog, step, Qt::QueuedConnection);
  return dialog.exec();
}

// Googletest builds a new fixture for each test, so each one starts with English texts, no stored
// place, and an unmodified model holding one filled rectangle.
struct PanelView : ::testing::Test {
  PanelView() {
    testing::use_panel_texts(testing::Language::english);
    CRegistry registry(HKEY_CURRENT_USER);
    // A place left by an earlier test, or by an earlier run with the same store, would move the
    // dialogs of this one.
    registry.DeleteValueKey(HKEY_CURRENT_USER, CQvdViewDlg::PlaceKey);
    model.InitPage();
    box = model.DoCreateShapeByType(pentrix::tool_type::rectangle, {10, 50, 60, 90});
    model.set_property({box}, draw::PropertyId::brush_type, 1);
    // The pen and the fill get different colours so that a pixel test can tell the outline from
    // the inside.
    model.set_property({box}, draw::PropertyId::fill_colour, 0x0000FF);  // red
    model.set_property({box}, draw::PropertyId::pen_colour, 0x008000);   // green
    model.set_modified_flag(false);
  }

  // Where a dialog stands when nothing is stored.
  QPoint template_place() {
    // Gives the template's place only while no usable place is stored. The position is read after
    // the pending events, when the window has been shown and placed.
    CQvdViewDlg dialog(panel, nullptr);
    dialog.show();
    process_pending();
    return dialog.frameGeometry().topLeft();
  }

  // panel works on model, so model is declared first: it is built before panel and destroyed after
  // it.
  pentrix::CExtDataModel model;
  pentrix::ModelPanelDrawing panel{model};
  draw::ShapeId box = 0;
};

TEST_F(PanelView, ShowsTheDrawingAtFullSizeOnTheDisplayColours) {
  CQvdViewDlg dialog(panel, nullptr);
  dialog.show();
  process_pending();
  // The drawing is shown at 100 % from the view's top-left corner, so the page coordinates of the
  // shapes serve directly as pixel coordinates below.
  XDVView* view = dialog.view();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(zov::gui::find_control(&dialog, CQvdViewDlg::IdcDisplayView), view);
  // At 100 % the whole page fits the display.
  EXPECT_GE(view->width(), pentrix::CExtDataModel::page_width);
  // The view may be less than 10 pixels wider than the page, yet the strip beside the page must
  // exist: the surround colour is read below from the view's last column and last row.
  EXPECT_GE(view->height(), pentrix::CExtDataModel::page_height);
  EXPECT_LT(view->width(), pentrix::CExtDataModel::page_width + 10);

  const QImage shown = view->grab().toImage();
  EXPECT_EQ(shown.pixel(35, 70), qRgb(255, 0, 0));          // inside the filled rectangle
  EXPECT_EQ(shown.pixel(10, 70), qRgb(0, 128, 0));          // its outline
  EXPECT_EQ(shown.pixel(100, 20), qRgb(206, 223, 0));       // the page
  EXPECT_EQ(shown.pixel(100, 200), qRgb(206, 223, 0));      // no grid, no margins
  EXPECT_EQ(shown.pixel(view->width() - 1, 100), qRgb(0, 0, 140)); // beside the page
  EXPECT_EQ(shown.pixel(20, view->height() - 1), qRgb(0, 0, 140));

  // The editor paints the same shape the same way.
  QImage reference(shown.size(), QImage::Format_RGB32);
  // The ground must be the page colour, since the comparison below reaches beyond the rectangle.
  reference.fill(qRgb(206, 223, 0));
  {
    QPainter painter(&reference);
    pentrix::paint_shape(painter, *model.find(box), false);
  }
  // The rectangle spans x 10 to 60 and y 50 to 90. Comparing x 5 to 64 and y 45 to 94 takes in
  // about 5 pixels around it, so an outline drawn too far out is noticed as well.
  for (int y = 45; y < 95; ++y)
    for (int x = 5; x < 65; ++x)
      ASSERT_EQ(shown.pixel(x, y), reference.pixel(x, y)) << x << "," << y;
}

TEST_F(PanelView, NamesItsPartsForAssistiveTools) {
  CQvdViewDlg dialog(panel, nullptr);
  dialog.show();
  process_pending();
  EXPECT_EQ(dialog.windowTitle(), "Pentrix  QVD-View");
  auto* picture = qobject_cast<QLabel*>(zov::gui::find_control(&dialog, CQvdViewDlg::IdcPanelPicture));
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->accessibleName(), "Picture of the control and display panel");
  EXPECT_EQ(dialog.view()->accessibleName(), "Display: the drawing as the device shows it");
  const auto parts = dialog.view()->accessible_parts();
  // One shape in the model gives one part.
  ASSERT_EQ(parts.size(), 1u);
  // QRect takes left, top, width and height, so the box {10, 50, 60, 90} becomes 60 - 10 = 50 wide
  // and 90 - 50 = 40 high.
  EXPECT_EQ(parts[0].rect, QRect(10, 50, 50, 40));
  EXPECT_EQ(parts[0].name.toStdString(), model.find(box)->props().name);
  EXPECT_EQ(parts[0].role, QAccessible::Graphic);

  // Only a dialog made after the switch is checked for German. Nothing has to be switched back,
  // because the fixture's constructor asks for English again before the next test.
  testing::use_panel_texts(testing::Language::german);
  CQvdViewDlg german(panel, nullptr);
  EXPECT_EQ(german.view()->accessibleName(), "Anzeige: die Zeichnung, wie das Gerät sie zeigt");
}

// However it ends, the dialog gives the model back in its own design mode, with its modified
// flag as it was (showing the drawing changes nothing in it) and its page as it was, and tells
// the observers.
TEST_F(PanelView, GivesTheModelBackAsItWas) {
  struct Ending {
    const char* name;
    std::function<void(CQvdViewDlg&)> end;
    int result;
  };
  // Only Enter accepts. Esc and the close box both reject, and the model must come back the same
  // in all three cases. With both design modes and both modified flags this makes 3 x 2 x 2 = 12
  // runs.
  const Ending endings[] = {
      {"Esc", [](CQvdViewDlg& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
      {"Enter", [](CQvdViewDlg& d) { QTest::keyClick(&d, Qt::Key_Return); }, QDialog::Accepted},
      {"close box", [](CQvdViewDlg& d) { d.close(); }, QDialog::Rejected},
  };
  // Margins and grid are set to values other than zero, so that comparing the settings would show
  // a dialog that cleared them and did not put them back.
  model.set_margins({0, 40, 0, 35});
  model.set_grid(5, 5);
  for (const Ending& ending : endings)
    for (bool design : {true, false})
      for (bool modified : {false, true}) {
        SCOPED_TRACE(std::string(ending.name) + (design ? " design" : " run") + (modified ? " modified" : " clean"));
        model.set_design_mode(design);
        // Set after the design mode, so that the flag has the wanted value whatever the change of
        // mode did to it.
        model.set_modified_flag(modified);
        const draw::ModelSettings settings = model.settings();
        NoticeLog log;
        // Added after the set-up, so the log holds only what happens from the dialog's
        // construction to its destruction.
        model.add_observer(&log);
        // Empty until the step has run: a step that was never called fails the comparison with
        // false below instead of passing as "off".
        std::optional<bool> design_while_shown;
        {
          CQvdViewDlg dialog(panel, nullptr);
          EXPECT_EQ(run_modal(dialog,
                              [&] {
                                design_while_shown = model.design_mode();
                                ending.end(dialog);
                              }),
                    ending.result);
          EXPECT_EQ(model.design_mode(), design); // already on closing, not only at destruction
        }
        // The log lives for one run only, so the model must let go of it before the block ends.
        model.remove_observer(&log);
        EXPECT_EQ(design_while_shown, std::optional<bool>(false));
        EXPECT_EQ(model.design_mode(), design);
        EXPECT_EQ(model.is_modified(), modified);
        EXPECT_EQ(model.settings(), settings);
        ASSERT_FALSE(log.codes.empty());
        // Other notices may come first; what counts is that the last word to the observers is the
        // restored mode.
        EXPECT_EQ(log.codes.back(), CQvdViewDlg::ModeRestoredNotice);
      }
}

// No closing takes place here: the block ends with the dialog still open, so its destruction alone
// has to give back the design mode and the modified flag.
TEST_F(PanelView, GivesTheModelBackWhenDestroyedWhileShown) {
  model.set_modified_flag(true);
  {
    CQvdViewDlg dialog(panel, nullptr);
    dialog.show();
    process_pending();
    EXPECT_FALSE(model.design_mode());
  }
  EXPECT_TRUE(model.design_mode());
  EXPECT_TRUE(model.is_modified());
}

TEST_F(PanelView, CloseBoxKeepsThePlaceForTheNextOpening) {
  // Declared outside the block because it is compared after the dialog is gone.
  QRect closed_at;
  {
    CQvdViewDlg dialog(panel, nullptr);
    run_modal(dialog, [&] {
      dialog.move(150, 90);
      // The move has to be worked off before the frame is read, as the frame is what the stored
      // place is compared with.
      process_pending();
      closed_at = dialog.frameGeometry();
      dialog.close();
    });
  }
  ASSERT_EQ(closed_at.topLeft(), QPoint(150, 90));
  const auto values = stored_values();
  ASSERT_TRUE(values);
  // Right and bottom are stored as left + width and top + height, one more than QRect::right() and
  // bottom() give: a frame at 150 that is 651 wide is stored with right 801, while QRect::right()
  // is 800.
  EXPECT_EQ(*values, (std::array<int, 4>{90, 150, 150 + closed_at.width(), 90 + closed_at.height()}));

  CQvdViewDlg again(panel, nullptr);
  again.show();
  process_pending();
  EXPECT_EQ(again.frameGeometry(), closed_at);
}

TEST_F(PanelView, EnterAndEscEndWithoutKeepingThePlace) {
  const std::array<int, 4> kept{10, 20, 661, 503};
  store_values(kept);
  // Return on the main keys and Enter on the keypad are different key codes in Qt, so both are
  // tried.
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
    CQvdViewDlg dialog(panel, nullptr);
    QPoint opened_at;
    run_modal(dialog, [&] {
      opened_at = dialog.frameGeometry().topLeft();
      // Moved away from the stored place, so that a dialog storing its place on these keys would
      // change the values and be noticed.
      dialog.move(300, 200);
      QTest::keyClick(&dialog, key);
    });
    // Top 10 and left 20 in the store are the point (20, 10).
    EXPECT_EQ(opened_at, QPoint(20, 10)) << key;
    EXPECT_EQ(stored_values(), std::optional(kept)) << key;
  }
}

// A stored place past the screen's right and bottom edges is moved back until the whole
// dialog is on the screen.
TEST_F(PanelView, AStoredPlaceIsKeptOnTheScreen) {
  const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
  // The outer size is measured on a shown dialog, since the frame around it belongs to the
  // platform and is not known beforehand.
  const QSize frame = [&] {
    CQvdViewDlg shown(panel, nullptr);
    shown.show();
    process_pending();
    return shown.frameGeometry().size();
  }();
  // Only a corner would be visible: QRect::right() is the last column inside, so starting at right
  // - 30 leaves 31 columns, and bottom - 20 leaves 21 rows.
  const int left = available.right() - 30, top = available.bottom() - 20;
  store_values({top, left, left + frame.width(), top + frame.height()});
  CQvdViewDlg dialog(panel, nullptr);
  dialog.show();
  process_pending();
  EXPECT_TRUE(available.contains(dialog.frameGeometry())) << dialog.frameGeometry().left() << "," << dialog.frameGeometry().top();
  // The right edges meet exactly, so the dialog was moved back no further than needed.
  EXPECT_EQ(dialog.frameGeometry().right(), available.right());
}

TEST_F(PanelView, AMissingKeyIsCreatedAndTheTemplatePlaceStays) {
  const QPoint expected = template_place();
  CRegistry registry(HKEY_CURRENT_USER);
  // Making the dialog inside template_place may have created the key already, so it is deleted
  // again: the check below must see this dialog's constructor create it.
  registry.DeleteValueKey(HKEY_CURRENT_USER, CQvdViewDlg::PlaceKey);
  CQvdViewDlg dialog(panel, nullptr);
  EXPECT_TRUE(registry.VerifyKey(HKEY_CURRENT_USER, CQvdViewDlg::PlaceKey));
  // The new key is still without the four values, so it does not count as a stored place.
  EXPECT_FALSE(stored_values());
  dialog.show();
  process_pending();
  EXPECT_EQ(dialog.frameGeometry().topLeft(), expected);
}

TEST_F(PanelView, OnlyAPlaceAWindowCanHaveIsTaken) {
  struct Case {
    std::array<int, 4> values; // top, left, right, bottom
    std::optional<QPoint> place;
  };
  // Negative coordinates alone are no reason to refuse: in the second case the width is -59 + 700
  // = 641 and the height 433 + 50 = 483. The last two cases use the ends of int, where a plain int
  // difference such as 503 - (-2147483648) would overflow. That lowest value is written as
  // -2147483647 - 1 because the literal 2147483648 does not fit an int.
  const Case cases[] = {
      {{10, 20, 661, 503}, QPoint(20, 10)},
      {{-50, -700, -59, 433}, QPoint(-700, -50)}, // a screen left of the first one
      {{10, 20, 20, 503}, std::nullopt},          // no width
      {{10, 700, 20, 503}, std::nullopt},         // right of its right edge
      {{503, 20, 661, 10}, std::nullopt},         // bottom above top
      {{10, 40000, 40641, 503}, std::nullopt},
      {{-40000, 20, 661, 503}, std::nullopt},
      {{10, 20, 661, 2147483647}, std::nullopt},
      {{-2147483647 - 1, 20, 661, 503}, std::nullopt},
  };
  for (const Case& c : cases) {
    store_values(c.values);
    // Read directly, without a dialog, so the answer is not yet altered by fitting the place to
    // the screen.
    const std::optional<zov::StoredPlace> read = read_window_place(CQvdViewDlg::PlaceKey);
    const std::optional<QPoint> place = read ? std::optional(QPoint(read->left, read->top)) : std::nullopt;
    const auto [top, left, right, bottom] = c.values;
    EXPECT_EQ(place, c.place) << top << " " << left << " " << right << " " << bottom;
  }

  // The store still holds the last case of the loop. That one is refused, so the dialog opens at
  // the template's place; a case with a usable place must not come last.
  const QPoint expected = template_place();
  store_values({10, 40000, 40641, 503});
  CQvdViewDlg dialog(panel, nullptr);
  dialog.show();
  process_pending();
  EXPECT_EQ(dialog.frameGeometry().topLeft(), expected);
}

// A picture of the dialog with a small drawing, to look at: test-output/qvd_view_dialog.png.
TEST_F(PanelView, PictureOfTheDialog) {
  // A model of its own, as the fixture's holds only the rectangle.
  pentrix::CExtDataModel drawing;
  testing::draw_small_panel(drawing);
  pentrix::ModelPanelDrawing small_panel(drawing);
  CQvdViewDlg dialog(small_panel, nullptr);
  dialog.show();
  process_pending();
  const QImage picture = dialog.grab().toImage();
  // The grab covers the whole dialog, so points of the drawing are shifted by the display's
  // corner. The breaker's point (64, 120) also lies on the line at x = 64, and the breaker,
  // created later, is expected to cover it.
  const QPoint display = CQvdViewDlg::display_area().topLeft();
  EXPECT_EQ(picture.pixel(2, 2), QColor("#9a9a9a").rgb());                          // the panel
  EXPECT_EQ(picture.pixel(display + QPoint(64, 120)), qRgb(0, 0, 140));            // the breaker
  EXPECT_EQ(picture.pixel(display + QPoint(100, 60)), qRgb(206, 223, 0));          // the display
  // save does not create folders. mkpath also succeeds when the folder exists already.
  QDir().mkpath(ZOV_TEST_OUTPUT_DIR);
  EXPECT_TRUE(picture.save(QString(ZOV_TEST_OUTPUT_DIR "/qvd_view_dialog.png")));
}

} // namespace
} // namespace devicelib
