/*
 * Builds the trees of internal and external protection locations, reads and writes their
 * parameters on the device, and formats the same locations as print rows. Two static tables tie a
 * 1-based location number to its label, parameter and kind. The tree builders return slices that
 * must run in order, since later slices insert under items that earlier ones stored. Value items
 * carry their location number as item data, which para_tree_item_action maps to an action;
 * headings and function items carry 0. Trees and print rows both get their values through
 * c_location_access.
 */
#include "plugin/core/protection_trees.h"

#include "interfaces/c_exe_interface.h"
#include "platform/core/resource_scope_port.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"

#include <array>
#include <cstdio>

namespace {

// ---- Item data ----

struct action_range {
  // Both ends are inclusive, so a single item is written with first equal to last, as in 27, 27.
  uint32_t first;
  uint32_t last;
  para_tree_action action;
};

struct tree_actions {
  para_tree_kind kind;
  std::vector<action_range> ranges;
};

// No range starts at 0, so items with data 0 never get an action. Ranges within one tree do not
// overlap; if they did, the first listed would win.
const std::array<tree_actions, 6>& action_table() {
  static const std::array<tree_actions, 6> table{{
      {para_tree_kind::dig_io, {{1, 26, {1, 1, 35021}}, {27, 27, {2, 918, 35020}}}},
      {para_tree_kind::externe_schutz, {{1, 14, {1, 977, LocationCommand}}}},
      {para_tree_kind::interne_schutz, {{1, 35, {1, 977, LocationCommand}}}},
      {para_tree_kind::ledrang, {{1, 11, {2, 957, 35022}}, {12, 12, {1, 835, 35005}}}},
      {para_tree_kind::logik, {{1, 32, {3, 923, 35030}}, {33, 33, {1, 922, 35029}}, {34, 34, {2, 921, 35028}}}},
      {para_tree_kind::relais, {{1, 10, {1, 889, 35014}}, {11, 11, {2, 890, 35015}}}},
  }};
  return table;
}

// ---- Locations ----

constexpr const char* TreeUnreadable = "---";
constexpr const char* Blank = "  ";

constexpr location_kind M = location_kind::measuring;
constexpr location_kind T = location_kind::trip;
constexpr location_kind K = location_kind::tank;

// The position is the key: entry i belongs to location i + 1, so 594 is location 1 and 600 is
// location 20. The parameter numbers are not in sequence, and reordering the entries would attach
// values to the wrong labels.
constexpr std::array<std::pair<uint32_t, location_kind>, 35> internal_parameters{{
    {594, M}, {603, T}, {604, T}, {595, M}, {605, T}, {606, T}, {596, M}, {597, K}, {609, T},
    {610, T}, {598, K}, {611, T}, {612, T}, {599, M}, {601, T}, {602, T}, {607, T}, {608, T},
    {613, T}, {600, M}, {625, T}, {626, T}, {627, T}, {628, T}, {614, T}, {615, T}, {616, T},
    {617, T}, {618, T}, {619, T}, {620, T}, {621, T}, {622, T}, {623, T}, {624, T},
}};

// Label ids are computed by offset, so the 35 label texts must keep consecutive ids in location
// order.
std::array<protection_location, 35> make_internal() {
  std::array<protection_location, 35> locations{};
  for (int i = 0; i < 35; ++i)
    locations[std::size_t(i)] = {i + 1, plugin_ids::text::FirstInternalProtectionLabel + unsigned(i), internal_parameters[std::size_t(i)].first,
                                 internal_parameters[std::size_t(i)].second};
  return locations;
}

std::array<protection_location, 12> make_external() {
  std::array<protection_location, 12> locations{};
  for (int i = 0; i < 12; ++i) {
    // Trips 1 to 6 share one label; 7 to 12 have their own (57734 to 57739).
    const unsigned label = i < 6 ? plugin_ids::text::ProtectionTrip : plugin_ids::text::ProtectionTrip + unsigned(i - 5);
    // Parameters run without a gap from 629 for location 1 to 640 for location 12.
    locations[std::size_t(i)] = {i + 1, label, 629u + uint32_t(i), T};
  }
  return locations;
}

// There is no range check: the number must be 1 to 35. For numbers that come from outside,
// find_location does the checking.
const protection_location& internal(int number) { return internal_locations()[std::size_t(number - 1)]; }

bool module_in_parameter_mode() {
  c_dll_module* module = device_module();
  return module && module->get_mode_flag() != 0;
}

// The stage items of the internal tree: the number of the function they belong to, else 0.
int internal_stage_parent(int number) {
  switch (number) {
  case 2: case 3: return 1;
  case 5: case 6: return 4;
  case 9: case 10: return 8;
  case 12: case 13: return 11;
  default: return 0;
  }
}

// The functions after which the internal build shows its progress.
bool internal_shows_progress(int number) {
  return (number >= 14 && number <= 18) || number == 21 || number == 22 || number >= 25;
}

// The state of one internal build, shared by its slices.
struct internal_build {
  protection_tree_target target;
  c_tree_sink::item root = nullptr;
  c_tree_sink::item temp_group = nullptr;
  // Indexed directly by location number, hence 36 entries with slot 0 unused. Slot 20 stays null
  // because location 20 has no slice of its own.
  std::array<c_tree_sink::item, 36> function_items{};

