// The device plug-in module: its start and end, and its two entry points.

#include "interfaces/c_dll_interface.h"
#include "platform/loader/zov_exports.h"
#include "plugin/module/c_plugin_library.h"
#include "plugin/core/plugin_entry.h"

#include <type_traits>

namespace {

// Started when the host loads the module, ended when it frees it.
const c_plugin_library library;

} // namespace

static_assert(std::is_same_v<decltype(&LOG_IN), LOG_IN_fn>);
static_assert(std::is_same_v<decltype(&LOG_OUT), LOG_OUT_fn>);

ZOV_EXPORT_TABLE(
    ZOV_EXPORT(LOG_IN_export, &LOG_IN),
    ZOV_EXPORT(LOG_OUT_export, &LOG_OUT))
