// Every printout of the relay's routing holds every slot the relay holds. The last slot of
// each signal relay, each LED and the last input of a logic function are routed in the relay's
// set file; then each printout is read back and its slots compared with that file: the table
// of the list output dialog, its "In Datei umleiten" file and its PDF, for the routing window
// of each relay and of a logic function, the trees of the signal relays, the LEDs and the logic,
// the LED form at each LED, and the printed parameter lists ("Alles drucken") of the three
// groups, drawn page by page and into a PDF.

#include "offline/firmware/par_table.h"
#include "platform/gui/printing.h"
#include "platform/gui/ui_handles.h"
#include "platform/gui/tests/pdf_text.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_document_templates.h"
#include "plugin/core/c_function_names.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/c_window_context.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tests/file_bytes.h"
#include "plugin/core/tests/text_language_preference.h"
#include "plugin/dialogs/c_dlg_list_output.h"
#include "plugin/dialogs/c_dialog_installation.h"
#include "plugin/dialogs/tests/host_print_loop.h"
#include "plugin/dialogs/tests/print_test_support.h"
#include "plugin/views/c_view_logik_rangierung.h"
#include "plugin/views/c_view_para_ledrang.h"
#include "plugin/views/c_view_para_ledrang_tree.h"
#include "plugin/views/c_view_para_logik_tree.h"
#include "plugin/views/c_view_para_relais_tree.h"
#include "plugin/views/c_view_relais_rangierung.h"
#include "plugin/views/tests/simulated_relay_client.h"
#include "plugin/views/tests/view_test_support.h"
#include "standins/relay_sim/parameter_store.h"
#include "standins/relay_sim/sim_folders.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <map>
#include <regex>
#include <string>
#include <vector>