  // Inserts one function or stage item with its value below it. A stage looks up its owner in
  // function_items, so the owner's slice must have run first: 2 and 3 need 1, 12 and 13 need 11.
  void function_slice(int number) {
    const protection_location& location = internal(number);
    c_tree_sink::item parent = root;
    int image = internal_tree_images.function;
    if (const int owner = internal_stage_parent(number)) {
      parent = function_items[std::size_t(owner)];
      image = internal_tree_images.stage;
    } else if (number == 23 || number == 24) {
      // The heading is no location itself; slice 23 creates it and slice 24 reuses it, so 23 has
      // to run before 24.
      if (number == 23)
        temp_group = target.sink.insert(root, zov::load_string(plugin_ids::text::TempSupervision), internal_tree_images.function, 0);
      parent = temp_group;
      image = internal_tree_images.stage;
    }
    c_tree_sink::item item = target.sink.insert(parent, zov::load_string(location.label_text), image, 0);
    function_items[std::size_t(number)] = item;
    add_location_item(target, item, location, internal_tree_images);
    if (number == 19) // the thermal replica trips (19) and measures (20) under one item
      add_location_item(target, item, internal(20), internal_tree_images);
    if (number == 1 || number == 19 || number == 24)
      target.sink.expand(root);
    // Integer division: location 14 reports 40, 18 reports 51 and 35 reports 100.
    if (internal_shows_progress(number))
      target.access.set_progress(int16_t(number * 100 / 35));
  }
};

std::vector<std::string> print_row(std::string a, std::string b, std::string c, std::string d) {
  return {std::move(a), std::move(b), std::move(c), std::move(d)};
}

std::string value_text(c_location_access& access, int number) {
  const std::optional<location_value> value = access.read(internal(number));
  return value ? value->text : TreeUnreadable;
}

} // namespace

// Returns a default action when the tree kind is not in the table or the item data lies outside
// its ranges. For example, logik with 33 falls in the second range and yields {1, 922, 35029}.
para_tree_action para_tree_item_action(para_tree_kind kind, uint32_t item_data) {
  for (const tree_actions& tree : action_table()) {
    if (tree.kind != kind)
      continue;
    for (const action_range& range : tree.ranges)
      if (item_data >= range.first && item_data <= range.last)
        return range.action;
  }
  return {};
}

std::span<const protection_location> internal_locations() {
  // Built on the first call and kept until the program ends, so spans and element pointers taken
  // from it stay valid.
  static const std::array<protection_location, 35> locations = make_internal();
  return locations;
}

std::span<const protection_location> external_locations() {
  static const std::array<protection_location, 12> locations = make_external();
  return locations;
}

