#include "plugin/core/c_dll_interface.h"

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/boundary_guard.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_can_number.h"
#include "plugin/core/c_device_identity.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_interface_ports.h"
#include "plugin/core/c_param_mode_steps.h"
#include "plugin/core/c_item_dialogs.h"
#include "plugin/core/c_offline_file_steps.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_program_tree.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/c_tree_sink.h"
#include "plugin/core/c_view_interface.h"
#include "plugin/core/plugin_ids.h"

#include <algorithm>
#include <memory>
#include <string>

namespace {

using plugin_ids::SessionUser;

// The device's parameter state in which a parameter set is loaded.
constexpr int32_t StateLoaded = 2;
// Parameter sets: 0 the system set, 1 to 4 the protection sets.
constexpr int16_t SetCount = 5;
constexpr uint32_t ActiveSetParameter = 297;


// Copies text into the host's status buffer, cut (at a whole UTF-8 character) to fit.
void copy_status_text(char* buffer, const std::string& text) {
  std::size_t length = std::min<std::size_t>(text.size(), c_dll_status_text_size - 1);
  if (length < text.size())
    while (length > 0 && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80)
      --length;
  std::copy_n(text.data(), length, buffer);
  buffer[length] = '\0';
}

bool is_known_set(int16_t set) { return set >= 0 && set < SetCount; }

void show_text(unsigned id) { zov::message_box(zov::load_string(id), "", zov::mb::Ok); }

// The implementation installed for Port; without one the user is told the function is not
// available.
template <class Port>
Port* port_or_tell() {
  Port* port = c_port<Port>::get();
  if (!port)
    show_text(plugin_ids::text::NotAvailable);
  return port;
}

} // namespace

c_dll_interface& dll_interface() {
  static c_dll_interface object(plugin_state());
  return object;
}

c_dll_interface::c_dll_interface(c_plugin_state& state) : m_state(state), m_active_set(ActiveSetParameter) {
  m_active_set.select_set(1);
}

c_dll_interface::~c_dll_interface() = default;

int32_t c_dll_interface::get_version() { return 2; }

int32_t c_dll_interface::spare_1() { return 0; }

int32_t c_dll_interface::spare_2() { return 0; }

int32_t c_dll_interface::spare_3() { return 1; }

// Without a device module no window is open.
int32_t c_dll_interface::close_all_views(int32_t ask) {
  return zov::guard_boundary("close_all_views", [this, ask] {
    const c_res_scope resources;
    return m_module ? m_module->close_all(ask) : 1;
  }, 1);
}

void c_dll_interface::set_language_extension(const char*) {}

// Without a sink factory (no views' side) or a control that takes items there is no tree.
void c_dll_interface::fill_tree(int32_t mode, zov::TreeHandle tree, zov::TreeItemHandle parent) {
  zov::guard_boundary("fill_tree", [=, this] {
    c_tree_sink_factory* factory = tree_sink_factory();
    if (!factory)
      return;
    const c_res_scope resources;
    if (std::unique_ptr<c_tree_sink> sink = factory->make(tree, parent))
      fill_program_tree(mode, *sink, m_state, m_module);
  });
}

void c_dll_interface::open_item(int32_t flag, int32_t item_code) {
  if (flag != 0)
    return;
  zov::guard_boundary("open_item", [this, item_code] {
    const c_res_scope resources;
    if (!c_exe_interface_holder::get_interface_v01()) {
      zov::message_box(plugin_ids::fixed_text::InterfaceTooOld, "", zov::mb::Ok);
      return;
    }
    if (item_code == plugin_ids::item::CanNumber) {
      c_can_number(m_state, m_module).change();
      return;
    }
    if (opens_dialog(item_code)) {
      if (c_item_dialogs* dialogs = item_dialogs())
        dialogs->run(item_code);
      return;
    }
    if (m_module)
      m_module->switch_mode(item_code);
  });
}

void c_dll_interface::set_main_frame(zov::gui::MdiFrame* frame) { m_state.main_frame = frame; }

int32_t c_dll_interface::idle_update(int32_t flag, int32_t) {
  if (flag != 0)
    return 0;
  return zov::guard_boundary("idle_update", [this] {
    const c_res_scope resources;
    return m_module ? m_module->poll_next() : 0;
  }, 0);
}

int32_t c_dll_interface::parameter_mode_dialog(int32_t enter, int16_t set, int32_t* save) {
  if (save)
    *save = 0;
  return zov::guard_boundary("parameter_mode_dialog", [&] {
    const c_res_scope resources;
    if (!m_module)
      return 0;
    return enter ? enter_parameter_mode(*m_module, set) : leave_parameter_mode(*m_module, set, save);
  }, 0);
}

// Whatever ends the entry short leaves the module out of parameter mode, as the host stays.
int32_t c_dll_interface::enter_parameter_mode(c_dll_module& module, int16_t set) {
  module.set_parameter_mode(1);
  m_state.changed = 0;
  m_state.restart_needed = 0;
  m_state.pending_can_number.reset();
  if (!is_known_set(set)) {
    show_text(plugin_ids::text::UnknownEditState);
    module.set_parameter_mode(0);
    return 0;
  }
  m_entered_set = set;
  c_mode_dialogs* dialogs = port_or_tell<c_mode_dialogs>();
  if (!dialogs || !dialogs->run_parameter_mode(true, uint16_t(set)).ok) {
    module.set_parameter_mode(0);
    return 0;
  }
  return 1;
}