namespace plugin_test {
namespace {

using table = std::vector<std::vector<std::string>>;

constexpr int RelayCount = 6;
constexpr int RelaySlots = 16;
constexpr int LedCount = 11;
constexpr int LedSlots = 5;
constexpr int LogicFunctions = 32;
constexpr int LogicInputs = 32;

int32_t relay_routing(int relay) { return 206 + relay; }       // relay from 0 (K 11)
int32_t led_kind(int led) { return 312 + 2 * led; }             // led from 1
int32_t led_function(int led) { return 313 + 2 * led; }
int32_t logic_links(int function) { return 454 + 2 * function; } // function from 1
int32_t logic_signals(int function) { return 455 + 2 * function; }

// One routed slot as a printout names it: its number (from 1), and its text (for an LED the
// kind's text and the function's, joined by " / ").
struct slot_entry {
  int slot;
  std::string text;
  bool operator==(const slot_entry&) const = default;
};
using slot_map = std::map<int, std::vector<slot_entry>>; // per relay, LED or logic function

std::ostream& operator<<(std::ostream& out, const slot_entry& entry) {
  return out << entry.slot << ": " << entry.text;
}

// What one print command put out: the list output dialog's caption and table, the file its
// "In Datei umleiten" wrote (as UTF-8) and the text of its printout.
struct printout {
  std::string caption;
  table rows;
  std::string file;
  std::string pdf;
};

table rows_of(const TVisualListCtrl& list) {
  table rows;
  for (int row = 0; row < list.GetItemCount(); ++row) {
    std::vector<std::string>& cells = rows.emplace_back();
    if (!list.IsSeparator(row))
      for (int column = 0; column < list.GetColumnCount(); ++column)
        cells.push_back(list.GetItemText(row, column).toStdString());
  }
  return rows;
}

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(' ');
  return first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The number a cell gives after a label ("K 11", "LED 3", "Logikfkt.   7"), or -1.
int labelled(const std::vector<std::string>& row, const std::regex& label) {
  std::smatch match;
  for (const std::string& cell : row)
    if (std::regex_match(cell, match, label))
      return std::stoi(match[1]);
  return -1;
}

// The routed slots of a relay table (the tree's print and the signal relay sheet): below each
// "K n" row the cells "s  <function>".
slot_map relay_slots(const table& rows) {
  static const std::regex relay("K (\\d+)");
  static const std::regex slot("(\\d+)  (.+)");
  slot_map found;
  int current = -1;
  for (const auto& row : rows) {
    if (const int number = labelled(row, relay); number >= 0) {
      current = number - 11;
      found[current];
      continue;
    }
    std::smatch match;
    for (const std::string& cell : row)
      if (current >= 0 && std::regex_match(cell, match, slot))
        found[current].push_back({std::stoi(match[1]), match[2]});
  }
  return found;
}

// The routed slots of an LED table (the tree's print and the LED sheet): below each "LED n"
// row the rows "Funktion s", kind, function.
slot_map led_slots(const table& rows) {
  static const std::regex led("LED (\\d+)");
  static const std::regex slot("Funktion (\\d+)");
  slot_map found;
  int current = -1;
  for (const auto& row : rows) {
    if (const int number = labelled(row, led); number >= 0) {
      current = number;
      found[current];
      continue;
    }
    std::smatch match;
    if (current >= 0 && row.size() >= 3 && std::regex_match(row[0], match, slot))
      found[current].push_back({std::stoi(match[1]), row[1] + " / " + row[2]});
  }
  return found;
}

// The inputs of a logic table (the tree's print and the logic sheet): below each function's
// heading its time-stage row, its input-function row and a row per input with the input's
// link in the second cell and its signal in the third. A page's column heads are no row.
slot_map logic_inputs(const table& rows) {
  static const std::regex heading("Logikfkt\\.\\s+(\\d+)");
  slot_map found;
  int current = -1;
  for (const auto& row : rows) {
    if (const int number = labelled(row, heading); number >= 0) {
      current = number;
      found[current];
      continue;
    }
    const bool column_heads = !row.empty() && row[0] == "Funktion";
    if (current >= 0 && !column_heads && row.size() >= 3 && !trimmed(row[2]).empty())
      found[current].push_back({int(found[current].size()) + 1, trimmed(row[2])});
  }
  return found;
}

// The simulated relay's client, which also tells the relay's identity (its software decides
// how many slots a relay has).
class identified_relay_client final : public simulated_relay_client {
public:
  int32_t get_device_info(uint32_t* type, int32_t* language, uint16_t* ss, uint16_t* major, uint16_t* minor,
                          uint16_t* bugfix, uint16_t* second_ss, uint16_t* second_major, uint16_t* second_minor,
                          uint16_t* second_bugfix) override {
    return relay().get_device_info(type, language, ss, major, minor, bugfix, second_ss, second_major, second_minor,
                                   second_bugfix);
  }
  int32_t get_hardware_type(int32_t* type, uint16_t* word1, uint16_t* word2, uint16_t* word3,
                            uint16_t* word4) override {
    return relay().get_hardware_type(type, word1, word2, word3, word4);
  }
  int32_t get_software_type(int32_t* type) override { return relay().get_software_type(type); }
};

// The relay's client, the simulated relay itself, and the relay's flash disk.
class RoutingPrintouts : public ViewTestOn<identified_relay_client> {
protected:
  void SetUp() override {
    ViewTestOn::SetUp();
    zov::gui::ModalScripts::refuse_unscripted(true);
    c_function_names::free_function_names();
    store_text_language();
    route_last_slots();
  }
  void TearDown() override {
    EXPECT_TRUE(zov::gui::ModalScripts::unscripted_runs().empty()) << "a dialog ran that the test did not script";
    zov::gui::ModalScripts::reset();
    c_function_names::free_function_names();
    ViewTestOn::TearDown();
  }

  relay_sim::relay_device& simulated() { return *device.parts().relay; }

