#pragma once
// How the library calls back into the editor. The editor hands its table of callbacks
// (decorated name and function, each bound to the view it acts on) to the library when it
// initialises it; that table stands in for the editor's executable module, which the library
// would otherwise load by its name and search for the exports. The library keeps the table as
// its host module and looks each callback up by name before every call; what a missing name
// does differs per callback (see HostCallbacks).

#include "editor/model/dt_binfile_logic.h"
#include "editor/model/switchgear.h"

#include <any>
#include <functional>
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

using GetDeviceTyp = int();
using GetInterlockingData = void(pentrix::dt_binfile_logic*);
using GetSwgData = int();
using SaveInterlockingData = void(const std::vector<std::string>*);
using SaveSwgConfigData = void(const std::vector<pentrix::swg_config>*, const std::vector<std::string>*);
using SelectSwg = void(std::string);
using SelectSwgNo = void(int, std::string*);
} // namespace host_export

// One entry of a callback table; a table ends with an entry without a name. The function is
// a std::function of the callback's type (host_export), so it may carry what it acts on; an
// entry of another type is not found.
struct HostExport {
  const char* name = nullptr;
  std::any function;
};

template <class Function>
HostExport host_export_entry(std::string_view name, Function function) {
  return {name.data(), std::function(std::move(function))};
}

// The editor's callbacks as it hands them over, ended by an entry without a name (or empty).
using HostExports = std::vector<HostExport>;
// The host module: the table the library holds, or null.
using HostModule = const HostExport*;

// The entry of name in module, or null.
const HostExport* find_host_export(HostModule module, std::string_view name);

// The library's binding to the editor: the one holder of the editor's callbacks (and so of
// the view they act on). Each wrapper resolves its callback at the call.
class HostCallbacks {
public:
  // Takes the editor's callbacks as the host module unless one is held already; an empty
  // table takes nothing.
  void load(HostExports editor);
  void release() { m_exports.clear(); }
  HostModule module() const { return m_exports.empty() ? nullptr : m_exports.data(); }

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
  // A copy of the callback, so a call that ends the binding does not end the running function;
  // empty when the module has no such callback.
  template <class Signature>
  std::function<Signature> find(std::string_view name) const {
    const HostExport* entry = find_host_export(module(), name);
    const auto* function = entry ? std::any_cast<std::function<Signature>>(&entry->function) : nullptr;
    return function ? *function : std::function<Signature>();
  }

  HostExports m_exports;
};

} // namespace devicelib
