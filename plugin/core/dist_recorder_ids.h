#pragma once
// Text ids of the disturbance recorder dialog and its record copies.

namespace plugin_ids::text {
inline constexpr unsigned StatusGroup = 20237;        // "Status"
inline constexpr unsigned TriggerButton = 20239;      // "Triggern"
inline constexpr unsigned DeleteButton = 20240;       // "Löschen"
// Written by us, in the block 58760..58779.
inline constexpr unsigned RecordNameRefused = 58760;    // "Der Name %s ... nicht zulässig ..."
inline constexpr unsigned RecordFolderUnusable = 58761; // "Der Ordner %s ... nicht beschreibbar ..."
inline constexpr unsigned RecordFileReplace = 58762;    // "Die Datei %s ist bereits vorhanden. Ersetzen?"
inline constexpr unsigned TriggerFailed = 58763;        // "Trigger Fehler"
inline constexpr unsigned TriggerDone = 58764;          // " Status : OK"
inline constexpr unsigned DeleteDone = 58765;           // " Löschen : OK"
inline constexpr unsigned DeleteFailed = 58766;         // " Löschen : Fehlgeschlagen"
inline constexpr unsigned StatusUnknown = 58767;        // "--?--"
inline constexpr unsigned StatusBlank = 58768;          // "---------"
inline constexpr unsigned DeviceGroup = 58769;          // "KUV"
inline constexpr unsigned NoHostServices = 58770;       // "Kommunikation Fehler get_interface_v01"
inline constexpr unsigned NoDeviceClient = 58771;       // "Kommunikation Fehler get_rpc_class()"
inline constexpr unsigned DeleteMenuItem = 58772;       // "Löschen" (context menu)
inline constexpr unsigned DeleteQuestion = 58773;       // "Störschrieb %s löschen?"
inline constexpr unsigned RecordUnit = 58774;           // "Ombrel" (behind a record's value)
inline constexpr unsigned RecordsGroup = 58775;         // "Störschriebe"
inline constexpr unsigned FoldersGroup = 58776;         // "Ordner des PC"
} // namespace plugin_ids::text
