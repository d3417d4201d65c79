#pragma once
// The string-table texts of the recorder windows and of the fault-record data window.

namespace recorder_text {
inline constexpr unsigned ReadAgain = 20030;       // "Neu lesen"
inline constexpr unsigned NumberColumn = 20031;    // "NR"
inline constexpr unsigned FaultColumn = 20032;     // "Störfall"
inline constexpr unsigned DateColumn = 20033;      // "Datum"
inline constexpr unsigned TimeColumn = 20034;      // "Uhrzeit"
inline constexpr unsigned ModuleColumn = 20035;    // "Modul"
inline constexpr unsigned CodeColumn = 20036;      // "Code"
inline constexpr unsigned InformationColumn = 20037; // "Information"
inline constexpr unsigned EntryCount = 20041;      // "%d Einträge"
inline constexpr unsigned FaultNumberLine = 20046; // "Störfallnummer: %d"
inline constexpr unsigned DateLine = 20047;        // "Datum: %s"
inline constexpr unsigned TimeLine = 20048;        // "Uhrzeit: %s"
inline constexpr unsigned ModuleLine = 20049;      // "Modul: %s"
inline constexpr unsigned CodeLine = 20050;        // "Code: %s"
inline constexpr unsigned ValuesGroup = 20051;     // "Messwerte zum Störfall:"
inline constexpr unsigned NameColumn = 20052;      // "Bezeichner"
inline constexpr unsigned ValueColumn = 20053;     // "Wert"
} // namespace recorder_text
