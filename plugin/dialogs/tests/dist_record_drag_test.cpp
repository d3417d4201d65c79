// A record of the simulated relay dragged by mouse from the disturbance recorder dialog's record
// tree onto a PC folder, through Qt's in-process drag (the minimal platform has it, the offscreen
// one has not): a plain drag copies and the item stays; with Shift held the drag is a move, the
// item leaves the record tree, and the relay still holds the record.

#include "common/prefs/app_profile.h"
#include "plugin/core/c_dist_recorder_client.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/file_bytes.h"
#include "plugin/core/tests/service_relay.h"
#include "plugin/dialogs/c_dist_record_trees.h"
#include "plugin/dialogs/c_dlg_dist_recorder.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/dialog_test.h"
#include "standins/relay_sim/dist_recorder.h"

#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/qt_convert.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

class DistRecordDrag : public DialogTest {
protected:
  DistRecordDrag() { relay_host.host.client = &relay_host.relay_client; }

  void SetUp() override {
    DialogTest::SetUp();
    ASSERT_EQ(relay_host.relay_client.trigger_disturbance_recorder(), rpc_result::done);
    relay_host.clock.advance(relay_sim::dist_recorder::recording_ms);
  }

  std::string flash_file(const std::string& name) const {
    return relay_host.folder.path() + "/" + relay_sim::flash_subfolder + "/" + name;
  }

  // Presses on the first record, moves the mouse in steps onto the folder tree's home folder
  // with modifiers held and releases it there. When the mouse would not be over that folder,
  // Escape ends the drag without a drop. Answers whether it dropped.
  static bool drag_first_record(c_dlg_dist_recorder& dialog, Qt::KeyboardModifiers modifiers) {
    QWidget* source = dialog.records().viewport();
    const QPoint from = dialog.records().visualItemRect(dialog.records().topLevelItem(0)).center();
    c_tree_folders& folders = dialog.folders();
    bool dropped = false;
    QTest::mousePress(source, Qt::LeftButton, modifiers, from);
    QTest::mouseEvent(QTest::MouseMove, source, Qt::NoButton, modifiers, from + QPoint(2, 0));
    QMetaObject::invokeMethod(
        qApp,
        [&] {
          const QModelIndex target = folders.home_item(); // read now: the model may have changed
          const QPoint at = folders.visualRect(target).center();
          QTest::mouseEvent(QTest::MouseMove, folders.viewport(), Qt::NoButton, modifiers, at - QPoint(0, 2));
          QTest::mouseEvent(QTest::MouseMove, folders.viewport(), Qt::NoButton, modifiers, at);
          dropped = folders.indexAt(at) == target;
          EXPECT_EQ(folders.drop_highlighted(), target) << "the folder the drop goes to";
          if (!dropped)
            QTest::keyClick(folders.viewport(), Qt::Key_Escape);
          QTest::mouseRelease(folders.viewport(), Qt::LeftButton, modifiers, at);
        },
        Qt::QueuedConnection);
    // Far enough to start the drag; its loop runs inside this move and has ended when it returns.
    QTest::mouseEvent(QTest::MouseMove, source, Qt::NoButton, modifiers,
                      from + QPoint(QApplication::startDragDistance() + 4, 0));
    QCoreApplication::processEvents();
    return dropped;
  }

  service_relay relay_host;
  zov::ScriptedUiPort ui;
  zov::ScopedUiPort ui_scope{ui};
  c_dist_recorder_client recorder;
};

TEST_F(DistRecordDrag, AMouseDragCopiesTheRecordAndShiftMovesItOutOfTheTreeOnly) {
  ASSERT_TRUE(QGuiApplication::platformName().startsWith(QLatin1String("minimal")))
      << "the drag needs Qt's in-process drag of the minimal platform";
  struct drag_case {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    int items_after;
  };
  for (const drag_case& held : {drag_case{"plain", Qt::NoModifier, 1}, drag_case{"shift", Qt::ShiftModifier, 0}}) {
    SCOPED_TRACE(held.name);
    // Each case opens the dialog as the first time: a place the last case stored would be kept
    // on the minimal platform's screen of 240 x 320 pixels, too small for the drag's layout.
    app_profile::write_int("KUV1_F5_DLG_Stoer_schrei", "(valid)", 0);
    zov::test::TempFolder target;
    const zov::test::ScopedEnv home{"HOME", target.path()};
    bool ran = false;
    c_dlg_dist_recorder dialog(&recorder);
    zov::gui::ModalScripts::expect(plugin_ids::dialog::DistRecorder, [&](QDialog&) {
      ran = true;
      dialog.resize(700, 500);
      QCoreApplication::processEvents();
      EXPECT_EQ(dialog.records().topLevelItemCount(), 1);
      // The drop goes to the home folder (the test's own folder), the only folder the tree shows.
      c_tree_folders& folders = dialog.folders();
      folders.populate();
      folders.collapseAll();
      folders.setRowHidden(folders.file_system_item().row(), folders.file_system_item().parent(), true);
      QCoreApplication::processEvents();
      if (folders.get_path(folders.home_item()) != zov::gui::to_qstring(target.path() + "/")) {
        ADD_FAILURE() << "the tree's home folder is not the test's folder: no drag";
        dialog.reject();
        return zov::IdCancel;
      }
      EXPECT_TRUE(drag_first_record(dialog, held.modifiers)) << "the mouse was over the chosen folder";
      EXPECT_EQ(dialog.records().topLevelItemCount(), held.items_after);
      EXPECT_EQ(dialog.records().drop_highlighted(), nullptr) << "the drag took its mark away";
      EXPECT_FALSE(folders.drop_highlighted().isValid()) << "and so did the drop";
      dialog.reject();
      return zov::IdCancel;
    });
    dialog.do_modal();
    EXPECT_TRUE(ran);
    const std::string copied = file_bytes(target.path() + "/REC00001.DSB");
    EXPECT_GT(copied.size(), 0u) << "the drop copied the record";
    EXPECT_TRUE(copied == file_bytes(flash_file("REC00001.DSB"))) << "and the relay still holds it";
    EXPECT_EQ(ui.box_texts(), std::vector<std::string>{});
  }
}

} // namespace
} // namespace plugin_test