  // Writes each (code, element, value) in one edit session of the system set and saves it, so
  // the relay stores them in its set file; the relay's restart after it is waited for.
  void route(const std::vector<std::array<int32_t, 3>>& writes) {
    dt_rpc_kuv_relay& relay = device.relay();
    int32_t ok = 0;
    ASSERT_EQ(relay.begin_edit(1, plugin_ids::SessionUser, &ok), rpc_result::done);
    ASSERT_EQ(ok, 1);
    for (const auto& [code, element, value] : writes) {
      int32_t written = 0, corrected = 0;
      ASSERT_EQ(relay.write_parameter(plugin_ids::SessionUser, code, uint16_t(element), value, &written, &corrected),
                rpc_result::done);
      ASSERT_TRUE(written == 1 && corrected == 0) << code << "/" << element << " = " << value;
    }
    ASSERT_EQ(relay.finish_edit(rpc_save, plugin_ids::SessionUser, &ok), rpc_result::done);
    ASSERT_EQ(ok, 1);
    device.parts().clock.advance(relay_sim::relay_device::restart_silent_ms +
                                 relay_sim::relay_device::restart_booting_ms);
  }

  // The last slot of every relay and LED, the third slot of K 11, every input of logic function
  // 32 and three of function 1, each to a function of its own.
  void route_last_slots() {
    std::vector<std::array<int32_t, 3>> writes;
    for (int relay = 0; relay < RelayCount; ++relay)
      writes.push_back({relay_routing(relay), RelaySlots, 20 + relay});
    writes.push_back({relay_routing(0), 3, 30});
    for (int led = 1; led <= LedCount; ++led) {
      writes.push_back({led_kind(led), LedSlots, 2});
      writes.push_back({led_function(led), LedSlots, 40 + led});
    }
    for (int input = 1; input <= LogicInputs; ++input) {
      if (input > 1)
        writes.push_back({logic_links(LogicFunctions), input, input % 2 ? 1 : 2});
      writes.push_back({logic_signals(LogicFunctions), input, input});
    }
    for (int input = 1; input <= 3; ++input) {
      if (input > 1)
        writes.push_back({logic_links(1), input, 1});
      writes.push_back({logic_signals(1), input, 60 + input});
    }
    route(writes);
    set_file = file_bytes(device.parts().folder.path() + "/" + relay_sim::flash_subfolder + "/" +
                          relay_sim::parameter_store::set_path(0));
    ASSERT_GT(set_file.size(), 8u);
  }

  // The value the relay's system set file holds for code, element, read from its bytes.
  int32_t held(int32_t code, int element) {
    const fw::par_table& parameters = simulated().engine().table();
    const fw::par_definition& definition = parameters.find(code);
    EXPECT_EQ(fw::par_table::kind_of(definition), fw::set_kind::system) << code;
    const std::optional<size_t> place = parameters.place(definition, uint16_t(element));
    const int width = parameters.width_of(definition.type);
    if (!place || set_file.size() < 8 + *place + size_t(width)) {
      ADD_FAILURE() << "the set file holds no place of " << code << "/" << element;
      return 0;
    }
    uint32_t value = 0;
    for (int byte = 0; byte < width; ++byte)
      value |= uint32_t(uint8_t(set_file[4 + *place + size_t(byte)])) << (8 * byte);
    return int32_t(value);
  }

  // The relay's text of value for parameter code's type, asked with selector.
  std::string text_of(int32_t code, uint16_t selector, int32_t value) {
    int32_t valid = 0, type = 0, ignored = 0;
    uint16_t factor = 0;
    device.relay().read_parameter_info(code, 1, 1, &valid, &type, &ignored, &ignored, &ignored, &factor);
    char text[128] = {};
    EXPECT_EQ(device.relay().get_parameter_choice_text(type, selector, value, text, sizeof text), rpc_result::done);
    return zov::cp1252_to_utf8(text);
  }

