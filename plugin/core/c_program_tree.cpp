/*
 * Turns a fill mode into a series of insert and expand calls on the sink. fill_program_tree first
 * writes the device counts and the mode into the shared state, then gathers the conditions for
 * showing rows into a fill_context and hands it with the sink to program_tree. That class picks
 * the branches by mode: constant row tables, filtered by holds, give the measured values and
 * system parameters, and a table of functions, walked once per set, gives the protection folders.
 * A parent goes in before its children, because their insert needs the handle that the parent's
 * insert returned.
 */
#include "plugin/core/c_program_tree.h"

#include "common/prefs/c_locale_language.h"
#include "platform/core/resource_scope_port.h"
#include "plugin/core/c_device_identity.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_tree_sink.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/tree_images.h"

#include <span>
#include <string>

namespace {

namespace text = plugin_ids::text;
namespace item = plugin_ids::item;
using item_handle = c_tree_sink::item;

// When a row shows.
enum class shown {
  always,
  from_3_0_0,             // the relay's software is 3.0.0 or newer
  online,                 // connected to a relay
  offline,                // working on an offline parameter set
  developer_test,         // parameter mode, and the developer preference is on
  offline_parameter_mode, // offline and in parameter mode
  online_dialog,          // online, with a device module that is not in parameter mode
};

// The picture of a folder: the folder image of the fill (online or offline).
constexpr int FolderImage = -1;

// One item of a branch. A row of depth 0 goes below the branch's parent; a row of depth 1
// below the last row of depth 0 (and not at all when that one did not show).
struct tree_row {
  int depth;
  unsigned text;
  // FolderImage stands for the picture chosen in read_context; insert_rows swaps it in.
  int image;
  int32_t code;
  shown when = shown::always;
};

// Order matters: a depth 1 row attaches to the nearest depth 0 row above it, so a folder row must
// move together with the rows that follow it.
constexpr tree_row measured_values_rows[] = {
    {0, text::MeasuredValues, tree_image::MeasuredValues, item::MeasuredValues},
    {0, text::Statistics, tree_image::Statistics, item::Statistics},
    {0, text::EventRecorderItem, tree_image::EventRecorder, item::EventRecorder},
    {0, text::FaultRecorder, tree_image::FaultRecorder, item::FaultRecorder},
    {0, text::DisturbanceRecorder, tree_image::DisturbanceRecorder, item::DisturbanceRecorderDialog},
    {0, text::IoStatusFolder, FolderImage, item::Folder},
    {1, text::DigitalInputs, tree_image::DigitalInputs, item::DigitalInputs},
    {1, text::SignalRelays, tree_image::SignalRelays, item::SignalRelays},
    {1, text::Logic, tree_image::LogicStatus, item::LogicStatus, shown::from_3_0_0},
    {0, text::ServiceFolder, FolderImage, item::Folder},
    {1, text::SetDateTime, tree_image::SetDateTime, item::DateTimeDialog},
    {1, text::ServiceData, tree_image::ServiceData, item::ServiceData},
};

// Below the folder "Systemparameter".
constexpr tree_row system_parameter_rows[] = {
    {0, text::FieldParameters, tree_image::FieldParameters, item::FieldParameters},
    {0, text::ControlTimes, tree_image::ControlTimes, item::ControlTimes},
    {0, text::Interlocking, tree_image::Interlocking, item::Interlocking, shown::online},
    {0, text::DigitalInputParameters, tree_image::DigitalInputParameters, item::DigitalInputParameters},
    {0, text::SignalRelayParameters, tree_image::SignalRelayParameters, item::SignalRelayParameters},
    {0, text::Logic, tree_image::LogicParameters, item::LogicParameters, shown::from_3_0_0},
    {0, text::LedRouting, tree_image::LedRouting, item::LedRouting},
    {0, text::DisturbanceRecorderParameters, tree_image::DisturbanceRecorder, item::DisturbanceRecorderParameters},
    {0, text::Iec103, tree_image::Iec103, item::Iec103},
    {0, text::Profibus, tree_image::Profibus, item::Profibus},
    {0, text::Modbus, tree_image::Modbus, item::Modbus, shown::from_3_0_0},
    {0, text::CanDeviceNumber, tree_image::CanDeviceNumber, item::CanNumber, shown::online},
    {0, text::ResetFunctions, tree_image::ResetFunctions, item::ResetFunctionsDialog, shown::online},
    {0, text::StatisticParameters, tree_image::StatisticParameters, item::StatisticParameters, shown::from_3_0_0},
    {0, text::TripAcknowledgement, tree_image::TripAcknowledgement, item::TripAcknowledgement},
    {0, text::AnalogInputs, tree_image::AnalogInputs, item::AnalogInputs, shown::from_3_0_0},
    {0, text::TapChanger, tree_image::TapChanger, item::TapChanger, shown::from_3_0_0},
    {0, text::ParameterTest, tree_image::ParameterTest, item::ParameterTestDialog, shown::developer_test},
    {0, text::OperatingSide, FolderImage, item::Folder, shown::from_3_0_0},
    {1, text::InternalProtection, tree_image::InternalProtection, item::InternalProtection, shown::from_3_0_0},
    {1, text::ExternalProtection, tree_image::ExternalProtection, item::ExternalProtection, shown::from_3_0_0},
    {0, text::SwitchableSets, tree_image::SwitchableSetsOffline, item::SwitchableSetsOffline,
     shown::offline_parameter_mode},
};

// Below the folder "Schutzparameter", before the four sets.
constexpr tree_row switchable_sets_rows[] = {
    {0, text::SwitchableSets, tree_image::SwitchableSets, item::SwitchableSetsDialog, shown::online_dialog},
    {0, text::SwitchableSets, tree_image::SwitchableSetsOffline, item::SwitchableSetsOffline, shown::offline},
};

// The functions of a protection set, in tree order: the text and the item code of set 1.
// The names of the three functions renamed with the device software depend on its version.
struct protection_function {
  unsigned text;
  // Sets 2 to 4 use the next three codes, so first_code + 1 to first_code + 3 must stay reserved
  // for the same function.
  int32_t first_code;
  // When true, function_name asks c_device_name_texts for the name instead of loading the text
  // directly.
  bool renamed = false;
};

constexpr protection_function protection_functions[] = {
    {text::PhaseDifferential, item::PhaseDifferential},
    {text::EarthDifferential, item::EarthDifferential},
    {text::InrushPhase, item::InrushPhase},
    {text::Overcurrent, item::Overcurrent},
    {text::ShortCircuit, item::ShortCircuit},
    {text::InrushEarth, item::InrushEarth},
    {text::EarthOvercurrent, item::EarthOvercurrent},
    {text::EarthShortCircuit, item::EarthShortCircuit},
    {text::ThermalOverload, item::ThermalOverload},
    {text::TemperatureSupervision, item::TemperatureSupervision},
    {text::AutoReclose, item::AutoReclose},
    {text::TripCircuitSupervision, item::TripCircuitSupervision, true},
    {text::Overexcitation, item::Overexcitation},
    {text::Frequency, item::Frequency},
    {text::Overvoltage, item::Overvoltage},
    {text::Undervoltage, item::Undervoltage},
    {text::ResidualVoltage, item::ResidualVoltage},
    {text::VoltageTransformerSupervision, item::VoltageTransformerSupervision, true},
    {text::BreakerFailure, item::BreakerFailure, true},
};

// Goes with the fill modes 2 to 5, one per set; a change here also needs matching modes and item
// codes.
constexpr int ProtectionSetCount = 4;

// What decides which rows show, read once at the start of a fill.
struct fill_context {
  bool from_3_0_0 = false;
  bool offline = false;
  // Kept apart from parameter_mode, which is false both without a module and with one that is not
  // in parameter mode.
  bool module = false;
  bool parameter_mode = false;
  bool developer = false;
  int folder_image = tree_image::Folder;
};

// Without a module parameter_mode stays false. Online or offline is taken from the state and not
// from the fill mode, so the rows and folder pictures follow state.offline whichever mode is asked
// for.
fill_context read_context(const c_plugin_state& state, const c_dll_module* module) {
  fill_context context;
  context.from_3_0_0 = c_version_test().is_at_least(3, 0, 0) != 0;
  context.offline = state.offline != 0;
  context.module = module != nullptr;
  context.parameter_mode = module && module->get_mode_flag() != 0;
  context.developer = c_locale_language().is_developer_mode() != 0;
  context.folder_image = context.offline ? tree_image::OfflineFolder : tree_image::Folder;
  return context;
}

// The switch has no default: a condition added to shown without a case here ends at the final
// return, and its rows stay hidden.
bool holds(shown when, const fill_context& context) {
  switch (when) {
  case shown::always:
    return true;
  case shown::from_3_0_0:
    return context.from_3_0_0;
  case shown::online:
    return !context.offline;
  case shown::offline:
    return context.offline;
  case shown::developer_test:
    return context.parameter_mode && context.developer;
  case shown::offline_parameter_mode:
    return context.offline && context.parameter_mode;
  case shown::online_dialog:
    // The module test is needed because a missing module also reads as not being in parameter
    // mode.
    return !context.offline && context.module && !context.parameter_mode;
  }
  return false;
}

class program_tree {
public:
  // Keeps references only, so the sink and the context must outlive the object.
  program_tree(c_tree_sink& sink, const fill_context& context) : m_sink(sink), m_context(context) {}

