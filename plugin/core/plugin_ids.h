#pragma once
// The device plug-in's numbers: its strings (the ids of data/language/Halvane_DLL.tsv), the
// item codes of its program-tree items, and the resources and template slots of its windows.
// Views, dialogs and the core name them from here, never as bare numbers.

#include <cstdint>

namespace plugin_ids {

// Strings of the plug-in's string table.
namespace text {
inline constexpr unsigned CloseAllWindows = 20028;     // "Beim Wechsel des Modus müssen ..." (Yes/No)
inline constexpr unsigned ParameterModeActive = 20095; // "Der Parametriermodus ist aktiv. ..."
inline constexpr unsigned ParameterColumn = 20130;     // "Parameter"
inline constexpr unsigned ValueColumn = 20132;         // "Wert"
inline constexpr unsigned EditStateFirst = 20134;      // "Parametrieren möglich", then edit states 1 to 4
inline constexpr unsigned UnknownEditState = 20139;    // "Unbekannter Parameterzustand"
} // namespace text

// Texts shown without the string table (diagnostics of the host connection).
namespace fixed_text {
inline constexpr char InterfaceTooOld[] = "DLL Warning:\nEXE Interface too old";
inline constexpr char LogInNullPointer[] = "Internal Error in function LOG_IN (NULL PTR)";
inline constexpr char HostTooOld[] = "Unzureichende Interface Verbindung!";
inline constexpr char Unreadable[] = "-?-"; // a device text or value that cannot be read
} // namespace fixed_text

// Item codes of the program tree, passed back to open_item.
namespace item {
inline constexpr int32_t FieldParameters = 4101; // "Feldparameter": parameter group 0
} // namespace item

// Slots of the device module's template table.
namespace slot {
inline constexpr int FieldParameters = 18;
} // namespace slot

// Resources of the plug-in's windows.
namespace res {
inline constexpr int DocumentFrame = 128; // menu, icon and document string of every template
} // namespace res

// The user code of every call of the device's edit session.
inline constexpr int32_t SessionUser = 3;

} // namespace plugin_ids
