// The device module: the mode switch from an item code to its window through the template
// table, one document per slot, closing the windows, and the group nodes of the parameter
// windows. The windows come from fake templates, as the views' side makes them.

#include "plugin/core/c_dll_module.h"

#include "interfaces/c_dll_interface.h"
#include "platform/core/tests/scripted_ui_port.h"
#include "platform/core/tests/string_table_port.h"
#include "plugin/core/c_dll_interface.h"
#include "plugin/core/c_doc_base.h"
#include "plugin/core/c_item_dialogs.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/c_plugin_resources.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/fake_exe_interface.h"

#include <algorithm>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <utility>
#include <vector>

namespace plugin_test {
namespace {

using ::testing::HasSubstr;

constexpr int32_t FieldParameters = plugin_ids::item::FieldParameters;
constexpr int FieldParametersSlot = plugin_ids::slot::FieldParameters;

// A document as the views' side makes it: it keeps the first group node it is handed and
// leaves the module's table when it closes.
class fake_document final : public c_doc_base {
public:
  // The node is recorded before the move, because the context's group is null afterwards. A second
  // hand-over is recorded too, but its group stays in the context, so the document keeps the first
  // one.
  void take_context(c_window_context& context) override {
    handed.push_back({context.group ? context.group->node : -1, context.item});
    if (!group)
      group = std::move(context.group);
  }
  int doc_command(unsigned code) override {
    commands.push_back(code);
    // A closing document takes itself out of the module's table, or the slot would go on pointing
    // to it. The module is checked for null first.
    if (code == close && device_module())
      device_module()->forget_document(this);
    if (code == poll)
      return poll_answer;
    // The three commands that a window carries out answer 1, and other codes answer 0. Polling has
    // been answered above with the value the test chose.
    return code == attach_view || code == activate || code == close ? 1 : 0;
  }

  int poll_answer = 0;

  // What each hand-over carried: the group's node (-1: none) and the item.
  std::vector<std::pair<int, int>> handed;
  std::unique_ptr<c_para_tree_item> group;
  std::vector<unsigned> commands;
};

// Stands in for the views' side and owns the documents it makes. They stay in the list after they
// are closed, so a test can still read the commands of a closed window, and the index of a
// document is its order of creation.
class fake_templates final : public c_document_templates {
public:
  void install(std::span<const c_template_slot> table) override { installed.assign(table.begin(), table.end()); }
  void remove() override { installed.clear(); }
  c_doc_base* open_new(int slot, c_window_context& context) override {
    // The slot is noted before the two failure switches are looked at, so attempts that throw or
    // deliver nothing count as well.
    opened.push_back(slot);
    if (open_fails)
      throw std::runtime_error("view failed");
    if (deliver_none)
      return nullptr;
    documents.push_back(std::make_unique<fake_document>());
    documents.back()->take_context(context);
    return documents.back().get();
  }

  std::vector<c_template_slot> installed;
  std::vector<int> opened;
  bool deliver_none = false;
  bool open_fails = false;
  std::vector<std::unique_ptr<fake_document>> documents;
};

class DeviceModule : public ::testing::Test {
protected:
  DeviceModule() {
    // The fake templates have to be in place before the log-in, because the log-in hands its
    // template table to whichever templates are installed at that moment.
    previous_templates = install_document_templates(&templates);
    c_plugin_resources::set(&language, nullptr);
    c_dll_interface_v00* out = nullptr;
    EXPECT_EQ(LOG_IN(&host, &out), 1);
    // Drops whatever the log-in showed, so the tests can expect an exact number of boxes.
    port.clear();
  }
  ~DeviceModule() override {
    // Log-out comes first, while the fake templates are still installed: it closes the open
    // windows and removes the table through them. The state is reset last, so that relay settings
    // and the restart flag do not reach the next test.
    LOG_OUT();
    c_plugin_resources::set(nullptr, nullptr);
    install_document_templates(previous_templates);
    plugin_state() = {};
  }

