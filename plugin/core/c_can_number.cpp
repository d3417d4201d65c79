#include "plugin/core/c_can_number.h"

#include "common/device_prefs/c_can_id_table.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "interfaces/scan_kuv_exports.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/loader/library.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_ids.h"

#include <optional>
#include <string>
#include <utility>

namespace {

namespace text = plugin_ids::text;

void set_texts(zov::Library& library) {
  const auto set_text = library.get_proc_as<SetTexte_fn>(SetTexte_export);
  if (!set_text)
    return;
  for (const auto& [which, id] : {std::pair{ScanTextTitle, text::NewCanNumberTitle}, std::pair{ScanTextSearch, text::CanSearch},
                                  std::pair{ScanTextCancelSearch, text::CanCancelSearch},
                                  std::pair{ScanTextCancel, text::CloseButton}})
    set_text(which, zov::load_string(id).c_str());
}

// What the bus scan keeps of its slots: the states and the chosen slot. Its dialog stores a
// new number's slot as present and chosen at once; the relay is there only once it saved.
struct scan_slots {
  std::optional<std::string> states;
  std::optional<int> chosen;

  static scan_slots read() {
    CRegistry key(HKEY_LOCAL_MACHINE);
    scan_slots slots;
    if (!key.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path))
      return slots;
    CString states;
    if (key.Read(prefs::kuv_buttons, states))
      slots.states = states;
    int chosen = -1;
    if (key.Read(prefs::kuv_buttons_nr, chosen))
      slots.chosen = chosen;
    key.Close();
    return slots;
  }

  // A value that was missing goes again.
  void write() const {
    CRegistry key(HKEY_LOCAL_MACHINE);
    if (!key.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path))
      return;
    if (states)
      key.Write(prefs::kuv_buttons, states->c_str());
    else
      key.DeleteValue(prefs::kuv_buttons);
    if (chosen)
      key.Write(prefs::kuv_buttons_nr, *chosen);
    else
      key.DeleteValue(prefs::kuv_buttons_nr);
    key.Close();
  }
};

} // namespace

int c_can_number::choose_slot() const {
  zov::Library library;
  if (!library.load(ScanLibraryName, m_folder))
    return -1;
  set_texts(library);
  const auto set_can_id = library.get_proc_as<SetCanId_fn>(SetCanId_export);
  if (!set_can_id)
    return -1;
  int ok = 0;
  int slot = -1;
  set_can_id(ok, slot);
  // Only a chosen row 0..15 can become a device number: -1 must never become 0 below.
  return ok == 1 && slot >= 0 && slot < c_can_id_table::RowCount ? slot : -1;
}

int c_can_number::change() {
  if (!m_module || m_module->get_mode_flag() == 0) {
    zov::message_box(zov::load_string(text::CanNumberOnlyInParameterMode), "", zov::mb::Ok);
    return 0;
  }
  const scan_slots before = scan_slots::read();
  const int slot = choose_slot();
  if (slot < 0)
    return 0;
  const scan_slots chosen = scan_slots::read();
  before.write();
  c_parameter number(CanNumberParameter);
  number.select_set(0);
  number.select_index(0);
  int written = 0;
  {
    const c_comm_lock lock;
    written = number.write_value(double(slot + 1));
  }
  if (written != 1) {
    // The relay keeps its number, and the stored identifiers stay those of that number.
    zov::message_box(zov::load_string(text::CanNumberChangeFailed), "", zov::mb::Ok);
    return 0;
  }
  m_state.pending_can_number = c_pending_can_number{slot, chosen.states};
  zov::message_box(zov::load_string(text::CanNumberWaitsForSave), "", zov::mb::Ok);
  m_state.restart_needed = 1;
  return 1;
}

void c_can_number::session_ended(c_plugin_state& state, bool saved) {
  const std::optional<c_pending_can_number> pending = std::exchange(state.pending_can_number, std::nullopt);
  if (!pending || !saved)
    return;
  if (!c_can_id_table().store(pending->slot))
    return; // told by the store
  scan_slots{pending->scan_states, pending->slot}.write();
  zov::message_box(zov::load_string(text::CanNumberChanged), "", zov::mb::Ok);
}