// Turns a 1-based number into an element, relying on the table being sorted by number without
// gaps. Zero and numbers past the end give null.
const protection_location* find_location(std::span<const protection_location> locations, uint32_t number) {
  if (number < 1 || number > locations.size())
    return nullptr;
  return &locations[number - 1];
}

// External locations 1 to 6 share one text, so the number is appended to tell them apart; the
// later ones have texts of their own.
std::string location_label(const protection_location& location, bool external) {
  std::string label = zov::load_string(location.label_text);
  if (external && location.number <= 6)
    label += "  " + std::to_string(location.number);
  return label;
}

// Only the trip kind gets the trip text; tank locations are shown as measuring locations.
std::string location_item_text(location_kind kind, const std::string& value_text) {
  return zov::load_string(kind == location_kind::trip ? plugin_ids::text::TripLocation : plugin_ids::text::MeasuringLocation) + "    " + value_text;
}

// Relies on three consecutive images: other_value for any other setting, the next for 0 and the
// one after for 1.
int location_image(const protection_tree_images& images, double value) {
  if (value == 0)
    return images.other_value + 1;
  if (value == 1)
    return images.other_value + 2;
  return images.other_value;
}

// Splits a setting into two flags: 0 sets the first, 1 the second, 2 both, and anything else
// neither.
std::pair<int32_t, int32_t> winding_flags(double value) {
  if (value == 0)
    return {1, 0};
  if (value == 1)
    return {0, 1};
  if (value == 2)
    return {1, 1};
  return {0, 0};
}

// Only the pair 1, 0 gives 0; every other pair gives 1, including both set and both clear.
int32_t value_of_winding_flags(int32_t w1, int32_t w2) { return (w1 == 1 && w2 == 0) ? 0 : 1; }

// ---- The device access ----

bool c_device_location_access::available() { return c_exe_interface_holder::get_interface_v01() != nullptr; }

// The accessor's element is 1-based: the location parameters are single values, element 1.
std::optional<location_value> c_device_location_access::read(const protection_location& location) {
  if (!available())
    return std::nullopt;
  const c_exe_wait_cursor wait;
  // Held until the function returns, so text and number are fetched under the same lock.
  const c_comm_lock lock;
  c_parameter parameter(location.parameter);
  // Set 0 is read in parameter mode and set 1 otherwise; write uses set 0 only.
  parameter.select_set(module_in_parameter_mode() ? 0 : 1);
  parameter.select_index(1);
  location_value value;
  if (!parameter.get_current_choice_text(1, value.text))
    return std::nullopt;
  value.value = parameter.get_value();
  return value;
}

// Refused without a host interface or outside parameter mode, before any lock is taken. False also
// means that write_value returned 0.
bool c_device_location_access::write(const protection_location& location, int32_t value) {
  if (!available() || !module_in_parameter_mode())
    return false;
  const c_comm_lock lock;
  c_parameter parameter(location.parameter);
  parameter.select_set(0);
  parameter.select_index(1);
  return parameter.write_value(value) != 0;
}

void c_device_location_access::set_progress(int16_t percent) {
  if (c_exe_interface_v01* host = c_exe_interface_holder::get_interface_v01())
    host->set_progress(percent);
}

// ---- The builds ----

void add_location_item(protection_tree_target target, c_tree_sink::item parent, const protection_location& location,
                       const protection_tree_images& images) {
  // An unreadable location adds no item, so its function item stays without that child. The print
  // rows show a placeholder instead.
  const std::optional<location_value> value = target.access.read(location);
  if (value)
    target.sink.insert(parent, location_item_text(location.kind, value->text), location_image(images, value->value),
                       location.number);
}