  static c_dll_module& module() { return *device_module(); }
  fake_document& document(std::size_t index) { return *templates.documents.at(index); }

  zov::ScriptedUiPort port;
  zov::ScopedUiPort installed{port};
  zov::test_support::StringTablePort resources;
  // The texts that the tests expect to see. Identifiers left out here, such as the caption of node
  // 116, give an empty text.
  zov::test_support::StringTableSet language{
      {20100, "Field parameters"},
      {20120, "Voltage"},
      {20121, "Overvoltage U> U>>"},
      {57693, "Earth current protection reverse direction Ie>>"},
      {plugin_ids::text::ParameterModeActive, "Parameter mode is active."},
      {plugin_ids::text::CloseAllWindows, "Close all windows?"},
      {57620, "Only in parameter mode."},
  };
  fake_templates templates;
  c_document_templates* previous_templates = nullptr;
  fake_exe_interface host{2};
};

TEST_F(DeviceModule, LogInInstallsTheTemplateTableAndLogOutClosesTheWindowsAndRemovesIt) {
  ASSERT_EQ(templates.installed.size(), std::size_t(template_slot_count));
  std::vector<int> order;
  std::set<int> slots;
  for (const c_template_slot& entry : templates.installed) {
    order.push_back(entry.slot);
    slots.insert(entry.slot);
  }
  // As many different slots as the table has rows, with lowest 0 and highest count - 1, leave no
  // room for a gap or a repeat.
  EXPECT_EQ(slots.size(), std::size_t(template_slot_count)); // every slot once
  EXPECT_EQ(*slots.begin(), 0);
  EXPECT_EQ(*slots.rbegin(), template_slot_count - 1);
  // The order of creation is not the order of the slots: 27 comes right after 15, and 26, 23 and
  // 24 follow 31. The list pins the first 33 rows.
  const std::vector<int> made_first{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 27,
                                    16, 17, 18, 19, 20, 21, 22, 25, 28, 29, 30, 31, 26, 23, 24, 32};
  EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 33), made_first);
  // These indexes are places in the list, not slots. Up to 15 the two agree, but row 16 is slot 27
  // and row 19 is slot 18.
  EXPECT_STREQ(templates.installed[14].view_class, "c_view_p_dig_io_tree");
  EXPECT_STREQ(templates.installed[16].document_class, "c_doc_para_logik_tree");
  EXPECT_STREQ(templates.installed[19].view_class, "c_view_allg_para");
  dll_interface().open_item(0, FieldParameters);
  // The log-out happens inside the test so that its effects can be looked at; the fixture's
  // destructor then logs out once more, which therefore has to be harmless.
  LOG_OUT();
  EXPECT_TRUE(templates.installed.empty());
  // The fake templates still own the document, so its commands can be read after the close.
  EXPECT_EQ(document(0).commands, (std::vector<unsigned>{c_doc_base::attach_view, c_doc_base::close}));
}

TEST_F(DeviceModule, AnItemOpensTheWindowOfItsSlotWithItsGroupAndAgainBringsItBack) {
  dll_interface().open_item(0, FieldParameters);
  ASSERT_EQ(templates.opened, std::vector<int>{FieldParametersSlot});
  fake_document& opened = document(0);
  EXPECT_EQ(module().document_in(FieldParametersSlot), &opened);
  EXPECT_EQ(opened.commands, std::vector<unsigned>{c_doc_base::attach_view});
  ASSERT_TRUE(opened.group);
  EXPECT_EQ(opened.group->node, 0);
  EXPECT_EQ(opened.group->set, 0);
  EXPECT_EQ(opened.group->caption, "Field parameters"); // in the user's language
  EXPECT_EQ(opened.group->key, "PARA_FELDDATEN");
  EXPECT_EQ(opened.group->entries.size(), 34u);
  EXPECT_EQ(opened.group->entries[1].parameter, 0); // a separator row
  EXPECT_EQ(plugin_state().restart_needed, 1);

  // The same item again finds its slot taken: no template is asked, and the open document gets a
  // fresh context followed by activate instead of attach_view.
  dll_interface().open_item(0, FieldParameters);
  EXPECT_EQ(templates.opened.size(), 1u);
  EXPECT_EQ(opened.commands, (std::vector<unsigned>{c_doc_base::attach_view, c_doc_base::activate}));
  EXPECT_EQ(opened.handed, (std::vector<std::pair<int, int>>{{0, -1}, {0, -1}}))
      << "the open window is handed its group again and keeps its own";
  EXPECT_EQ(opened.group->node, 0);
  EXPECT_TRUE(port.calls().empty());
}

