/*
 * Reads the signal relays' settings and slot functions from the device and shows them as a tree
 * built in slices. The slices share one build state and must run in order: the root, the software
 * version, then the relays, whose slot counts depend on that version. Each relay slice also fills
 * a record, and the print is made from these records without reading the device again.
 */
#include "plugin/core/relais_settings.h"

#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_fct_file.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"

#include <algorithm>
#include <memory>

namespace relais {
namespace {

constexpr const char* Unread = "---";

// The characters of a UTF-8 text.
std::size_t char_count(const std::string& text) {
  // Continuation bytes (10xxxxxx) are left out, so a two-byte umlaut counts as one character.
  return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// A settings text with the blanks that line it up in front.
std::string padded(const std::string& text, std::size_t width, std::size_t most) {
  const std::size_t length = char_count(text);
  // The comparison keeps the unsigned difference from wrapping when the text is longer than width.
  // With width 14 and most 5, a 5-character text gets 5 blanks, not 9, plus the fixed one.
  const std::size_t blanks = std::min(most, width > length ? width - length : 0);
  return " " + std::string(blanks, ' ') + text;
}

std::string relay_name(int relay_index) {
  return zov::fill_placeholders(zov::load_string(plugin_ids::text::RelaySettingsLabel), {std::to_string(relay_index + FirstRelayName)});
}

// State shared by all slices of one build; root and software stay unset until their slices have
// run.
struct relay_tree_build {
  tree_target target;
  c_tree_sink::item root = nullptr;
  uint16_t selector = 1;
  std::optional<dt_sw_version> software;

  void relay_slice(int index, int count) {
    if (std::size_t(index) >= target.records.size())
      target.records.resize(std::size_t(index) + 1);
    relay_record& record = target.records[std::size_t(index)];
    // The settings come first because the item's label is made from them.
    read_settings(index, selector, record);
    c_tree_sink::item relay = target.sink.insert(root, relay_label(index, record), RelayImage, index + 1);
    // read_settings leaves the slots alone, so without this a second build would append to the old
    // texts.
    record.slot_texts.clear();
    const int slots = routing_slot_count(index, software);
    for (int slot = 0; slot < slots; ++slot) {
      const routing_item shown = relay_slot_item(read_routing(slot_element(index, slot), selector));
      target.sink.insert(relay, shown.text, shown.image, int32_t(SlotItemData));
      record.slot_texts.push_back(shown.text);
    }
    // Expanded once the first relay hangs below the root.
    if (index == 0)
      target.sink.expand(root);
    set_host_progress((index + 1) * 100 / count);
  }
};

} // namespace

int relay_count() { return std::clamp(plugin_state().relay_count, 0, int(MaxRelayItemData)); }

int routing_slot_count(int relay_index, const std::optional<dt_sw_version>& software) {
  if (!software)
    return 0;
  // 2.5.0 becomes 20500 and 2.5.1 becomes 20501, so the latter already counts as later.
  const unsigned version = software->major * 10000u + software->minor * 100u + software->bugfix;
  if (version > 2u * 10000u + 5u * 100u)
    return MaxSlots;
  return relay_index < 3 ? 1 : MaxSlots;
}

std::optional<dt_sw_version> connected_software() {
  int32_t type = 0;
  dt_sw_version version{};
  if (!c_fct_file().get_device_ident(type, version))
    return std::nullopt;
  return version;
}

// Relay index 2, slot 0 gives parameter 208, element 1.
routing_element slot_element(int relay_index, int slot) {
  return {FirstRoutingParameter + uint32_t(relay_index), static_cast<uint16_t>(slot + 1)};
}

void read_settings(int relay_index, uint16_t selector, relay_record& record) {
  // Cleared up front, so a text that cannot be read stays empty, which the label and the print
  // take as unread.
  record.usage.clear();
  record.hold_time.clear();
  record.acknowledgement.clear();
  if (!c_exe_interface_holder::device_client())
    return;
  const c_comm_lock lock;
  const auto element = static_cast<uint16_t>(relay_index + 1);
  const auto read = [&](uint32_t number, bool choice, std::string& text) {
    c_parameter parameter(number);
    parameter.select_set(selector);
    parameter.select_index(element);
    std::string device_text;
    if (choice ? parameter.get_current_choice_text(element, device_text) : parameter.get_value_unit_text(device_text))
      text = zov::cp1252_to_utf8(device_text);
  };
  read(UsageParameter, true, record.usage);
  read(HoldTimeParameter, false, record.hold_time);
  read(AcknowledgeParameter, false, record.acknowledgement);
}

std::string relay_label(int relay_index, const relay_record& record) {
  std::string label = relay_name(relay_index);
  if (!record.usage.empty())
    label += padded(record.usage, 14, 5);
  if (!record.hold_time.empty())
    label += padded(record.hold_time, 12, 10);
  if (!record.acknowledgement.empty())
    label += padded(record.acknowledgement, 12, 10);
  return label;
}

std::vector<c_sliced_build::slice> tree_slices(tree_target target) {
  // The slices run after this function has returned, so each holds a share of the build. The
  // selector is fetched once here and serves every relay.
  auto build = std::make_shared<relay_tree_build>(relay_tree_build{target, nullptr, routing_read_selector(), std::nullopt});
  std::vector<c_sliced_build::slice> slices;
  slices.push_back([build] { build->root = build->target.sink.insert(nullptr, zov::load_string(plugin_ids::text::SignalRelays), RootImage, 0); });
  if (!c_exe_interface_holder::get_interface_v01())
    return slices;
  slices.push_back([build] {
    set_host_progress(0);
    build->software = connected_software();
  });
  const int count = relay_count();
  for (int index = 0; index < count; ++index)
    slices.push_back([build, index, count] { build->relay_slice(index, count); });
  // Also ends the progress when there are no relays.
  slices.push_back([] { set_host_progress(100); });
  return slices;
}

std::vector<std::vector<std::string>> print_rows(const std::vector<relay_record>& records) {
  const auto shown = [](const std::string& text) { return text.empty() ? std::string(Unread) : text; };
  std::vector<std::vector<std::string>> rows;
  for (std::size_t index = 0; index < records.size(); ++index) {
    const relay_record& record = records[index];
    rows.push_back({relay_name(int(index)), " ", shown(record.usage), shown(record.hold_time),
                    shown(record.acknowledgement)});
    for (std::size_t slot = 0; slot < record.slot_texts.size() && slot < std::size_t(MaxSlots); ++slot) {
      const std::string& text = record.slot_texts[slot];
      // Unused slots are skipped but numbers are kept: with slots 1 and 3 in use, the rows start
      // with 1 and 3.
      if (!text.empty() && text != "-")
        rows.push_back({" ", std::to_string(slot + 1) + "  " + text, " ", " ", " "});
    }
    rows.push_back({});
  }
  return rows;
}

} // namespace relais
