#pragma once
// The texts the plug-in's dialogs and views show: from the current string table, and device
// texts as a person sees them.

#include <QString>

#include <string>

namespace plugin_texts {

/// A text of the plug-in's string table (the current resources).
QString table_text(unsigned id);
/// A device text (Windows-1252 bytes) as a person sees it.
QString shown_device_text(const std::string& text);

} // namespace plugin_texts