// A null document must not be entered in the table, or the slot would count as open and the item
// would never reach the template again.
TEST_F(DeviceModule, ATemplateThatDeliversNoDocumentLeavesTheSlotEmpty) {
  templates.deliver_none = true;
  dll_interface().open_item(0, FieldParameters);
  EXPECT_EQ(templates.opened.size(), 1u);
  EXPECT_EQ(module().document_in(FieldParametersSlot), nullptr);
  templates.deliver_none = false;
  dll_interface().open_item(0, FieldParameters);
  EXPECT_EQ(templates.opened.size(), 2u) << "asked again, the template is asked again";
  // Index 0 is right although this was the second attempt, since the first one made no document.
  EXPECT_EQ(module().document_in(FieldParametersSlot), &document(0));
}

TEST_F(DeviceModule, ItemsWithoutAWindowDoNothingAndParameterModeRefusesTheLowCodes) {
  // Code 3 belongs to a dialog, and with no dialogs installed it does nothing either. The list
  // also holds a negative code and one far above the known items, and neither of them may cause a
  // message.
  for (int32_t code : {0, 3, 10, 4096, 99999, -1})
    dll_interface().open_item(0, code);
  dll_interface().open_item(1, FieldParameters); // a flag other than 0
  EXPECT_TRUE(templates.opened.empty());
  EXPECT_TRUE(port.calls().empty());

  module().set_parameter_mode(1);
  // Outside parameter mode this code opens slot 1. Here it is stopped with a message, while the
  // field parameters still open; the list of opened slots further down shows both.
  dll_interface().open_item(0, 5);
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.boxes()[0].text, "Parameter mode is active.");
  dll_interface().open_item(0, FieldParameters);
  EXPECT_EQ(templates.opened, std::vector<int>{FieldParametersSlot});
}

TEST_F(DeviceModule, ClosingAllAsksFirstWhenToldAndAChangeOfModeClosesWithoutAsking) {
  // The argument 1 asks for a question to the user, but with no window open there is nothing to
  // confirm and the call reports success at once.
  EXPECT_EQ(dll_interface().close_all_views(1), 1); // nothing open: no question
  EXPECT_TRUE(port.calls().empty());

  dll_interface().open_item(0, FieldParameters);
  port.answer_box(zov::IdNo);
  // The answer No gives 0 and leaves the window in its slot, so a caller can tell a refused close
  // from a finished one.
  EXPECT_EQ(dll_interface().close_all_views(1), 0);
  EXPECT_NE(module().document_in(FieldParametersSlot), nullptr);
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_EQ(port.boxes()[0].text, "Close all windows?");
  EXPECT_EQ(port.boxes()[0].flags & zov::mb::ButtonMask, zov::mb::YesNo);

  port.answer_box(zov::IdYes);
  EXPECT_EQ(dll_interface().close_all_views(1), 1);
  EXPECT_EQ(module().document_in(FieldParametersSlot), nullptr);
  EXPECT_EQ(document(0).commands.back(), c_doc_base::close);

  dll_interface().open_item(0, FieldParameters);
  module().set_parameter_mode(1);
  // Index 1 is the window opened after the first one was closed; the closed one keeps index 0 in
  // the fake's list.
  EXPECT_EQ(document(1).commands.back(), c_doc_base::close);
  EXPECT_EQ(module().document_in(FieldParametersSlot), nullptr);
  // Still the two boxes of the questions before: the change of mode closed the window without a
  // third.
  EXPECT_EQ(port.boxes().size(), 2u);
}

