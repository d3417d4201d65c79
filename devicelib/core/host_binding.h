#pragma once
// How the library calls back into the editor through the callbacks of
// interfaces/device_library.h. The library keeps the editor's table as its host module and
// looks each callback up by name before every call; what a missing name does differs per
// callback (see HostCallbacks).

#include "interfaces/device_library.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace devicelib {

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
