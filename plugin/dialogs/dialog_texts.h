#pragma once
// Device texts as the plug-in's dialogs and views show them (the texts of the string table
// come from zov::gui::text).

#include <QString>

#include <string>

namespace plugin_texts {

/// A device text (Windows-1252 bytes) as a person sees it.
QString shown_device_text(const std::string& text);

} // namespace plugin_texts