std::vector<c_sliced_build::slice> internal_tree_slices(protection_tree_target target) {
  // The slices run after this function has returned, so they share ownership of the build state,
  // which lives as long as the last slice.
  auto build = std::make_shared<internal_build>(internal_build{target});
  std::vector<c_sliced_build::slice> slices;
  slices.push_back([build] {
    build->root = build->target.sink.insert(nullptr, zov::load_string(plugin_ids::text::InternalProtection), internal_tree_images.root, 0);
  });
  // Checked once, while the list is made: without a device the tree consists of its root alone.
  if (!target.access.available())
    return slices;
  slices.push_back([build] { build->target.access.set_progress(0); });
  // Location 20 is skipped because slice 19 adds its value. That leaves 34 location slices.
  for (const protection_location& location : internal_locations())
    if (location.number != 20)
      slices.push_back([build, number = location.number] { build->function_slice(number); });
  slices.push_back([build] { build->target.access.set_progress(100); });
  return slices;
}

std::vector<c_sliced_build::slice> external_tree_slices(protection_tree_target target) {
  // Held on the heap because the first slice fills it in and the later ones read it.
  auto root = std::make_shared<c_tree_sink::item>(nullptr);
  std::vector<c_sliced_build::slice> slices;
  slices.push_back([target, root] {
    *root = target.sink.insert(nullptr, zov::load_string(plugin_ids::text::ExternalProtection), external_tree_images.root, 0);
  });
  if (!target.access.available())
    return slices;
  slices.push_back([target] { target.access.set_progress(0); });
  // The captured reference points into the static table, so it is still valid when the slice runs.
  for (const protection_location& location : external_locations())
    slices.push_back([target, root, &location] {
      c_tree_sink::item trip = target.sink.insert(*root, location_label(location, true), external_tree_images.function, 0);
      add_location_item(target, trip, location, external_tree_images);
      if (location.number <= 6) {
        // Steps from 7 for location 1 to 46 for location 6; locations 7 to 12 report nothing, and
        // the last slice sets 100.
        target.access.set_progress(int16_t(location.number * 100 / 13));
        target.sink.expand(*root);
      }
    });
  slices.push_back([target] { target.access.set_progress(100); });
  return slices;
}

// ---- Printing ----

std::vector<std::vector<std::string>> internal_print_rows(c_location_access& access) {
  std::vector<std::vector<std::string>> rows;
  const auto label = [](int number) { return zov::load_string(internal(number).label_text); };
  // Expects a measuring function directly followed by its two stages: group(4) prints 4, then 5
  // and 6 as indented rows.
  const auto group = [&](int first) {
    rows.push_back(print_row(label(first), Blank, value_text(access, first), " "));
    for (int stage = first + 1; stage <= first + 2; ++stage)
      rows.push_back(print_row(Blank, label(stage), Blank, value_text(access, stage)));
  };
  const auto measuring_only = [&](int number) {
    rows.push_back(print_row(label(number), Blank, value_text(access, number), " "));
  };
  const auto trip_only = [&](int number) {
    rows.push_back(print_row(label(number), Blank, Blank, value_text(access, number)));
  };
  group(1);
  group(4);
  measuring_only(7);
  group(8);
  group(11);
  measuring_only(14);
  for (int number = 15; number <= 18; ++number)
    trip_only(number);
  // One row for two locations: 20 supplies the measuring column and 19 the label and the trip
  // column.
  rows.push_back(print_row(label(19), Blank, value_text(access, 20), value_text(access, 19)));
  trip_only(21);
  trip_only(22);
  rows.push_back(print_row(zov::load_string(plugin_ids::text::TempSupervision), Blank, Blank, Blank));
  for (int number = 23; number <= 24; ++number)
    rows.push_back(print_row(Blank, label(number), Blank, value_text(access, number)));
  for (int number = 25; number <= 35; ++number)
    trip_only(number);
  return rows;
}

// Gives one two-column row per location, 12 in all, even when values cannot be read.
std::vector<std::vector<std::string>> external_print_rows(c_location_access& access) {
  std::vector<std::vector<std::string>> rows;
  for (const protection_location& location : external_locations()) {
    const std::optional<location_value> value = access.read(location);
    rows.push_back({location_label(location, true), value ? value->text : TreeUnreadable});
  }
  return rows;
}