  // What the set file holds, as printouts name it.
  std::vector<std::string> held_relay_slots(int relay) {
    std::vector<std::string> texts;
    for (int slot = 1; slot <= RelaySlots; ++slot)
      texts.push_back(text_of(relay_routing(relay), 1, held(relay_routing(relay), slot)));
    return texts;
  }
  slot_map held_relays() {
    slot_map held_map;
    for (int relay = 0; relay < RelayCount; ++relay) {
      const std::vector<std::string> texts = held_relay_slots(relay);
      auto& entries = held_map[relay];
      for (int slot = 1; slot <= RelaySlots; ++slot)
        if (held(relay_routing(relay), slot) != 0)
          entries.push_back({slot, texts[std::size_t(slot - 1)]});
    }
    return held_map;
  }
  slot_map held_leds() {
    slot_map held_map;
    for (int led = 1; led <= LedCount; ++led) {
      auto& entries = held_map[led];
      for (int slot = 1; slot <= LedSlots; ++slot) {
        const int32_t kind = held(led_kind(led), slot);
        if (kind == 1 || kind == 2)
          entries.push_back({slot, std::string(kind == 1 ? "Eingang" : "Ausgang") + " / " +
                                       text_of(led_function(led), uint16_t(kind), held(led_function(led), slot))});
      }
    }
    return held_map;
  }
  // The inputs of a function up to the first without a signal, as the relay's logic reads them.
  std::vector<slot_entry> held_inputs(int function) {
    std::vector<slot_entry> inputs;
    for (int input = 1; input <= LogicInputs; ++input) {
      const int32_t signal = held(logic_signals(function), input);
      if (signal == 0)
        break;
      inputs.push_back({input, text_of(logic_signals(function), 1, signal)});
    }
    return inputs;
  }
  slot_map held_logic() {
    slot_map held_map;
    for (int function = 1; function <= LogicFunctions; ++function)
      held_map[function] = held_inputs(function);
    return held_map;
  }

  // Runs command, which shows the list output dialog; its table is read, redirected to a file
  // and printed into a PDF file.
  printout print(const std::function<void()>& command) {
    printout out;
    const std::string name = device.parts().folder.path() + "/printout" + std::to_string(++printouts);
    bool shown = false;
    zov::gui::ModalScripts::expect(c_dlg_list_output::DialogId, [&](QDialog& shown_dialog) {
      auto& dialog = static_cast<c_dlg_list_output&>(shown_dialog);
      shown = true;
      out.caption = dialog.windowTitle().toStdString();
      out.rows = rows_of(dialog.list());
      port.answer_path(name + ".txt");
      dialog.item_as<QPushButton>(c_dlg_list_output::IdcExport)->click();
      print_test::expect_pdf_print(name + ".pdf");
      dialog.item_as<QPushButton>(c_dlg_list_output::IdcPrint)->click();
      return int(QDialog::Rejected);
    });
    command();
    EXPECT_TRUE(shown);
    out.file = zov::cp1252_to_utf8(file_bytes(name + ".txt"));
    out.pdf = zov::gui::testing::pdf_text(print_test::read_file(name + ".pdf"));
    return out;
  }
  printout print_active_window() {
    return print([this] { plugin->print_active_view(); });
  }

  // The file and the PDF of out name each of texts.
  static void expect_named(const printout& out, const std::vector<std::string>& texts) {
    for (const std::string& text : texts) {
      EXPECT_NE(out.file.find(text), std::string::npos) << text << " in the file\n" << out.file;
      EXPECT_NE(out.pdf.find(text), std::string::npos) << text << " in the PDF\n" << out.pdf;
    }
  }
  // Every slot of held as its texts ("s  <function>" where numbered, else the function).
  static std::vector<std::string> slot_texts(const slot_map& held_map, bool numbered) {
    std::vector<std::string> texts;
    for (const auto& [owner, entries] : held_map)
      for (const slot_entry& entry : entries)
        texts.push_back(numbered ? std::to_string(entry.slot) + "  " + entry.text
                                 : entry.text.substr(entry.text.find(" / ") == std::string::npos
                                                         ? 0
                                                         : entry.text.find(" / ") + 3));
    return texts;
  }

