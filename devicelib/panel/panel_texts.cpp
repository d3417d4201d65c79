/*
 * Resolves a text number to its text, read as UTF-8.
 */
#include "devicelib/panel/panel_texts.h"

#include "platform/core/resource_scope_port.h"

namespace devicelib {

QString panel_text(unsigned id) { return QString::fromStdString(zov::load_string(id)); }

} // namespace devicelib
