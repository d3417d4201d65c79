// Where a resizable dialog stood: kept per key in the host's per-user framework profile, given
// back only when it is whole and sane, and then whole on the screen.

#include "common/prefs/app_profile.h"
#include "plugin/dialogs/c_dialog_position.h"
#include "plugin/dialogs/c_dlg_sizing_base.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>

namespace plugin_test {
namespace {

// A dialog on the base that keeps its position as the derived dialogs do.
class placed_dialog final : public c_dlg_sizing_base {
public:
  explicit placed_dialog(int dialog_id) : c_dlg_sizing_base(dialog_id) {
    auto* rows = new QVBoxLayout(this);
    rows->addWidget(add_control(100, new QLabel(QStringLiteral("routing"))));
  }

protected:
  // The id given to the constructor decides whether keep_own_position has a key to store under, so
  // this one class serves both the dialogs that keep their place and those that do not. The flex
  // constraint names control 100, which the constructor has already added.
  void on_init_dialog() override {
    c_dlg_sizing_base::on_init_dialog();
    add_flex_constraint(100, {flex_stretch, flex_stretch});
    keep_own_position();
  }
};

class DialogPosition : public DialogTest {
protected:
  // Writes a rectangle straight into the profile, without a dialog. Right and bottom are the edges
  // past the last pixel, so 100 to 500 means a width of 400. A failed ASSERT here returns from
  // this helper only; the calling test goes on.
  static void store(std::string_view key, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t valid = 1) {
    ASSERT_TRUE(app_profile::write_int(key, "(valid)", valid));
    ASSERT_TRUE(app_profile::write_int(key, "Left", left));
    ASSERT_TRUE(app_profile::write_int(key, "Top", top));
    ASSERT_TRUE(app_profile::write_int(key, "Right", right));
    ASSERT_TRUE(app_profile::write_int(key, "Bottom", bottom));
  }

