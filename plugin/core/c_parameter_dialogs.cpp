/*
 * Keeps one plain pointer without a lock or ownership, null until an install, and swaps it for the
 * next.
 */
#include "plugin/core/c_parameter_dialogs.h"

#include <utility>

namespace {

c_parameter_dialogs* installed_parameter_dialogs = nullptr;

} // namespace

c_parameter_dialogs* parameter_dialogs() { return installed_parameter_dialogs; }

c_parameter_dialogs* install_parameter_dialogs(c_parameter_dialogs* dialogs) {
  return std::exchange(installed_parameter_dialogs, dialogs);
}