  // Each mode puts its branches below one root. Online gives measured values and all parameters,
  // Offline the same parameters without the measured values, and the parameter modes just the
  // system folder or a single protection set directly below the root.
  void fill(int32_t mode) {
    const item_handle root = m_sink.insert(nullptr, make_root_caption(), tree_image::Root, item::Folder);
    if (mode == tree_mode::Online) {
      insert_rows(measured_values_rows, root);
      m_sink.expand(root);
      insert_parameters(root);
    } else if (mode == tree_mode::SystemSet) {
      insert_system_parameters(root);
      m_sink.expand(root);
    } else if (mode >= tree_mode::FirstProtectionSet && mode <= tree_mode::LastProtectionSet) {
      // Mode 4 gives 4 - 2 + 1, which is set 3.
      insert_protection_set(root, mode - tree_mode::FirstProtectionSet + 1);
      m_sink.expand(root);
    } else if (mode == tree_mode::Offline) {
      insert_parameters(root);
      m_sink.expand(root);
    }
  }

private:
  item_handle insert_folder(item_handle parent, unsigned text) {
    return m_sink.insert(parent, zov::load_string(text), m_context.folder_image, item::Folder);
  }

  // Walks the table once, remembering the latest depth 0 row as the parent for the depth 1 rows
  // after it. A table therefore has to start with a depth 0 row, and two levels are all it can
  // express.
  void insert_rows(std::span<const tree_row> rows, item_handle parent) {
    item_handle last = nullptr;
    bool last_shown = false;
    for (const tree_row& row : rows) {
      // A depth 1 row needs its own condition and a visible parent. last_shown is tested because
      // last still holds the handle of an earlier row when a depth 0 row is hidden: without the
      // test, children of a hidden folder would land below that earlier item.
      const bool shows = holds(row.when, m_context) && (row.depth == 0 || last_shown);
      if (row.depth == 0)
        last_shown = shows;
      if (!shows)
        continue;
      const int image = row.image == FolderImage ? m_context.folder_image : row.image;
      // Texts are loaded at each fill, so the tables hold only text numbers.
      const item_handle made = m_sink.insert(row.depth == 0 ? parent : last, zov::load_string(row.text), image, row.code);
      if (row.depth == 0)
        last = made;
    }
  }

