// Looking at the routing lists changes nothing in the relay: in parameter mode on the system
// set, every routing dialog (digital inputs, signal relays, LEDs, logic inputs and outputs) is
// opened on a simulated relay and cancelled, and parameter mode is left; the relay has seen no
// write and no restart.

#include "platform/gui/modal_script.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/recording_relay_client.h"
#include "plugin/core/tests/simulated_relay.h"
#include "plugin/core/tests/text_device.h"
#include "plugin/core/tests/text_language_preference.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/c_dlg_function_routing.h"
#include "plugin/dialogs/c_dlg_led.h"
#include "plugin/dialogs/c_dlg_logik.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/tests/param_mode_script.h"
#include "plugin/views/c_view_p_dig_io.h"
#include "plugin/views/c_view_para_ledrang_tree.h"
#include "plugin/views/c_view_para_logik_tree.h"
#include "plugin/views/c_view_para_relais_tree.h"
#include "plugin/views/tests/view_test_support.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using zov::gui::ModalScripts;

// The simulated relay's client as the host lends it: its parameters, its identity, its edit
// sessions from beginning to end.
class session_relay_client final : public relay_parts, public recording_relay_client {
public:
  session_relay_client() : recording_relay_client(relay_parts::relay_client) {}
  int32_t finish_edit(int32_t save, int32_t user, int32_t* ok) override {
    return relay_parts::relay_client.finish_edit(save, user, ok);
  }
  int32_t send_session_command(uint16_t first, uint16_t second) override {
    return relay_parts::relay_client.send_session_command(first, second);
  }
};

class RoutingLook : public ViewTestOn<session_relay_client> {
protected:
  void SetUp() override {
    host.parameter_mode = 1;
    ViewTestOn::SetUp();
    store_text_language();
  }
  void TearDown() override {
    c_function_names::free_function_names();
    ViewTestOn::TearDown();
  }

  // Parameter mode entered or left on the system set through the interface, as the host does.
  void switch_parameter_mode(bool enter) {
    expect_param_mode_run(device.clock);
    int32_t saved = -1;
    ASSERT_EQ(plugin->parameter_mode_dialog(enter ? 1 : 0, 0, &saved), 1);
    if (!enter) {
      EXPECT_EQ(saved, 0) << "nothing to save";
    }
  }

  // Opens the dialog of an item by a tree operation; the script looks at its function list
  // (choosing the list's kind first where the dialog has a choice) and cancels.
  template <class Dialog>
  void look_at(c_view_para_tree& view, QTreeWidgetItem* item, int operation, int dialog_id,
               std::function<QListWidget&(Dialog&)> list_of, const std::string& name) {
    ASSERT_NE(item, nullptr) << name;
    view.tree().setCurrentItem(item);
    int listed = -1;
    ModalScripts::expect(dialog_id, [&](QDialog& shown) {
      listed = list_of(dynamic_cast<Dialog&>(shown)).count();
      return zov::IdCancel;
    });
    view.on_tree_operation(operation);
    EXPECT_FALSE(ModalScripts::pending(dialog_id)) << name << ": no dialog";
    EXPECT_GT(listed, 0) << name << ": its function list";
  }

  strict_modal_scripts scripts;
  test_cache cache; // the function names' cache files
  c_dialog_installation dialogs;
};

TEST_F(RoutingLook, EveryRoutingDialogOpenedAndCancelledLeavesTheRelayUnwrittenAndRunning) {
  switch_parameter_mode(true);
  const auto routing_list = [](c_dlg_function_routing& dialog) -> QListWidget& { return *dialog.functions(); };

  auto* inputs = open_tree<c_view_p_dig_io_tree>(plugin_ids::item::DigitalInputParameters);
  ASSERT_NE(inputs, nullptr);
  for (const int input : {11, 16, 17, 26})
    look_at<c_dlg_function_routing>(*inputs, inputs->tree().topLevelItem(0)->child(input - 1)->child(0), 2,
                                    plugin_ids::dialog::DigitalInputRouting, routing_list,
                                    "DI " + std::to_string(input));
  close(*inputs);

  auto* relays = open_tree<c_view_para_relais_tree>(plugin_ids::item::SignalRelayParameters);
  ASSERT_NE(relays, nullptr);
  for (const int relay : {0, 3, 5})
    look_at<c_dlg_function_routing>(*relays, relays->tree().topLevelItem(0)->child(relay)->child(1), 2,
                                    plugin_ids::dialog::RelayRouting, routing_list,
                                    "K " + std::to_string(relay + 11) + " slot 2");
  close(*relays);

  auto* leds = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(leds, nullptr);
  for (const int led : {2, 11})
    look_at<c_dlg_led_alloc>(*leds, leds->tree().topLevelItem(0)->child(led - 1)->child(1), 1,
                             plugin_ids::dialog::LedAllocation,
                             [](c_dlg_led_alloc& dialog) -> QListWidget& { return dialog.list(); },
                             "LED " + std::to_string(led) + " slot 2");
  close(*leds);

  auto* logic = open_tree<c_view_para_logik_tree>(plugin_ids::item::LogicParameters);
  ASSERT_NE(logic, nullptr);
  QTreeWidgetItem* function5 = logic->tree().topLevelItem(0)->child(4);
  look_at<c_dlg_logik_eingabe>(*logic, function5->child(0), 2, plugin_ids::dialog::LogicInputs,
                               [](c_dlg_logik_eingabe& dialog) -> QListWidget& { return dialog.list(); },
                               "logic 5 input 1");
  look_at<c_dlg_logik_funktion_eingabe_edit2>(
      *logic, function5, 3, plugin_ids::dialog::LogicFunctionEdit,
      [](c_dlg_logik_funktion_eingabe_edit2& dialog) -> QListWidget& {
        dialog.item_as<QAbstractButton>(c_dlg_logik_funktion_eingabe_edit2::IdcDriven)->click();
        return dialog.list();
      },
      "logic 5 output");
  close(*logic);

  switch_parameter_mode(false);
  const relay_sim::relay_device& relay = *device.relay;
  EXPECT_EQ(relay.session_writes(), 0) << "the relay saw no write";
  EXPECT_TRUE(device.writes.empty());
  device.clock.advance(relay_sim::relay_device::restart_silent_ms + relay_sim::relay_device::restart_booting_ms);
  EXPECT_EQ(relay.restarts(), 0) << "nor a restart";
}

} // namespace
} // namespace plugin_test
