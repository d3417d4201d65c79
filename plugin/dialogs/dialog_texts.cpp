/*
 * Decodes a device's Windows-1252 bytes by way of UTF-8 into a QString for display.
 */
#include "plugin/dialogs/dialog_texts.h"

#include "platform/gui/qt_convert.h"
#include "platform/text/cp1252.h"

namespace plugin_texts {

QString shown_device_text(const std::string& text) { return zov::gui::to_qstring(zov::cp1252_to_utf8(text)); }

} // namespace plugin_texts
