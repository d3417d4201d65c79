// Every command Kelvara shows in a menu, a tool bar, an item menu of its tree or by a key is
// enabled in some state of a run that loads a record and opens every item's menu.
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/gui/command_manager.h"
#include "platform/gui/tests/event_pump.h"
#include "platform/gui/tests/gui_test_app.h"
#include "platform/gui/tests/unhandled_commands.h"
#include "platform/registry/tests/registry_test_folder.h"
#include "tools/recordgen/record_generator.h"
#include "viewer/app/c_kelvara_app.h"
#include "viewer/app/channel_tree.h"
#include "viewer/app/main_window.h"
#include "viewer/app/tests/chart_gestures.h"
#include "viewer/chart/kelvara_texts.h"
#include "viewer/core/viewer_ids.h"
#include "viewer/core/c_prefs.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QTreeWidgetItemIterator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace kelvara_commands_test {

class KelvaraCommandHandlers : public zov::test_support::RegistryFolderTest {
protected:
  zov::gui::Application& application = zov::gui::testing::test_app();
  QTemporaryDir folder;
  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  viewer::CPrefs prefs;
};

// Every item of the tree, the folders too, right-clicked in turn: the watch looks while its
// menu is open.
void look_at_item_menus(viewer::ChannelTree& tree, zov::gui::testing::CommandWatch& watch, const QWidget* window) {
  std::vector<QTreeWidgetItem*> items;
  for (QTreeWidgetItemIterator it(&tree); *it; ++it)
    items.push_back(*it);
  tree.setFocus(Qt::MouseFocusReason);
  for (QTreeWidgetItem* item : items) {
    tree.scrollToItem(item);
    const QPoint at = tree.visualItemRect(item).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree.viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree.viewport(), &event);
    watch.look(window);
    if (auto* menu = tree.findChild<QMenu*>())
      menu->close();
    zov::gui::testing::process_pending();
  }
}

TEST_F(KelvaraCommandHandlers, EveryCommandShownIsEnabledInSomeStateOfARun) {
  viewer::use_texts(viewer::text_language::english);
  ASSERT_TRUE(folder.isValid());
  const std::string record = folder.filePath("feeder 1.dsb").toStdString();
  ASSERT_TRUE(recordgen::write_record_file(recordgen::example_record(6, 2000), record));
  viewer::CKelvaraApp app(prefs);
  ASSERT_TRUE(app.InitInstance({}));
  zov::gui::testing::CommandWatch watch(&application.commands());
  ASSERT_TRUE(zov::gui::testing::show_active(*app.window()));
  watch.look(app.window()); // no record
  ASSERT_TRUE(app.OpenDocumentFile(record));
  viewer::gestures::show_analog_rows(app);
  watch.look(app.window());
  look_at_item_menus(app.window()->tree(), watch, app.window());
  zov::gui::CommandManager& commands = application.commands();
  app.window()->activateWindow();
  zov::gui::testing::process_pending();
  ASSERT_TRUE(commands.execute(viewer::ids::CmdCursors));
  watch.look(app.window()); // the cursors shown
  ASSERT_TRUE(commands.execute(viewer::ids::CmdZoom));
  QPoint band_end;
  ASSERT_NO_FATAL_FAILURE(viewer::gestures::zoom_by_rubber_band(app, band_end));
  watch.look(app.window()); // zoomed in, a zoom to go back from
  // Every command shown is enabled in some state but the tool bar's button without a command.
  const zov::gui::testing::ExplainedCommand explained[] = {
      {viewer::ids::CmdToolBarSpare, "the tool bar's button without a command, shown disabled where the tool bar places it"}};
  EXPECT_EQ(watch.unexplained(explained), "");
}

} // namespace kelvara_commands_test