TEST_F(DeviceModule, AWindowThatFailsToOpenIsReportedAndNothingCrossesTheBoundary) {
  templates.open_fails = true;
  // The exception from open_new has to end inside the interface call, since the host on the other
  // side cannot be expected to catch it. It becomes one box that names the call and carries the
  // text of the exception.
  EXPECT_NO_THROW(dll_interface().open_item(0, FieldParameters));
  ASSERT_EQ(port.boxes().size(), 1u);
  EXPECT_THAT(port.boxes()[0].text, HasSubstr("open_item"));
  EXPECT_THAT(port.boxes()[0].text, HasSubstr("view failed"));
  EXPECT_EQ(module().document_in(FieldParametersSlot), nullptr);

  // The failed attempt left the slot empty, so the next request goes to the template again and
  // succeeds.
  templates.open_fails = false;
  dll_interface().open_item(0, FieldParameters);
  EXPECT_NE(module().document_in(FieldParametersSlot), nullptr);
}

TEST_F(DeviceModule, GroupNodesCarryTheirSetCaptionKeyAndTable) {
  struct Case {
    int node;
    int32_t set;
    const char* caption;
    const char* key;
    std::size_t entries;
  };
  // Node 53 shows a caption put together from two texts, 20120 and 20121, joined by a colon; node
  // 38 takes its caption from a single text.
  const Case cases[] = {
      {38, 2, "Earth current protection reverse direction Ie>>", "PARA_KURZSCHLUSS_IE_GG_RUEKWAERTS", 22},
      {53, 1, "Voltage : Overvoltage U> U>>", "PARA_SCHUTZ_SPANNUNG_G", 13},
      {116, 0, "", "EXTERNAL_PROTECTION", 9}, // a caption the string table lacks stays empty
  };
  const c_res_scope scope; // captions come in the language of the current resources
  for (const Case& c : cases) {
    SCOPED_TRACE(c.node);
    const std::unique_ptr<c_para_tree_item> group = make_para_tree_item(c.node);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->set, c.set);
    EXPECT_EQ(group->caption, c.caption);
    EXPECT_EQ(group->key, c.key);
    EXPECT_EQ(group->entries.size(), c.entries);
  }
  // Node 116 above is the last one, so 117 and -1 are the nearest numbers outside the range on
  // both sides. They give null rather than an empty group.
  EXPECT_EQ(make_para_tree_item(117), nullptr);
  EXPECT_EQ(make_para_tree_item(-1), nullptr);
}