  // The folder "Parameter" with the system and the protection parameters, expanded.
  void insert_parameters(item_handle root) {
    const item_handle parameters = insert_folder(root, text::ParameterFolder);
    insert_system_parameters(parameters);
    insert_protection_parameters(parameters);
    m_sink.expand(parameters);
  }

  // Used with the parameter folder as parent in the full trees and with the root itself in the
  // SystemSet mode.
  void insert_system_parameters(item_handle parent) {
    const item_handle folder = insert_folder(parent, text::SystemFolder);
    insert_rows(system_parameter_rows, folder);
    if (m_context.parameter_mode)
      m_sink.expand(folder);
  }

  void insert_protection_parameters(item_handle parent) {
    const item_handle folder = insert_folder(parent, text::ProtectionFolder);
    // The two rows exclude each other, online against offline, so at most one shows. Online in
    // parameter mode, or online without a module, neither does.
    insert_rows(switchable_sets_rows, folder);
    for (int set = 1; set <= ProtectionSetCount; ++set)
      insert_protection_set(folder, set);
    m_sink.expand(folder);
  }

  // The folder of protection set 1 to 4 with the set's functions.
  void insert_protection_set(item_handle parent, int set) {
    // The set number is appended after two spaces and is not part of the loaded text.
    const std::string caption = zov::load_string(text::ProtectionSet) + "  " + std::to_string(set);
    const item_handle folder = m_sink.insert(parent, caption, m_context.folder_image, item::Folder);
    // Set 3 of a function gets the picture ProtectionSetBase + 3 and the code first_code + 2:
    // pictures count from the base plus 1, codes from first_code itself.
    for (const protection_function& function : protection_functions)
      m_sink.insert(folder, function_name(function), tree_image::ProtectionSetBase + set,
                    function.first_code + set - 1);
    if (m_context.parameter_mode)
      m_sink.expand(folder);
  }

  static std::string function_name(const protection_function& function) {
    return function.renamed ? c_device_name_texts().get_name(function.text) : zov::load_string(function.text);
  }

  c_tree_sink& m_sink;
  // Refers to the local context of fill_program_tree, which lives until the fill is done.
  const fill_context& m_context;
};

} // namespace

void fill_program_tree(int32_t mode, c_tree_sink& sink, c_plugin_state& state, const c_dll_module* module) {
  set_device_configuration(state);
  state.tree_mode = mode;
  const fill_context context = read_context(state, module);
  // Comes before the first insert, since every insert passes a picture number.
  sink.use_images();
  program_tree(sink, context).fill(mode);
}
