#pragma once
// The routing of one digital input or one relay slot: which device function (a position in
// the plug-in's function-name lists, stored plus 1) the element holds, what the tree shows for
// it, the routing dialog's preset and which value OK writes. A routing is unassigned while its
// device text is "-" or begins with "n." (the relay's texts for "not assigned"); the dialog
// then opens on the function choice with the function at position 0, and OK assigns what the
// dialog shows. Every write is read back: the item shows what the relay holds afterwards.

#include "plugin/core/held_choices.h"

#include <cstdint>
#include <optional>
#include <string>

// The images of a routing item in the routing trees.
inline constexpr int routing_image_assigned = 2;
inline constexpr int routing_image_unassigned = 3;

// A routing element: parameter and element (from 1).
using routing_element = choice_target;

// What a routing element holds.
struct routing_state {
  bool assigned = false;
  int32_t value = 0;
  std::string device_text; // Windows-1252, as the relay gave it
};

// The choice of a routing dialog: 0 "nicht belegt", 1 a function at position.
struct routing_choice {
  int choice = 0;
  int position = 0;
  bool operator==(const routing_choice&) const = default;
};

/// True for the relay's texts of an unassigned routing ("-", "n. ...").
bool is_unassigned_text(const std::string& device_text);

/// The dialog's preset: an assigned routing chooses its function, an unassigned one the
/// function at position 0.
routing_choice routing_preset(const routing_state& state);

/// The value OK writes for chosen, or nothing when the routing stays as it is: "nicht belegt"
/// on an unassigned routing, or the function it already holds. A choice other than 0 or 1
/// writes nothing.
std::optional<int32_t> routing_value_to_write(const routing_state& state, const routing_choice& chosen);

/// Reads the element with the set selector, under the communication lock; nothing when the
/// relay gives no text or there is no device client.
std::optional<routing_state> read_routing(const routing_element& at, uint16_t selector);

/// Writes value into the edit session (set selector 0) under the communication lock as a
/// choice (c_parameter::write_choice: a value the element would store as another is refused
/// with a message), then reads the element back. @return what the relay holds afterwards, or
/// nothing when it cannot be read.
std::optional<routing_state> write_routing(const routing_element& at, int32_t value);

// How a tree shows a routing item.
struct routing_item {
  std::string text; // UTF-8
  int image = routing_image_unassigned;
};

/// The item of a digital input's function: the relay's text, "---" for an unassigned input or
/// an unreadable one.
routing_item input_function_item(const std::optional<routing_state>& state);
/// The item of a relay slot: the relay's text ("-" unassigned), or "Kann Name nicht lesen".
routing_item relay_slot_item(const std::optional<routing_state>& state);

/// The set selector of the routing trees' reads: 0 while the device module is in parameter
/// mode, else 1.
uint16_t routing_read_selector();
/// False only while the device module exists and is not in parameter mode.
bool routing_edit_allowed();
