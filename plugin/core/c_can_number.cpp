#include "plugin/core/c_can_number.h"

#include "common/device_prefs/c_can_id_table.h"
#include "interfaces/scan_kuv_exports.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/loader/library.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_ids.h"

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
  const int slot = choose_slot();
  if (slot < 0)
    return 0;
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
  c_can_id_table().store(slot);
  zov::message_box(zov::load_string(text::CanNumberChanged), "", zov::mb::Ok);
  m_state.restart_needed = 1;
  return 1;
}
