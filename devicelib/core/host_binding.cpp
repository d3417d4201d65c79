/*
 * Keeps the editor's callback table and turns each library call into a lookup by name followed by
 * the call itself. load takes one table and makes sure it ends in a nameless entry,
 * find_host_export walks up to that entry, and the wrappers run the copy that find hands them.
 * When the callback for a switchgear name, the matrix or the switchgear data is missing, the
 * wrapper drops the whole table, so later calls find nothing until load is called again.
 */
#include "devicelib/core/host_binding.h"

#include <utility>

namespace devicelib {

const HostExport* find_host_export(HostModule module, std::string_view name) {
  if (!module)
    return nullptr;
  // Only an entry with a null name ends the walk, so a table without one would be read past its
  // end.
  for (const HostExport* entry = module; entry->name; ++entry)
    if (name == entry->name)
      return entry;
  return nullptr;
}

void HostCallbacks::load(HostExports editor) {
  if (module() || editor.empty())
    return;
  m_exports = std::move(editor);
  // back() needs at least one entry, which the empty check above has made sure of.
  if (m_exports.back().name)
    m_exports.emplace_back(); // the end of the table, whatever the editor's table ended with
}

int HostCallbacks::HostSelectSwg(std::string composite_name) {
  const auto call = find<host_export::SelectSwg>(host_export::select_swg);
  if (!call)
    return 0;
  call(std::move(composite_name));
  return 1;
}

void HostCallbacks::HostSelectSwgNo(int n, std::string* name) {
  if (const auto call = find<host_export::SelectSwgNo>(host_export::select_swg_no))
    call(n, name);
  else
    release();
}

void HostCallbacks::HostGetInterlockingData(pentrix::dt_binfile_logic* matrix) {
  if (const auto call = find<host_export::GetInterlockingData>(host_export::get_interlocking_data))
    call(matrix);
  else
    release();
}

int HostCallbacks::HostGetSwgData() {
  if (const auto call = find<host_export::GetSwgData>(host_export::get_swg_data))
    return call();
  release();
  return 0;
}

void HostCallbacks::HostSaveInterlockingData(const std::vector<std::string>* composite_names) {
  if (const auto call = find<host_export::SaveInterlockingData>(host_export::save_interlocking_data))
    call(composite_names);
}

void HostCallbacks::HostSaveSwgConfigData(const std::vector<pentrix::swg_config>* configs,
                                          const std::vector<std::string>* composite_names) {
  if (const auto call = find<host_export::SaveSwgConfigData>(host_export::save_swg_config_data))
    call(configs, composite_names);
}

int HostCallbacks::HostGetDeviceTyp() {
  const auto call = find<host_export::GetDeviceTyp>(host_export::get_device_typ);
  return call ? call() : 0;
}

} // namespace devicelib
