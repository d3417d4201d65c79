#include "plugin/core/c_dll_module.h"

#include "common/device_prefs/c_sw_version.h"
#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/boundary_guard.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_doc_base.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_para_tree_item.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"

#include <algorithm>
#include <vector>

namespace {

c_device_version device_version;

// The first four version words of the relay's device information; zeros when there is no
// device client or it does not answer.
c_device_version read_device_version() {
  int32_t type = 0;
  int32_t language = 0;
  dt_sw_version read;
  if (!c_exe_interface_holder::read_device_info(type, language, read))
    return {};
  return {read.ss, read.major, read.minor, read.bugfix};
}

using plugin_ids::item::FirstParameterItem;
namespace item = plugin_ids::item;
namespace slot = plugin_ids::slot;

constexpr int NoNode = -1;

// Where the mode switch takes a range of item codes: the codes map one to one, in order, onto
// the group nodes from first_node (none when NoNode) and the template slots from first_slot.
struct item_route {
  int32_t first_code;
  int32_t last_code;
  int first_node;
  int first_slot;
  bool restart_needed;   // opening the window marks that a change needs a device restart
  bool protection_group; // the window is that of a protection function
};

// Each of the items 4215 to 4218 opens the template of its own group: the analog inputs and
// the tap changer a group window, the internal and external protection their tree windows.
constexpr item_route item_routes[] = {
    {item::EventRecorder, item::EventRecorder, NoNode, slot::EventRecorder, false, false},
    {item::FaultRecorder, item::FaultRecorder, NoNode, slot::FaultRecorder, false, false},
    {item::DigitalInputs, item::DigitalInputs, NoNode, slot::DigitalInputs, false, false},
    {item::MeasuredValues, item::MeasuredValues, NoNode, slot::MeasuredValues, false, false},
    // Code 6 reaches the mode switch only when called directly: open_item shows a dialog for it.
    {item::ServiceTestDialog, item::ServiceTestDialog, NoNode, slot::MeasuredValuesSecond, false, false},
    {item::Statistics, item::Statistics, NoNode, slot::Statistics, false, false},
    {item::SignalRelays, item::SignalRelays, NoNode, slot::SignalRelays, false, false},
    {item::LogicStatus, item::LogicStatus, NoNode, slot::LogicStatus, false, false},
    {item::ServiceData, item::ServiceData, NoNode, slot::ServiceData, false, false},
    {item::ControlTimes, item::ControlTimes, NoNode, slot::ControlTimes, true, false},
    {item::DigitalInputParameters, item::DigitalInputParameters, NoNode, slot::DigitalInputParameterTree, true,
     false},
    {item::SignalRelayParameters, item::SignalRelayParameters, NoNode, slot::SignalRelayParameterTree, true, false},
    {item::LedRouting, item::LedRouting, NoNode, slot::LedRoutingTree, true, false},
    {item::FieldParameters, item::FieldParameters, 0, slot::FieldParameters, true, false},
    {item::Interlocking, item::Interlocking, 1, slot::Interlocking, false, false},
    {item::Iec103, item::Profibus, 2, slot::Iec103, false, false},
    {item::Modbus, item::Modbus, 4, slot::Modbus, false, false},
    {item::StatisticParameters, item::SwitchableSetsOffline, 109, slot::StatisticParameters, false, false},
    {item::LogicParameters, item::LogicParameters, NoNode, slot::LogicTree, true, false},
    {item::AnalogInputs, item::AnalogInputs, 113, slot::AnalogInputs, false, false},
    {item::InternalProtection, item::InternalProtection, 114, slot::InternalProtectionTree, false, false},
    {item::ExternalProtection, item::ExternalProtection, 115, slot::ExternalProtectionTree, false, false},
    {item::TapChanger, item::TapChanger, 116, slot::TapChanger, false, false},
    {item::Overcurrent, item::InrushPhase - 1, 5, slot::Overcurrent, false, true},
    {item::InrushPhase, item::EarthDifferential - 1, 85, slot::InrushPhase, false, true},
    {item::EarthDifferential, item::InrushEarth - 1, 105, slot::EarthDifferential, false, true},
    {item::InrushEarth, item::PhaseDifferential - 1, 89, slot::InrushEarth, false, true},
    {item::PhaseDifferential, item::LastProtectionItem, 101, slot::PhaseDifferential, false, true},
};

const item_route* route_of(int32_t item_code) {
  for (const item_route& route : item_routes)
    if (item_code >= route.first_code && item_code <= route.last_code)
      return &route;
  return nullptr;
}

} // namespace

const c_device_version& device_software_version() { return device_version; }

