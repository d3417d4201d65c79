#pragma once
// The numbers of the texts the dispatcher's windows show (data/language/ZOV_Comm_Dispatcher.tsv)
// and the small helpers that turn them into what the widgets take.

#include <QString>

#include <cstdint>

namespace dispatcher::ui {

namespace text {
inline constexpr unsigned AboutMenu = 101;      // "&About ZOV Comm-Dispatcher..."
inline constexpr unsigned InternalError = 103;
inline constexpr unsigned ClientsItem = 104;
inline constexpr unsigned DefaultMapping = 105;
inline constexpr unsigned LeaveAnyway = 106;
inline constexpr unsigned HelpMenu = 108;       // "&Help for ZOV Comm-Dispatcher.."
inline constexpr unsigned MappingItem = 151;    // "Mapping %ld"
inline constexpr unsigned Destination = 152;    // "Destination: %s"
inline constexpr unsigned Commtype = 153;       // "Commtype: %s"
inline constexpr unsigned ShowCommand = 32771;  // "Show main window\nShow"
inline constexpr unsigned ExitCommand = 32772;  // "Exit\nExit"
inline constexpr unsigned OutOfMemory = 32773;

inline constexpr unsigned Caption = 2000;
inline constexpr unsigned ClientInfoButton = 2001;
inline constexpr unsigned HideButton = 2002;
inline constexpr unsigned ExitButton = 2003;
inline constexpr unsigned ClientsLabel = 2004;
inline constexpr unsigned MonitorsLabel = 2005;
inline constexpr unsigned ClientInfoGroup = 2006;
inline constexpr unsigned TrayTip = 2007;
inline constexpr unsigned WindowMenu = 2008;
inline constexpr unsigned ServerMessagesLabel = 1205;

inline constexpr unsigned AboutCaption = 2020;
inline constexpr unsigned AboutVersionLine = 2021;
inline constexpr unsigned AboutNotice = 2022;
inline constexpr unsigned AboutUsedModules = 2023;
inline constexpr unsigned AboutVersionMark = 2024;
inline constexpr unsigned AboutNoVersion = 2025;
inline constexpr unsigned Ok = 2026;

inline constexpr unsigned MappingCaption = 2030;
inline constexpr unsigned DoneButton = 2031;
inline constexpr unsigned DragHint = 2032;
inline constexpr unsigned ServerGroup = 2033;
inline constexpr unsigned TreeName = 2034;
inline constexpr unsigned ListName = 2035;
} // namespace text

// A command's text for a menu: the part after the new line ("Show main window\nShow": "Show").
QString menu_text(unsigned id);
// The text of id with its one conversion ("%ld" or "%s") filled in.
QString text_with(unsigned id, int64_t number);
QString text_with(unsigned id, const std::string& argument);

} // namespace dispatcher::ui
