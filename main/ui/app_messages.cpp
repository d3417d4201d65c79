/*
 * Resolves string ids to texts, picks a missing icon from the buttons and passes the result to the
 * platform's message box.
 */
#include "main/ui/app_messages.h"

#include "common/prefs/prefs_names.h"
#include "platform/core/resource_scope_port.h"

namespace halvane {

std::string app_title() {
  std::string title = zov::load_string(ids::AppTitle);
  return title.empty() ? prefs::application_name : title;
}

int app_message(std::string_view text, unsigned flags) {
  // An icon the caller named is kept; button sets other than the four below go through without
  // one.
  if ((flags & zov::mb::IconMask) == 0) {
    const unsigned buttons = flags & zov::mb::ButtonMask;
    if (buttons == zov::mb::Ok || buttons == zov::mb::OkCancel)
      flags |= zov::mb::IconWarning;
    else if (buttons == zov::mb::YesNo || buttons == zov::mb::YesNoCancel)
      flags |= zov::mb::IconQuestion;
  }
  return zov::message_box(text, app_title(), flags);
}

int app_message(unsigned string_id, unsigned flags) { return app_message(zov::load_string(string_id), flags); }

} // namespace halvane