  // The pages "Alles drucken" prints for the group of code through the plug-in's interface, as
  // the printer draws them and as a PDF file holds them.
  std::pair<table, std::string> print_all(int32_t code) {
    QTreeWidget tree;
    auto* group = new QTreeWidgetItem(&tree, {QStringLiteral("Gruppe")});
    group->setData(0, c_tree_item_code_role, code);
    tree.setCurrentItem(group);
    const uint16_t pages = dll_interface().begin_print_all(zov::gui::handle(&tree));
    EXPECT_GE(pages, 1);
    host_print_loop loop(pages);
    table rows;
    for (const printed_page& page : record_pages(loop, {0, 0, 2480, 3508}))
      for (auto& row : printed_rows(page))
        rows.push_back(std::move(row));
    const std::string pdf = device.parts().folder.path() + "/all" + std::to_string(++printouts) + ".pdf";
    EXPECT_TRUE(zov::gui::print_to_pdf(loop, pdf));
    dll_interface().end_print_all();
    return {rows, zov::gui::testing::pdf_text(print_test::read_file(pdf))};
  }

  static void expect_in_pdf(const std::string& pdf, const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
      EXPECT_NE(pdf.find(text), std::string::npos) << text << " in the PDF\n" << pdf;
  }

  zov::test::TempFolder cache;
  zov::test::ScopedEnv cache_home{"XDG_CACHE_HOME", cache.path()};
  c_dialog_installation dialogs;
  std::string set_file;
  int printouts = 0;
};

TEST_F(RoutingPrintouts, EachRelaysRoutingWindowPrintsAllSixteenSlotsAndNamesTheRelay) {
  for (int relay = 0; relay < RelayCount; ++relay) {
    SCOPED_TRACE("K " + std::to_string(11 + relay));
    c_view_relais_rangierung* view = nullptr;
    {
      const c_res_scope resources;
      device_module()->open_relais_rangierung(uint16_t(relay));
      zov::gui::testing::process_pending();
      view = dynamic_cast<c_view_relais_rangierung*>(main_frame->active_child()->widget());
    }
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tick(*view));
    const std::vector<std::string> held_texts = held_relay_slots(relay);
    ASSERT_EQ(held_texts.back(), text_of(relay_routing(relay), 1, 20 + relay)) << "the last slot is routed";

    const printout out = print_active_window();
    std::vector<std::string> printed;
    for (const auto& row : out.rows)
      printed.push_back(row.empty() ? std::string() : row[0]);
    EXPECT_EQ(printed, held_texts);
    const std::string name = "K " + std::to_string(11 + relay);
    EXPECT_NE(out.caption.find(name), std::string::npos) << out.caption;
    std::vector<std::string> named{name};
    for (const std::string& text : held_texts)
      if (text != "-")
        named.push_back(text);
    expect_named(out, named);
    close(*view);
  }
}

TEST_F(RoutingPrintouts, TheSignalRelayTreeAndItsPrintedListHoldEverySlotOfTheSetFile) {
  const slot_map held_map = held_relays();
  ASSERT_EQ(held_map.at(0).size(), 3u) << "K 11: its first, third and last slot";

  auto* view = open_tree<c_view_para_relais_tree>(plugin_ids::item::SignalRelayParameters);
  ASSERT_NE(view, nullptr);
  const printout out = print_active_window();
  EXPECT_EQ(relay_slots(out.rows), held_map);
  expect_named(out, slot_texts(held_map, true));

  const auto [rows, pdf] = print_all(plugin_ids::item::SignalRelayParameters);
  EXPECT_EQ(relay_slots(rows), held_map);
  expect_in_pdf(pdf, slot_texts(held_map, true));
}

TEST_F(RoutingPrintouts, TheLedTreeTheLedFormAndThePrintedLedListHoldEverySlotOfTheSetFile) {
  const slot_map held_map = held_leds();
  for (int led = 1; led <= LedCount; ++led)
    ASSERT_FALSE(held_map.at(led).empty() || held_map.at(led).back().slot != LedSlots) << "LED " << led;

  auto* tree = open_tree<c_view_para_ledrang_tree>(plugin_ids::item::LedRouting);
  ASSERT_NE(tree, nullptr);
  const printout out = print_active_window();
  EXPECT_EQ(led_slots(out.rows), held_map);
  expect_named(out, slot_texts(held_map, false));
  close(*tree);

  const auto [rows, pdf] = print_all(plugin_ids::item::LedRouting);
  EXPECT_EQ(led_slots(rows), held_map);
  expect_in_pdf(pdf, slot_texts(held_map, false));

  c_window_context nothing;
  document_templates()->open_new(plugin_ids::slot::LedRouting, nothing);
  zov::gui::testing::process_pending();
  auto* form = dynamic_cast<c_view_para_ledrang*>(main_frame->active_child()->widget());
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->timers().fire(c_view_para_ledrang::StartTimer));
  for (int led = 1; led <= LedCount; ++led) {
    SCOPED_TRACE("LED " + std::to_string(led));
    form->show_led(led);
    const printout shown = print_active_window();
    std::vector<slot_entry> printed;
    for (const auto& row : shown.rows) {
      std::smatch match;
      static const std::regex slot("Funktion (\\d+)");
      if (row.size() >= 3 && std::regex_match(row[0], match, slot) && (row[1] == "Eingang" || row[1] == "Ausgang"))
        printed.push_back({std::stoi(match[1]), row[1] + " / " + row[2]});
    }
    EXPECT_EQ(printed, held_map.at(led));
    expect_named(shown, slot_texts({{led, held_map.at(led)}}, false));
  }
}

