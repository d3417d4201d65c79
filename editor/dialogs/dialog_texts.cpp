/*
 * Looks up a dialog's text by its number through zov::load_string.
 */
#include "editor/dialogs/dialog_texts.h"

#include "platform/core/resource_scope_port.h"

namespace pentrix {

std::string dialog_text(unsigned id) { return zov::load_string(id); }

} // namespace pentrix