TEST_F(DeviceModule, EachItemCodeOpensItsSlotWithItsGroupAndFlags) {
  constexpr int None = -1;
  struct Case {
    int32_t code;
    int slot;
    int node;
    int32_t restart_needed;
    int32_t protection_group;
  };
  // Columns are item code, slot, group node, restart flag and protection flag. The slots all
  // differ, so each row opens a new window and none merely activates an earlier one. In these rows
  // the protection flag goes with the codes from 4105 to 4208, and the restart flag with codes
  // 4097 to 4101 and 4214.
  const Case cases[] = {
      {1, 3, None, 0, 0},        {2, 4, None, 0, 0},         {4, 5, None, 0, 0},
      {5, 1, None, 0, 0},        {6, 2, None, 0, 0},         {7, 0, None, 0, 0},
      {8, 6, None, 0, 0},        {9, 7, None, 0, 0},         {15, 11, None, 0, 0},
      {4097, 12, None, 1, 0},    {4098, 14, None, 1, 0},     {4099, 15, None, 1, 0},
      {4100, 17, None, 1, 0},    {4101, 18, 0, 1, 0},        {4104, 19, 1, 0, 0},
      {4102, 20, 2, 0, 0},       {4103, 21, 3, 0, 0},        {4213, 22, 4, 0, 0},
      {4209, 23, 109, 0, 0},     {4212, 26, 112, 0, 0},      {4214, 27, None, 1, 0},
      // Each of these opens the window of its own group.
      {4215, 30, 113, 0, 0},     {4216, 28, 114, 0, 0},      {4217, 29, 115, 0, 0},
      {4218, 31, 116, 0, 0},
      {4105, 32, 5, 0, 1},       {4110, 37, 10, 0, 1},       {4111, 38, 11, 0, 1},
      {4112, 39, 12, 0, 1},      {4184, 111, 84, 0, 1},      {4185, 120, 85, 0, 1},
      {4188, 123, 88, 0, 1},     {4190, 117, 106, 0, 1},     {4193, 124, 89, 0, 1},
      {4204, 135, 100, 0, 1},    {4205, 112, 101, 0, 1},     {4208, 115, 104, 0, 1},
  };
  std::size_t made = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    // Cleared before each switch, so that a 1 found afterwards was set by this code and not by an
    // earlier row.
    plugin_state().restart_needed = 0;
    // The switch is called directly because open_item would divert some codes: 6 has slot 2 here,
    // but through open_item it runs a dialog.
    module().switch_mode(c.code);
    ASSERT_EQ(templates.opened.size(), made + 1);
    EXPECT_EQ(templates.opened.back(), c.slot);
    // Each row makes exactly one document, so the running count is also the index of the newest.
    fake_document& opened = document(made++);
    EXPECT_EQ(module().document_in(c.slot), &opened);
    EXPECT_EQ(opened.group ? opened.group->node : None, c.node);
    EXPECT_EQ(plugin_state().restart_needed, c.restart_needed);
    EXPECT_EQ(module().get_protection_group_flag(), c.protection_group);
  }
  // The last row, 4208, left the protection flag at 1, so the 0 below can only come from this
  // switch, even though it opens nothing.
  module().switch_mode(10); // no window: the flag of the last switch is cleared
  EXPECT_EQ(templates.opened.size(), made);
  EXPECT_EQ(module().get_protection_group_flag(), 0);
}

// Records the dialogs that items open.
class fake_dialogs final : public c_item_dialogs {
public:
  void run(int32_t item_code) override { ran.push_back(item_code); }
  std::vector<int32_t> ran;
};

TEST_F(DeviceModule, DialogItemsRunTheirDialogAndNeverReachTheModeSwitch) {
  // Code 6 is the telling one: the mode switch knows a window for it, so an open window would show
  // that the dialog check had been passed by.
  const std::vector<int32_t> dialog_codes{3, 6, 14, 16, 17, 18, 4219};
  for (int32_t code : dialog_codes) // no dialogs installed: nothing happens
    dll_interface().open_item(0, code);
  fake_dialogs dialogs;
  c_item_dialogs* previous = install_item_dialogs(&dialogs);
  for (int32_t code : dialog_codes)
    dll_interface().open_item(0, code);
  // A code without a dialog goes on to the mode switch. It opens its window and does not appear
  // among the codes that ran a dialog.
  dll_interface().open_item(0, 5);
  // Put back before the checks and before the local fake goes out of scope, so no pointer to it
  // stays installed.
  install_item_dialogs(previous);
  EXPECT_EQ(dialogs.ran, dialog_codes);
  EXPECT_EQ(templates.opened, std::vector<int>{plugin_ids::slot::MeasuredValues});
  EXPECT_TRUE(port.calls().empty());
}

// Item 19 changes the relay's CAN device number, which only parameter mode allows.
TEST_F(DeviceModule, TheCanNumberItemRunsTheChangeNotADialog) {
  fake_dialogs dialogs;
  c_item_dialogs* previous = install_item_dialogs(&dialogs);
  // The device is not in parameter mode, so the change is refused with its message. The box also
  // proves that the item reached the change and was not simply dropped.
  dll_interface().open_item(0, plugin_ids::item::CanNumber);
  install_item_dialogs(previous);
  EXPECT_TRUE(dialogs.ran.empty());
  EXPECT_TRUE(templates.opened.empty());
  EXPECT_EQ(port.box_texts(), std::vector<std::string>{"Only in parameter mode."});
}

