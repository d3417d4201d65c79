#include "plugin/core/c_dll_interface.h"

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/boundary_guard.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_item_dialogs.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_program_tree.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/c_tree_sink.h"
#include "plugin/core/c_view_interface.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using plugin_ids::SessionUser;

// The device's parameter states 0 to StateLast have a text each; StateLoaded is the one in
// which a parameter set is loaded.
constexpr int32_t StateLoaded = 2;
constexpr int32_t StateLast = 4;


unsigned state_text(int32_t state) {
  return state >= 0 && state <= StateLast ? plugin_ids::text::EditStateFirst + unsigned(state)
                                          : plugin_ids::text::UnknownEditState;
}

// Copies text into the host's status buffer, cut (at a whole UTF-8 character) to fit.
void copy_status_text(char* buffer, const std::string& text) {
  std::size_t length = std::min<std::size_t>(text.size(), c_dll_status_text_size - 1);
  if (length < text.size())
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
      --length;
  std::copy_n(text.data(), length, buffer);
  buffer[length] = '\0';
}

} // namespace

c_dll_interface& dll_interface() {
  static c_dll_interface object;
  return object;
}

c_dll_interface::~c_dll_interface() = default;

int32_t c_dll_interface::get_version() { return 2; }

int32_t c_dll_interface::spare_1() { return 0; }

int32_t c_dll_interface::spare_2() { return 0; }

int32_t c_dll_interface::spare_3() { return 1; }

// Without a device module no window is open.
int32_t c_dll_interface::close_all_views(int32_t ask) {
  return zov::guard_boundary("close_all_views", [ask] {
    const c_res_scope resources;
    c_dll_module* module = device_module();
    return module ? module->close_all(ask) : 1;
  }, 1);
}

void c_dll_interface::set_language_extension(const char*) {}

// Without a sink factory (no views' side) or a control that takes items there is no tree.
void c_dll_interface::fill_tree(int32_t mode, QTreeWidget* tree, QTreeWidgetItem* parent) {
  zov::guard_boundary("fill_tree", [=] {
    c_tree_sink_factory* factory = tree_sink_factory();
    if (!factory)
      return;
    const c_res_scope resources;
    if (std::unique_ptr<c_tree_sink> sink = factory->make(tree, parent))
      fill_program_tree(mode, *sink);
  });
}

void c_dll_interface::open_item(int32_t flag, int32_t item_code) {
  if (flag != 0)
    return;
  zov::guard_boundary("open_item", [item_code] {
    const c_res_scope resources;
    if (!c_exe_interface_holder::get_interface_v01()) {
      zov::message_box(plugin_ids::fixed_text::InterfaceTooOld, "", zov::mb::Ok);
      return;
    }
    if (opens_dialog(item_code)) {
      if (c_item_dialogs* dialogs = item_dialogs())
        dialogs->run(item_code);
      return;
    }
    if (c_dll_module* module = device_module())
      module->switch_mode(item_code);
  });
}

void c_dll_interface::set_main_frame(zov::gui::MdiFrame* frame) { plugin_state().main_frame = frame; }

int32_t c_dll_interface::idle_update(int32_t flag, int32_t) {
  if (flag != 0)
    return 0;
  return zov::guard_boundary("idle_update", [] {
    const c_res_scope resources;
    c_dll_module* module = device_module();
    return module ? module->poll_next() : 0;
  }, 0);
}

int32_t c_dll_interface::parameter_mode_dialog(int32_t, int16_t, int32_t* save) {
  if (save)
    *save = 0;
  return 0;
}

// The device left parameter mode by itself: its edit session ends without saving.
void c_dll_interface::end_parameter_mode() {
  zov::guard_boundary("end_parameter_mode", [] {
    const c_res_scope resources;
    if (dt_rpc_kuv* client = c_exe_interface_holder::device_client()) {
      int32_t ended = 0;
      if (client->finish_edit(0, SessionUser, &ended) == rpc_result::done && ended == 1)
        client->send_session_command(2, SessionUser);
    }
    if (c_dll_module* module = device_module())
      module->set_parameter_mode(0);
  });
}

// The host's command to store the active window's settings; nothing without an active view.
void c_dll_interface::save_view_settings() {
  zov::guard_boundary("save_view_settings", [] {
    const c_res_scope resources;
    if (c_view_interface* view = active_view())
      view->save_settings();
  });
}

int32_t c_dll_interface::get_status_text(char* buffer, int32_t* loaded) {
  if (!buffer || !loaded)
    return 0;
  return zov::guard_boundary("get_status_text", [&] {
    const c_res_scope resources;
    *loaded = 0;
    copy_status_text(buffer, zov::load_string(plugin_ids::text::UnknownEditState));
    dt_rpc_kuv* client = c_exe_interface_holder::device_client();
    int32_t state = 0;
    if (!client || client->get_edit_state(SessionUser, &state) != rpc_result::done)
      return 0;
    copy_status_text(buffer, zov::load_string(state_text(state)));
    if (state == StateLoaded)
      *loaded = 1;
    return 1;
  }, 0);
}

int16_t c_dll_interface::get_active_parameter_set() { return 0; }

// The host's command to print the active window's sheet; nothing without an active view.
void c_dll_interface::print_active_view() {
  zov::guard_boundary("print_active_view", [] {
    const c_res_scope resources;
    if (c_view_interface* view = active_view())
      view->print();
  });
}

void c_dll_interface::spare_16() {}

uint16_t c_dll_interface::begin_print_all(QTreeWidget*) { return 0; }

void c_dll_interface::print_page(zov::gui::Canvas*, zov::gui::PrintInfo*) {}

void c_dll_interface::end_print_all() {}

void c_dll_interface::copy_dialog() {}

void c_dll_interface::feeder_picture_dialog() {}

void c_dll_interface::set_offline_mode(int32_t offline) { plugin_state().offline = offline != 0 ? 1 : 0; }

void c_dll_interface::copy_device_sets_to_pc() {}

void c_dll_interface::copy_offline_sets_to_device() {}

void c_dll_interface::spare_25() {}

void c_dll_interface::load_offline_parameters(const char*) {}

void c_dll_interface::save_offline_parameters() {}

void c_dll_interface::save_offline_parameters_as(const char*) {}

void c_dll_interface::spare_29() {}

void c_dll_interface::get_device_version(uint16_t* major, uint16_t* minor, uint16_t* bugfix) {
  const c_device_version& version = device_software_version();
  if (major)
    *major = version.major;
  if (minor)
    *minor = version.minor;
  if (bugfix)
    *bugfix = version.bugfix;
}
