#include "plugin/core/c_dll_module.h"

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
#include "plugin/core/plugin_ids.h"

#include <algorithm>
#include <vector>

namespace {

c_device_version device_version;

// The first four version words of the relay's device information; zeros when there is no
// device client or it does not answer.
c_device_version read_device_version() {
  c_exe_interface_v01* host = c_exe_interface_holder::get_interface_v01();
  dt_rpc_kuv* client = host ? host->get_rpc_kuv() : nullptr;
  if (!client)
    return {};
  uint32_t type = 0;
  int32_t language = 0;
  c_device_version read;
  uint16_t second[4] = {};
  if (client->get_device_info(&type, &language, &read.ss, &read.major, &read.minor, &read.bugfix, &second[0],
                              &second[1], &second[2], &second[3]) != rpc_result::done)
    return {};
  return read;
}

// Item codes from this one up open parameter windows; those below are refused in parameter
// mode.
constexpr int32_t FirstParameterItem = 4096;

// Where the mode switch takes a range of item codes: the codes map one to one, in order, onto
// the group nodes from first_node (none when negative) and the template slots from first_slot.
struct item_route {
  int32_t first_code;
  int32_t last_code;
  int first_node;
  int first_slot;
  bool restart_needed; // opening the window marks that a change needs a device restart
};

constexpr item_route item_routes[] = {
    {plugin_ids::item::FieldParameters, plugin_ids::item::FieldParameters, 0, plugin_ids::slot::FieldParameters,
     true},
};

const item_route* route_of(int32_t item_code) {
  for (const item_route& route : item_routes)
    if (item_code >= route.first_code && item_code <= route.last_code)
      return &route;
  return nullptr;
}

} // namespace

const c_device_version& device_software_version() { return device_version; }

// The templates are asked for where they are used: the library's start may take them back
// before a module that the host never logged out goes.
c_dll_module::c_dll_module() {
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
  const item_route* route = route_of(item_code);
  if (!route)
    return;
  const int32_t offset = item_code - route->first_code;
  if (route->first_node >= 0)
    make_para_group(route->first_node + offset);
  if (route->restart_needed)
    plugin_state().restart_needed = 1;
  open_slot(route->first_slot + offset);
}

void c_dll_module::open_slot(int slot) {
  if (c_doc_base* open = document_in(slot)) {
    m_pending_group.reset();
    open->doc_command(c_doc_base::activate);
    return;
  }
  c_document_templates* templates = document_templates();
  c_doc_base* made = templates ? templates->open_new(slot) : nullptr;
  if (!made) {
    m_pending_group.reset(); // no document took it
    return;
  }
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

void c_dll_module::make_para_group(int node) { m_pending_group = make_para_tree_item(node); }

std::unique_ptr<c_para_tree_item> c_dll_module::take_para_group() { return std::move(m_pending_group); }