// Polling looks for one window that reports work and returns 1 when it finds one, or 0 after a
// full round without any. The next call carries on behind the window served last, so a busy window
// cannot keep the others waiting.
TEST_F(DeviceModule, PollingGivesOneOpenWindowWorkPerCallInTurn) {
  EXPECT_EQ(dll_interface().idle_update(0, 0), 0); // nothing open: one full round
  dll_interface().open_item(0, 7);    // slot 0
  dll_interface().open_item(0, 4173); // slot 100
  // This window answers 0 to a poll and so must not use up a call: each of the four calls below
  // still returns 1.
  dll_interface().open_item(0, 4101); // slot 18, which has no work
  document(0).poll_answer = 1;
  document(1).poll_answer = 1;
  std::vector<std::size_t> polled;
  for (int call = 0; call < 4; ++call) {
    EXPECT_EQ(dll_interface().idle_update(0, 0), 1);
    const std::size_t before = polled.size();
    // Finds out who was served in this call: a document that has received more polls than the list
    // has entries for it is the new one. The check after the loop demands exactly one per call.
    for (std::size_t d = 0; d < 2; ++d)
      if (std::count(document(d).commands.begin(), document(d).commands.end(), c_doc_base::poll) >
          std::count(polled.begin(), polled.end(), d))
        polled.push_back(d);
    EXPECT_EQ(polled.size(), before + 1);
  }
  // Slot 0, slot 100, then slot 0 again: the round wraps and the two busy windows take turns.
  EXPECT_EQ(polled, (std::vector<std::size_t>{0, 1, 0, 1}));
  EXPECT_EQ(dll_interface().idle_update(1, 0), 0); // a flag other than 0 polls nothing
  document(0).poll_answer = 0;
  document(1).poll_answer = 0;
  EXPECT_EQ(dll_interface().idle_update(0, 0), 0);
}

TEST_F(DeviceModule, RoutingAndFaultDataWindowsRememberTheirNumber) {
  module().open_relais_rangierung(4);
  EXPECT_EQ(module().get_relay_number(), 4);
  EXPECT_EQ(templates.opened, std::vector<int>{plugin_ids::slot::RelayRouting});
  // The window is already open, so it is activated, but the new number still has to reach it. It
  // travels as the item of the context, with no group, hence the pairs -1, 4 and -1, 2.
  module().open_relais_rangierung(2); // open: asked again
  EXPECT_EQ(module().get_relay_number(), 2);
  EXPECT_EQ(document(0).commands, (std::vector<unsigned>{c_doc_base::attach_view, c_doc_base::activate}));
  EXPECT_EQ(document(0).handed, (std::vector<std::pair<int, int>>{{-1, 4}, {-1, 2}})) << "each request names its relay";
  // Relay numbers start at 0, so the count itself is the first invalid one. The same holds for the
  // logic functions, where count - 1 opens the window below.
  module().open_relais_rangierung(std::uint16_t(plugin_state().relay_count)); // no such relay
  module().open_logik_rangierung(logic_function_count); // no such function
  // Neither refused request asked a template for a window.
  EXPECT_EQ(templates.opened, std::vector<int>{plugin_ids::slot::RelayRouting});
  module().open_stoerfall_data(17);
  EXPECT_EQ(module().get_fault_record_number(), 17);
  module().open_logik_rangierung(logic_function_count - 1);
  EXPECT_EQ(templates.opened,
            (std::vector<int>{plugin_ids::slot::RelayRouting, plugin_ids::slot::FaultData,
                              plugin_ids::slot::LogicRouting}));
}

} // namespace
} // namespace plugin_test