  // Opens the dialog, lets action see it (move it, for example) and ends it with result.
  static QRect run(int dialog_id, int result, const std::function<void(placed_dialog&)>& action = {}) {
    // Each run builds a new dialog, so a place that survives from one run to the next can only
    // have come through the profile.
    placed_dialog dialog(dialog_id);
    QRect shown;
    // The script has to be registered before do_modal, which runs it while the dialog is open.
    zov::gui::ModalScripts::expect(dialog_id, [&](QDialog&) {
      // Read before action runs, so the returned rectangle is where the dialog opened, not where
      // action moved it.
      shown = dialog.geometry();
      if (action)
        action(dialog);
      if (result == zov::IdOk)
        dialog.accept();
      else
        dialog.reject();
      return 0;
    });
    EXPECT_EQ(dialog.do_modal(), result);
    return shown;
  }
};

TEST_F(DialogPosition, EachDialogKeepsItsPositionUnderItsOwnKeyAtOkAndCancel) {
  int offset = 0;
  for (const plugin_ids::dialog_position_key& entry : plugin_ids::dialog_position_keys) {
    offset += 10;
    // A different place for each entry, (110, 60) for the first and (120, 70) for the second, so
    // two dialogs sharing a key would show up in the second loop.
    const QRect moved(100 + offset, 50 + offset, 420, 260);
    // Alternates the two ways of closing: offset 10 leaves a remainder and ends with OK, 20 leaves
    // none and ends with Cancel.
    const int result = offset % 20 ? zov::IdOk : zov::IdCancel;
    run(entry.dialog_id, result, [&](placed_dialog& d) {
      d.setGeometry(moved);
      zov::gui::testing::process_pending();
    });
    EXPECT_EQ(app_profile::get_int(entry.key, "(valid)"), 1) << entry.key;
    EXPECT_EQ(app_profile::get_int(entry.key, "Left"), moved.left()) << entry.key;
    EXPECT_EQ(app_profile::get_int(entry.key, "Top"), moved.top()) << entry.key;
    // Not moved.right(), which in Qt is left + width - 1: for the first entry 530 is stored, while
    // right() gives 529.
    EXPECT_EQ(app_profile::get_int(entry.key, "Right"), moved.left() + moved.width()) << entry.key;
    EXPECT_EQ(app_profile::get_int(entry.key, "Bottom"), moved.top() + moved.height()) << entry.key;
    EXPECT_EQ(app_profile::get_int(entry.key, "Visibility"), 1) << entry.key;
    EXPECT_EQ(app_profile::get_int(entry.key, "State"), 1) << entry.key;
  }
  // Reopening starts only after all entries are stored, and the restarted offset yields the same
  // rectangles again.
  offset = 0;
  for (const plugin_ids::dialog_position_key& entry : plugin_ids::dialog_position_keys) {
    offset += 10;
    EXPECT_EQ(run(entry.dialog_id, zov::IdOk), QRect(100 + offset, 50 + offset, 420, 260)) << entry.key;
  }
}

TEST_F(DialogPosition, TheValueDialogsOpenAtTheirTemplatePositionAndKeepNothing) {
  const QRect template_place = run(plugin_ids::dialog::SpinValue, zov::IdOk, [](placed_dialog& d) {
    d.setGeometry(300, 200, 420, 260);
  });
  EXPECT_EQ(run(plugin_ids::dialog::SpinValue, zov::IdOk), template_place);
}

TEST_F(DialogPosition, AStoredPositionIsGivenBackWholeOnTheScreenAndOnlyWhenValid) {
  const std::string_view key = plugin_ids::dialog_position_key_of(plugin_ids::dialog::RelayRouting);
  // With nothing stored yet, this run shows the template place and its OK stores it; the next run
  // must read the same place back.
  const QRect template_place = run(plugin_ids::dialog::RelayRouting, zov::IdOk, [](placed_dialog&) {});
  ASSERT_EQ(run(plugin_ids::dialog::RelayRouting, zov::IdOk), template_place) << "kept at its template place";
  store(key, 100, 100, 500, 400, 0);
  EXPECT_EQ(run(plugin_ids::dialog::RelayRouting, zov::IdCancel), template_place) << "(valid) 0";
  // Stored anew because closing a dialog writes its position too, even at Cancel.
  store(key, 100, 100, 500, 400, 1);
  EXPECT_EQ(run(plugin_ids::dialog::RelayRouting, zov::IdCancel), QRect(100, 100, 400, 300)) << "on the screen";

  // Past the right and bottom edges (stored with another screen or language): moved back only
  // as far as it must, its size kept.
  const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
  // The first corner leaves a strip of about 100 by 50 pixels visible; the second is meant to lie
  // wholly off the screen.
  for (const QPoint corner : {QPoint(area.right() - 100, area.bottom() - 50), QPoint(5000, 5000)}) {
    store(key, corner.x(), corner.y(), corner.x() + 400, corner.y() + 300);
    QRect frame;
    QRect shown;
    run(plugin_ids::dialog::RelayRouting, zov::IdCancel, [&](placed_dialog& d) {
      zov::gui::testing::process_pending();
      // The window frame must fit the screen, but the stored size is that of the area inside it,
      // so both rectangles are taken.
      frame = d.frameGeometry();
      shown = d.geometry();
    });
    EXPECT_TRUE(area.contains(frame)) << corner.x() << "," << corner.y();
    EXPECT_EQ(frame.right(), area.right()) << corner.x() << "," << corner.y();
    EXPECT_EQ(frame.bottom(), area.bottom()) << corner.x() << "," << corner.y();
    EXPECT_EQ(shown.size(), QSize(400, 300)) << corner.x() << "," << corner.y();
  }
}

TEST_F(DialogPosition, AStoredRectangleIsReadOnlyWhenWholeAndSane) {
  const std::string key = "KUV1_TEST_DIALOG";
  EXPECT_FALSE(read_dialog_position(key)) << "nothing stored";
  struct stored_case {
    const char* name;
    int32_t left, top, right, bottom;
    bool taken;
  };
  // Each bad row breaks the rectangle in its own way. INT32_MAX - INT32_MIN is 4294967295, which
  // does not fit 32 bits and would wrap to -1; the far corner has an ordinary width of 400, so
  // only its place can rule it out.
  const stored_case cases[] = {
      {"ordinary", 10, 20, 410, 320, true},
      {"right of left", 410, 20, 10, 320, false},
      {"empty", 10, 20, 10, 320, false},
      {"wider than any desktop", 0, 0, 20000, 300, false},
      {"extremes that overflow a difference", INT32_MIN, 0, INT32_MAX, 300, false},
      {"corner far away", 2000000000, 0, 2000000400, 300, false},
  };
  for (const stored_case& c : cases) {
    store(key, c.left, c.top, c.right, c.bottom);
    EXPECT_EQ(read_dialog_position(key).has_value(), c.taken) << c.name;
  }
  store(key, 10, 20, 410, 320);
  // The rectangle is the accepted ordinary one, so the refusal shows that the flag must be exactly
  // 1, not just nonzero.
  ASSERT_TRUE(app_profile::write_int(key, "(valid)", 2));
  EXPECT_FALSE(read_dialog_position(key)) << "(valid) not 1";
}

} // namespace
} // namespace plugin_test