TEST_F(RoutingPrintouts, TheLogicTreeTheRoutingWindowsAndThePrintedLogicListHoldEveryInputOfTheSetFile) {
  const slot_map held_map = held_logic();
  ASSERT_EQ(held_map.at(LogicFunctions).size(), std::size_t(LogicInputs));
  ASSERT_EQ(held_map.at(1).size(), 3u);

  auto* tree = open_tree<c_view_para_logik_tree>(plugin_ids::item::LogicParameters);
  ASSERT_NE(tree, nullptr);
  const printout out = print_active_window();
  EXPECT_EQ(logic_inputs(out.rows), held_map);
  expect_named(out, slot_texts(held_map, false));
  close(*tree);

  const auto [rows, pdf] = print_all(plugin_ids::item::LogicParameters);
  EXPECT_EQ(logic_inputs(rows), held_map);
  expect_in_pdf(pdf, slot_texts(held_map, false));

  for (int function : {1, 2, LogicFunctions}) {
    SCOPED_TRACE("function " + std::to_string(function));
    c_view_logik_rangierung* view = nullptr;
    {
      const c_res_scope resources;
      device_module()->open_logik_rangierung(function - 1);
      zov::gui::testing::process_pending();
      view = dynamic_cast<c_view_logik_rangierung*>(main_frame->active_child()->widget());
    }
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(tick(*view));
    const printout shown = print_active_window();
    std::vector<slot_entry> printed;
    for (std::size_t row = 1; row < shown.rows.size(); ++row)
      if (shown.rows[row].size() >= 2 && !shown.rows[row][1].empty())
        printed.push_back({int(printed.size()) + 1, shown.rows[row][1]});
    EXPECT_EQ(printed, held_map.at(function));
    expect_named(shown, slot_texts({{function, held_map.at(function)}}, false));
    close(*view);
  }
}

} // namespace
} // namespace plugin_test
