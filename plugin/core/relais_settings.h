#pragma once
// What the signal relay parameter tree shows, without a user interface: per relay (K 11 up)
// its usage (237), minimum hold time (236) and acknowledgement (238), element = relay number,
// and the functions routed to its slots (parameter 206 + relay index, element = slot + 1);
// how many slots a relay has by the relay's software; the tree's build as slices for
// c_sliced_build; and the print, made from one record per relay, so a text that is missing or
// longer than usual cannot move another into the wrong column. Every text handed out is UTF-8.

#include "common/device_prefs/c_sw_version.h"
#include "plugin/core/c_sliced_build.h"
#include "plugin/core/c_tree_sink.h"
#include "plugin/core/function_routing.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace relais {

inline constexpr uint32_t FirstRoutingParameter = 206;
inline constexpr uint32_t HoldTimeParameter = 236;
inline constexpr uint32_t UsageParameter = 237;
inline constexpr uint32_t AcknowledgeParameter = 238;
inline constexpr int FirstRelayName = 11; // relay index 0 is K 11
inline constexpr int MaxSlots = 16;
// Item data: relay items carry the relay number 1..10, slot items SlotItemData.
inline constexpr uint32_t MaxRelayItemData = 10;
inline constexpr uint32_t SlotItemData = 11;
inline constexpr int RootImage = 0;
inline constexpr int RelayImage = 1;

/// The number of signal relays (0 to 10).
int relay_count();

/// The routing slots of relay index for the relay's software version: 16 for every relay after
/// 2.5.0; up to 2.5.0 one for K 11 to K 13 and 16 for the others; 0 without a version (the
/// relay could not be identified).
int routing_slot_count(int relay_index, const std::optional<dt_sw_version>& software);
/// The software version of the connected relay, or nothing when it cannot be identified.
std::optional<dt_sw_version> connected_software();

routing_element slot_element(int relay_index, int slot);

// What the tree shows of one relay; a settings text is empty when it could not be read.
struct relay_record {
  std::string usage;
  std::string hold_time;
  std::string acknowledgement;
  std::vector<std::string> slot_texts; // the slot items' texts
};

/// Reads usage, hold time and acknowledgement of relay index with the set selector, under the
/// communication lock; record's slots stay as they are.
void read_settings(int relay_index, uint16_t selector, relay_record& record);

/// "K n" and the settings texts that were read, each padded to line up.
std::string relay_label(int relay_index, const relay_record& record);

// Where the tree's build puts its items; both outlive the slices. records gets one entry per
// relay.
struct tree_target {
  c_tree_sink& sink;
  std::vector<relay_record>& records;
};

/// The build: the root, then one slice per relay with its slot items; progress 0, then after
/// each relay, then 100. Without the host's services the root only.
std::vector<c_sliced_build::slice> tree_slices(tree_target target);

/// The print: per relay its row (number, blank, usage, hold time, acknowledgement, "---" where
/// unread), a row per slot that holds a function, and an empty row.
std::vector<std::vector<std::string>> print_rows(const std::vector<relay_record>& records);

} // namespace relais