// A leave that the user cancels before the device closed its session keeps the module in
// parameter mode, as the host stays.
int32_t c_dll_interface::leave_parameter_mode(c_dll_module& module, int16_t set, int32_t* save) {
  module.set_parameter_mode(0);
  c_plugin_state& state = m_state;
  state.restart_dialog =
      state.changed && m_entered_set == 0 && state.restart_needed && !state.offline ? 1 : 0;
  if (!is_known_set(m_entered_set) || !is_known_set(set)) {
    show_text(plugin_ids::text::InternalError);
    return 1;
  }
  c_mode_dialogs* dialogs = port_or_tell<c_mode_dialogs>();
  const c_param_mode_outcome outcome = dialogs ? dialogs->run_parameter_mode(false, uint16_t(set)) : c_param_mode_outcome{};
  if (!outcome.ok && !outcome.session_closed) {
    module.set_parameter_mode(1);
    return 0;
  }
  // Saved is what the device took: a Cancel while it takes the saved set changes nothing of it.
  const bool saved = outcome.save && outcome.session_closed;
  if (save && saved)
    *save = 1;
  c_can_number::session_ended(state, saved);
  if (state.restart_dialog)
    dialogs->run_restart();
  return 1;
}

// The device left parameter mode by itself: its edit session ends without saving.
void c_dll_interface::end_parameter_mode() {
  zov::guard_boundary("end_parameter_mode", [this] {
    const c_res_scope resources;
    if (dt_rpc_kuv* client = c_exe_interface_holder::device_client()) {
      int32_t ended = 0;
      if (client->finish_edit(0, SessionUser, &ended) == rpc_result::done && ended == 1)
        client->send_session_command(rpc_session_discarded, SessionUser);
    }
    c_can_number::session_ended(m_state, false);
    if (m_module)
      m_module->set_parameter_mode(0);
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
    copy_status_text(buffer, zov::load_string(edit_state_text_id(state)));
    if (state == StateLoaded)
      *loaded = 1;
    return 1;
  }, 0);
}

// Read anew at every request: the set may have been switched by a dialog, a set copy or a
// digital input since the last one.
int16_t c_dll_interface::get_active_parameter_set() {
  return zov::guard_boundary("get_active_parameter_set", [this] {
    const c_res_scope resources;
    m_active_set.load_info();
    return static_cast<int16_t>(static_cast<int32_t>(m_active_set.get_value()));
  }, int16_t(0));
}

// The host's command to print the active window's sheet; nothing without an active view.
void c_dll_interface::print_active_view() {
  zov::guard_boundary("print_active_view", [] {
    const c_res_scope resources;
    if (c_view_interface* view = active_view())
      view->print();
  });
}

void c_dll_interface::spare_16() {}

// Page count 0 tells the host there is nothing to print.
uint16_t c_dll_interface::begin_print_all(zov::TreeHandle tree) {
  return zov::guard_boundary("begin_print_all", [tree] {
    const c_res_scope resources;
    c_print_all* printer = port_or_tell<c_print_all>();
    return printer ? printer->begin(tree) : uint16_t(0);
  }, uint16_t(0));
}

void c_dll_interface::print_page(zov::gui::Canvas* canvas, zov::gui::PrintInfo* info) {
  zov::guard_boundary("print_page", [=] {
    const c_res_scope resources;
    if (c_print_all* printer = c_port<c_print_all>::get())
      printer->print_page(canvas, info);
  });
}

void c_dll_interface::end_print_all() {
  zov::guard_boundary("end_print_all", [] {
    const c_res_scope resources;
    if (c_print_all* printer = c_port<c_print_all>::get())
      printer->end();
  });
}

void c_dll_interface::copy_dialog() {
  zov::guard_boundary("copy_dialog", [] {
    const c_res_scope resources;
    if (c_copy_dialogs* dialogs = port_or_tell<c_copy_dialogs>())
      dialogs->run_copy(c_version_test().is_at_least(2, 8, 0) == 1); // the flash-disk form
  });
}

void c_dll_interface::feeder_picture_dialog() {
  zov::guard_boundary("feeder_picture_dialog", [] {
    const c_res_scope resources;
    if (c_panel_picture_dialog* dialog = port_or_tell<c_panel_picture_dialog>())
      dialog->run();
  });
}

void c_dll_interface::set_offline_mode(int32_t offline) { m_state.offline = offline != 0 ? 1 : 0; }

void c_dll_interface::copy_device_sets_to_pc() {
  zov::guard_boundary("copy_device_sets_to_pc", [] {
    const c_res_scope resources;
    if (c_offline_files* dialogs = port_or_tell<c_offline_files>())
      dialogs->run_device_sets_to_pc();
  });
}

// A written system set makes the relay restart; a failed write never waits for it.
void c_dll_interface::copy_offline_sets_to_device() {
  zov::guard_boundary("copy_offline_sets_to_device", [] {
    const c_res_scope resources;
    c_offline_files* dialogs = port_or_tell<c_offline_files>();
    if (!dialogs || !dialogs->run_offline_sets_to_device())
      return;
    if (c_mode_dialogs* restart = port_or_tell<c_mode_dialogs>())
      restart->run_restart();
  });
}

void c_dll_interface::spare_25() {}

void c_dll_interface::load_offline_parameters(const char* path) {
  if (!path)
    return;
  zov::guard_boundary("load_offline_parameters", [path] {
    const c_res_scope resources;
    offline_file_steps::load_and_write(path);
  });
}

// Saving to a fixed file of the program's own choosing serves no user; the host never offers
// it, and it does nothing.
void c_dll_interface::save_offline_parameters() {}

void c_dll_interface::save_offline_parameters_as(const char* path) {
  if (!path)
    return;
  zov::guard_boundary("save_offline_parameters_as", [path] {
    const c_res_scope resources;
    const c_exe_wait_cursor wait;
    offline_file_steps::read_and_save(path);
  });
}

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
