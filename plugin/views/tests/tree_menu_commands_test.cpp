// The command check of the parameter trees' pop-up menus, which a tree builds for the item a
// right click hits: in parameter mode every entry of every menu of the six trees runs its
// command and is enabled.

#include "platform/gui/tests/unhandled_commands.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_para_tree_ctrl.h"
#include "plugin/views/c_view_p_dig_io.h"
#include "plugin/views/c_view_para_ledrang_tree.h"
#include "plugin/views/c_view_para_logik_tree.h"
#include "plugin/views/c_view_para_relais_tree.h"
#include "plugin/views/c_view_protection_tree.h"
#include "plugin/views/tests/simulated_relay_client.h"
#include "plugin/views/tests/view_test_support.h"

#include <QMenu>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace plugin_test {
namespace {

class TreeMenuCommands : public ViewTestOn<simulated_relay_client> {};

TEST_F(TreeMenuCommands, EveryEntryOfEveryTreesMenuRunsItsCommandAndIsEnabledInParameterMode) {
  const struct {
    int32_t item;
    unsigned build_timer;
  } trees[] = {
      {plugin_ids::item::DigitalInputParameters, c_view_p_dig_io_tree::BuildTimer},
      {plugin_ids::item::SignalRelayParameters, c_view_para_relais_tree::BuildTimer},
      {plugin_ids::item::LedRouting, c_view_para_ledrang_tree::BuildTimer},
      {plugin_ids::item::LogicParameters, c_view_para_logik_tree::BuildTimer},
      {plugin_ids::item::InternalProtection, c_view_para_interneSchutz_tree::BuildTimer},
      {plugin_ids::item::ExternalProtection, c_view_para_externeSchutz_tree::BuildTimer},
  };
  enter_parameter_mode();
  zov::gui::testing::CommandWatch watch;
  int menus = 0;
  for (const auto& tree : trees) {
    auto* view = open<c_view_para_tree>(tree.item);
    ASSERT_NE(view, nullptr) << tree.item;
    ASSERT_TRUE(view->timers().fire(tree.build_timer)) << tree.item;
    while (view->timers().fire(c_view_para_tree::SliceTimer)) {
    }
    c_para_tree_ctrl& control = view->tree();
    std::vector<QTreeWidgetItem*> items;
    for (QTreeWidgetItemIterator it(&control); *it; ++it)
      items.push_back(*it);
    ASSERT_TRUE(zov::gui::testing::show_active(*main_frame)); // closing the last window took it away
    activate(*view);
    control.setFocus(Qt::MouseFocusReason);
    for (QTreeWidgetItem* item : items) {
      control.scrollToItem(item);
      QTest::mouseClick(control.viewport(), Qt::RightButton, {}, control.visualItemRect(item).center());
      if (QMenu* menu = control.open_menu()) {
        watch.look(nullptr, {menu});
        ++menus;
        menu->close();
      }
    }
    close(*view);
  }
  EXPECT_GT(menus, 0);
  EXPECT_EQ(watch.unexplained({}), "");
}

} // namespace
} // namespace plugin_test
