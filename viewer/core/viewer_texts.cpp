/*
 * Turns text ids into filled strings and message boxes; show_message goes through viewer_text and
 * show_text, so both kinds of box share one caption.
 */
#include "viewer/core/viewer_texts.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/text_fill.h"
#include "viewer/core/viewer_ids.h"

#include <vector>

namespace viewer {

std::string viewer_text(unsigned id, std::initializer_list<std::string> values) {
  // The views point into the caller's strings, which outlive this call.
  return zov::fill_placeholders(zov::load_string(id), std::vector<std::string_view>(values.begin(), values.end()));
}

int show_message(unsigned id, std::initializer_list<std::string> values, unsigned flags) {
  return show_text(viewer_text(id, values), flags);
}

int show_text(std::string_view text, unsigned flags) {
  return zov::message_box(text, zov::load_string(ids::AppTitle), flags);
}

} // namespace viewer
