#pragma once
// The strings of the state windows (digital inputs, signal relays, logic functions) and of
// the routing windows of one relay or one logic function (data/language/Halvane_DLL.tsv).

namespace state_view_ids::text {
// Columns and labels of the state windows.
inline constexpr unsigned InputLabel = 20060;       // "DI %d"
inline constexpr unsigned Inactive = 20061;         // "inaktiv"
inline constexpr unsigned Active = 20062;           // "aktiv"
inline constexpr unsigned DebounceColumn = 20063;   // "Entprellzeit (ms)"
inline constexpr unsigned HoldTimeColumn = 20064;   // "Mindesthaltezeit"
inline constexpr unsigned RelayColumn = 20067;      // "K xx"
inline constexpr unsigned RelayLabel = 20072;       // "K %d"
inline constexpr unsigned AcknowledgeColumn = 20226; // "Quittierung"
inline constexpr unsigned LogicOutputColumn = 57650; // "Funktionsausgang"
inline constexpr unsigned LogicColumn = 57651;      // "Logikfunktion x"
inline constexpr unsigned LogicLabel = 57652;       // "Logic fct. %d"
inline constexpr unsigned InputColumn = 57656;      // "Eingangsfkt."
inline constexpr unsigned InputFunctionColumn = 57657; // "Funktionsbelegung"
inline constexpr unsigned UsageColumn = 57666;      // "Benutzung"
inline constexpr unsigned RelayFunctionColumn = 57667; // "Funktionsbelegung"

// The routing windows.
inline constexpr unsigned UnknownRelay = 20073;     // "Interner Fehler!\nUnbekante Relais Nummer."
inline constexpr unsigned RelayRoutingColumn = 20074; // "Relais Rangierung"
inline constexpr unsigned RelayTitle = 20075;       // "Relais K%02d"
inline constexpr unsigned SlotUnreadable = 20077;   // "Kann Name nicht lesen"
inline constexpr unsigned ReadFailed = 20078;       // "Fehler beim Auslesen"
inline constexpr unsigned HoldTimeAndUsage = 20079; // "Haltezeit: %s %s \t Benutzung: %s"
inline constexpr unsigned Mode = 20182;             // "Modus"
inline constexpr unsigned LogicHeading = 57648;     // "Logikfunktion  %d"
inline constexpr unsigned SignalColumn = 57654;     // "Meldung"
inline constexpr unsigned TimeStage = 57664;        // "Zeitstufe"
inline constexpr unsigned LinkColumn = 57665;       // "Verknüpfung"
// Written by us, in the block 58420..58439.
inline constexpr unsigned NoHostServices = 58420;   // "Kein interface!"
inline constexpr unsigned NoDeviceClient = 58421;   // "Kein RPC!"
inline constexpr unsigned WrongRelayNumber = 58422; // "Relay nummer falsch!"
inline constexpr unsigned TimeT1 = 58423;           // "t1"
inline constexpr unsigned TimeT2 = 58424;           // "t2"
inline constexpr unsigned Seconds = 58425;          // "s"
} // namespace state_view_ids::text