int para_group_node_of(int32_t item_code) {
  const item_route* route = route_of(item_code);
  if (!route || route->first_node == NoNode)
    return -1;
  return route->first_node + (item_code - route->first_code);
}

// The templates are asked for where they are used: the library's start may take them back
// before a module that the host never logged out goes.
c_dll_module::c_dll_module(c_plugin_state& state) : m_state(state) {
  device_version = read_device_version();
  if (c_document_templates* templates = document_templates())
    templates->install(template_table());
}

// Nothing may escape a destructor: a window that fails to close is reported.
c_dll_module::~c_dll_module() {
  zov::guard_boundary("c_dll_module", [this] {
    close_documents();
    if (c_document_templates* templates = document_templates())
      templates->remove();
  });
}

int32_t c_dll_module::set_parameter_mode(int32_t on) {
  const int32_t mode = on ? 1 : 0;
  if (mode != m_mode) {
    close_documents();
    m_mode = mode;
  }
  return 1;
}

void c_dll_module::switch_mode(int32_t item_code) {
  const c_exe_wait_cursor wait;
  if (item_code == 0)
    return;
  if (m_mode && item_code < FirstParameterItem) {
    zov::message_box(zov::load_string(plugin_ids::text::ParameterModeActive), "", zov::mb::Ok);
    return;
  }
  m_protection_group = 0;
  const item_route* route = route_of(item_code);
  if (!route)
    return;
  const int32_t offset = item_code - route->first_code;
  c_window_context context;
  if (route->first_node != NoNode)
    context.group = make_para_tree_item(route->first_node + offset);
  if (route->restart_needed)
    m_state.restart_needed = 1;
  if (route->protection_group)
    m_protection_group = 1;
  open_slot(route->first_slot + offset, std::move(context));
}

int32_t c_dll_module::poll_next() {
  const int16_t start = m_poll_position;
  int32_t answer = 0;
  do {
    if (c_doc_base* document = document_in(m_poll_position))
      answer = document->doc_command(c_doc_base::poll);
    m_poll_position = int16_t((m_poll_position + 1) % template_slot_count);
  } while (answer == 0 && m_poll_position != start);
  return answer;
}

// A relay or logic function the device does not have opens no window.
void c_dll_module::open_relais_rangierung(uint16_t relay) {
  m_relay_number = relay;
  c_window_context context;
  context.item = relay;
  if (relay < m_state.relay_count)
    open_slot(slot::RelayRouting, std::move(context));
}

void c_dll_module::open_logik_rangierung(int32_t function) {
  const c_res_scope resources;
  c_window_context context;
  context.item = function;
  if (context.item >= 0 && context.item < logic_function_count)
    open_slot(slot::LogicRouting, std::move(context));
}

void c_dll_module::open_stoerfall_data(uint16_t record) {
  m_fault_record = record;
  open_slot(slot::FaultData);
}

void c_dll_module::open_slot(int slot, c_window_context context) {
  if (c_doc_base* open = document_in(slot)) {
    open->take_context(context);
    open->doc_command(c_doc_base::activate);
    return;
  }
  c_document_templates* templates = document_templates();
  c_doc_base* made = templates ? templates->open_new(slot, context) : nullptr;
  if (!made)
    return;
  m_documents[std::size_t(slot)] = made;
  made->doc_command(c_doc_base::attach_view);
}

int32_t c_dll_module::close_all(int32_t ask) {
  if (std::all_of(m_documents.begin(), m_documents.end(), [](const c_doc_base* d) { return d == nullptr; }))
    return 1;
  if (ask && zov::message_box(zov::load_string(plugin_ids::text::CloseAllWindows), "", zov::mb::YesNo) != zov::IdYes)
    return 0;
  close_documents();
  return 1;
}

// A closing document leaves the table itself (forget_document), so the table is walked on a copy.
void c_dll_module::close_documents() {
  std::vector<c_doc_base*> open;
  for (c_doc_base* document : m_documents)
    if (document && std::find(open.begin(), open.end(), document) == open.end())
      open.push_back(document);
  m_documents.fill(nullptr);
  for (c_doc_base* document : open)
    document->doc_command(c_doc_base::close);
}

void c_dll_module::forget_document(const c_doc_base* document) {
  std::replace(m_documents.begin(), m_documents.end(), const_cast<c_doc_base*>(document),
               static_cast<c_doc_base*>(nullptr));
}

c_doc_base* c_dll_module::document_in(int slot) const {
  return slot >= 0 && slot < template_slot_count ? m_documents[std::size_t(slot)] : nullptr;
}

