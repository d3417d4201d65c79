#pragma once
// What the protection parameter trees show, without a user interface: the locations of the
// internal (35) and external (12) protection, reading and writing a location's winding, the
// builds of both trees as slices for c_sliced_build, and the table that turns the item data of
// a parameter tree's item into its double-click operation and its context menu.

#include "plugin/core/c_sliced_build.h"
#include "plugin/core/c_tree_sink.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

// ---- Item data of the parameter trees ----

// The six parameter trees, each with its tree control.
enum class para_tree_kind { dig_io, externe_schutz, interne_schutz, ledrang, logik, relais };

// What an item's data does: the view's tree operation (1..3, 0 none) on a double click, the
// context menu (0 none) and the one command it holds.
struct para_tree_action {
  int operation = 0;
  int menu = 0;
  unsigned command = 0;
  bool operator==(const para_tree_action&) const = default;
};

/// The action of item data in the tree of kind; item data outside the tree's ranges (0 for
/// groups and roots) has none.
para_tree_action para_tree_item_action(para_tree_kind kind, uint32_t item_data);

// The command of the protection trees' context menu ("Ort").
inline constexpr unsigned LocationCommand = 35032;

// ---- Locations ----

// 1 and 3: measuring locations ("Messort"); 2: trip location ("Auslöseort"). Values: 0 W1,
// 1 W2, 2 both windings (kind 2) or the tank (kind 3); kind 1 allows 0 and 1.
enum class location_kind { measuring = 1, trip = 2, tank = 3 };

struct protection_location {
  int number;          // 1-based, the item data of the location's tree item
  unsigned label_text; // the label of its function item
  uint32_t parameter;
  location_kind kind;
};

std::span<const protection_location> internal_locations(); // 35
std::span<const protection_location> external_locations(); // 12
/// The location of number in locations, or null.
const protection_location* find_location(std::span<const protection_location> locations, uint32_t number);

/// The label of a function or trip item: external trips 1 to 6 carry their number.
std::string location_label(const protection_location& location, bool external);
/// "Messort" or "Auslöseort", four blanks, the value text.
std::string location_item_text(location_kind kind, const std::string& value_text);

struct location_value {
  std::string text;
  double value = 0;
};

// Reads and writes locations on the device.
class c_location_access {
public:
  virtual ~c_location_access() = default;
  /// False without the host's services.
  virtual bool available() = 0;
  /// The location's value and its text; nothing when it cannot be read.
  virtual std::optional<location_value> read(const protection_location& location) = 0;
  /// Writes value into the edit session; refused outside the parameter mode. @return success.
  virtual bool write(const protection_location& location, int32_t value) = 0;
  virtual void set_progress(int16_t percent) = 0;
};

// The access over the host's device client, one parameter accessor per exchange, each under
// the communication lock, the host's wait cursor shown while reading.
class c_device_location_access final : public c_location_access {
public:
  bool available() override;
  std::optional<location_value> read(const protection_location& location) override;
  bool write(const protection_location& location, int32_t value) override;
  void set_progress(int16_t percent) override;
};

// The images of a protection tree's image list.
struct protection_tree_images {
  int root;
  int function;
  int stage;
  int other_value; // a location with neither 0 nor 1; value 0 and 1 follow it
};
inline constexpr protection_tree_images internal_tree_images{0, 1, 2, 3};
inline constexpr protection_tree_images external_tree_images{0, 1, 1, 2};

/// The image of a location item with value.
int location_image(const protection_tree_images& images, double value);

/// Kind-1 locations as winding flags (W1, W2): 0 (1, 0), 1 (0, 1), 2 (1, 1), else (0, 0); back
/// from the dialog's flags (1, 0) gives 0, anything else 1.
std::pair<int32_t, int32_t> winding_flags(double value);
int32_t value_of_winding_flags(int32_t w1, int32_t w2);

// ---- The builds ----

// Where a build puts its items and reads its locations. The sink and the access outlive the
// slices.
struct protection_tree_target {
  c_tree_sink& sink;
  c_location_access& access;
};

/// The internal protection tree: the root, then one slice per function item with its location
/// items; the progress goes from 0 through the steps of the later functions to 100. Without
/// the host's services the one slice makes the root only.
std::vector<c_sliced_build::slice> internal_tree_slices(protection_tree_target target);
/// The external protection tree: the root, then one slice per trip with its location item;
/// progress 7, 15, 23, 30, 38, 46 after the first six trips, 100 at the end.
std::vector<c_sliced_build::slice> external_tree_slices(protection_tree_target target);

/// The location item of location under parent; nothing when it cannot be read.
void add_location_item(protection_tree_target target, c_tree_sink::item parent, const protection_location& location,
                       const protection_tree_images& images);

// ---- Printing ----

/// The rows of the internal tree's print: [function, stage, measuring, trip].
std::vector<std::vector<std::string>> internal_print_rows(c_location_access& access);
/// The rows of the external tree's print: [trip, location].
std::vector<std::vector<std::string>> external_print_rows(c_location_access& access);
