// The bus scan command of CHalvaneApp and the run of the bus scan library behind it.

#include "main/app/halvane_bus_scan.h"

#include "common/device_prefs/c_can_id_table.h"
#include "common/prefs/prefs_names.h"
#include "common/registry/registry.h"
#include "interfaces/scan_kuv_exports.h"
#include "main/app/halvane_app.h"
#include "main/app/halvane_ids.h"
#include "main/ui/app_messages.h"
#include "platform/core/resource_scope_port.h"
#include "platform/loader/library.h"

#include <array>
#include <optional>
#include <utility>

namespace {

int scan_at_start_flag = 1;

// The main program's texts of the dialog, by the library's text index.
constexpr std::array<std::pair<ScanTexte, unsigned>, ScanTexteCount> dialog_texts = {{
    {ScanTextTitle, halvane::ids::BusScanTitle},
    {ScanTextSearch, halvane::ids::BusScanSearch},
    {ScanTextCancelSearch, halvane::ids::BusScanCancelSearch},
    {ScanTextConnect, halvane::ids::BusScanConnect},
    {ScanTextCancel, halvane::ids::Cancel},
}};

// The four current CAN identifiers as stored; nothing when one is missing.
std::optional<std::array<int, 4>> read_current_ids() {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.VerifyKey(HKEY_LOCAL_MACHINE, prefs::key_path))
    return std::nullopt;
  std::array<int, 4> ids{};
  bool complete = true;
  for (size_t i = 0; i < ids.size(); ++i)
    complete = registry.Read(can_id_values[i].name, ids[i]) && complete;
  registry.Close();
  return complete ? std::optional(ids) : std::nullopt;
}

void write_current_ids(const std::array<int, 4>& ids) {
  CRegistry registry(HKEY_LOCAL_MACHINE);
  if (!registry.OpenOrCreate(HKEY_LOCAL_MACHINE, prefs::key_path))
    return;
  for (size_t i = 0; i < ids.size(); ++i)
    registry.Write(can_id_values[i].name, ids[i]);
  registry.Close();
}

} // namespace

int c_bus_scan::scan_at_start() {
  return scan_at_start_flag;
}

void c_bus_scan::set_scan_at_start(int on) {
  scan_at_start_flag = on;
}

int c_bus_scan::run() {
  zov::Library library;
  if (!library.load(ScanLibraryName, m_folder))
    return 0;
  if (const auto set_text = library.get_proc_as<SetTexte_fn>(SetTexte_export))
    for (const auto& [which, id] : dialog_texts)
      set_text(which, zov::load_string(id).c_str());
  int connect = 0;
  int answered = 0;
  if (const auto bus_kuv = library.get_proc_as<BusKUV_fn>(BusKUV_export)) {
    answered = bus_kuv(connect, scan_at_start_flag);
    scan_at_start_flag = 0;
  }
  library.free();
  return answered != 0 && connect == 1 ? 1 : 0;
}

void CHalvaneApp::run_bus_scan() {
  const std::optional<std::array<int, 4>> before = read_current_ids();
  if (!c_bus_scan().run())
    return;
  if (m_state == Online) {
    Disconnect();
    if (m_state == Online) {
      // The disconnect was refused: the connection stays, and so do its identifiers.
      if (before)
        write_current_ids(*before);
      return;
    }
  }
  if (m_state == NotConnected)
    connect_online();
}
