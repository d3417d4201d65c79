#pragma once
// How the library calls back into the editor. The editor registers its table of callbacks
// (decorated name and function) when it starts; that table stands in for the editor's
// executable module, which the library would otherwise load by its name and search for the
// exports. The library takes the registered table as its host module and looks each callback
// up by name before every call, never keeping an address; what a missing name does differs
// per callback (see HostCallbacks).

#include "editor/model/dt_binfile_logic.h"
#include "editor/model/switchgear.h"

#include <string>
#include <string_view>
#include <vector>

namespace devicelib {

// The callbacks' decorated names and types.
namespace host_export {
inline constexpr std::string_view get_device_typ = "_GET_DEVICE_TYP@0";
inline constexpr std::string_view get_interlocking_data = "_GET_INTERLOCKING_DATA@4";
inline constexpr std::string_view get_swg_data = "_GET_SWG_DATA@0";
inline constexpr std::string_view save_interlocking_data = "_SAVE_INTERLOCKING_DATA@4";
inline constexpr std::string_view save_swg_config_data = "_SAVE_SWG_CONFIG_DATA@8";
inline constexpr std::string_view select_swg = "_SELECT_SWG@4";
inline constexpr std::string_view select_swg_no = "_SELECT_SWG_NO@8";

using GetDeviceTyp = int (*)();
using GetInterlockingData = void (*)(pentrix::dt_binfile_logic*);
using GetSwgData = int (*)();
using SaveInterlockingData = void (*)(const std::vector<std::string>*);
using SaveSwgConfigData = void (*)(const std::vector<pentrix::swg_config>*, const std::vector<std::string>*);
using SelectSwg = void (*)(std::string);
using SelectSwgNo = void (*)(int, std::string*);
} // namespace host_export

// One entry of a callback table; a table ends with an entry without a name.
struct HostExport {
  const char* name = nullptr;
  void (*function)() = nullptr;
};

template <class Function>
HostExport host_export_entry(std::string_view name, Function function) {
  return {name.data(), reinterpret_cast<void (*)()>(function)};
}

// The host module: a registered table, or null.
using HostModule = const HostExport*;

// The editor's callbacks, registered once at its start (null: none).
void register_host_exports(HostModule table);
// What loading the editor's module by name gives: the registered table, or null.
HostModule load_host_module();
// The function of name in module, or null.
void (*find_host_export(HostModule module, std::string_view name))();

// The library's binding to the editor. Each wrapper resolves its callback at the call.
class HostCallbacks {
public:
  // Takes the registered table as the host module unless one is held already.
  void load();
  void release() { m_module = nullptr; }
  HostModule module() const { return m_module; }

  // 1 after the call; 0 when the editor has no such callback (the module stays).
  int HostSelectSwg(std::string composite_name);
  // The editor's display name of switchgear n goes to *name; a missing callback drops the
  // module.
  void HostSelectSwgNo(int n, std::string* name);
  // A missing callback drops the module.
  void HostGetInterlockingData(pentrix::dt_binfile_logic* matrix);
  // The editor's answer; 0 when the callback is missing, which drops the module.
  int HostGetSwgData();
  // Nothing happens when the callback is missing.
  void HostSaveInterlockingData(const std::vector<std::string>* composite_names);
  void HostSaveSwgConfigData(const std::vector<pentrix::swg_config>* configs,
                             const std::vector<std::string>* composite_names);
  // The device type 1..4; 0 when the callback is missing.
  int HostGetDeviceTyp();

private:
  template <class Function>
  Function find(std::string_view name) const {
    return reinterpret_cast<Function>(find_host_export(m_module, name));
  }

  HostModule m_module = nullptr;
};

} // namespace devicelib
