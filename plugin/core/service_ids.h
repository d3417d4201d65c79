#pragma once
// The string ids of the service, test, reset and device clock functions beside those in
// plugin_ids.h. The texts from 58660 on are in the block 58660..58699, which no other string
// id uses; German as the relay's tools give it where it is given, else written by us.

namespace plugin_ids::text {

// The device clock.
inline constexpr unsigned RelayClockGroup = 20164;       // "Datum/Uhrzeit im KUV"
inline constexpr unsigned PcClockGroup = 20165;          // "Lokale Uhrzeit im PC"
inline constexpr unsigned SynchroniseClock = 20166;      // "Datum/Uhrzeit synchronisieren"

// The reset functions.
inline constexpr unsigned ResetSwitchingCycles = 20227;  // "Schalterspiele", then the other six rows
inline constexpr unsigned ResetEnergyCounter = 20234;    // "Energiezählung "
inline constexpr unsigned ResetOnlyInParameterMode = 20235; // "        Achtung\nResetfunktion sind nur ..."
inline constexpr unsigned ResetDone = 20236;             // "Reset OK !"
inline constexpr unsigned ResetFailed = 58688;           // "reset Funktion Fehler \n %s"
inline constexpr unsigned ResetNoHost = 58689;           // "Kommunikation Fehler c_dlg_reset_funktion::reset 1"
inline constexpr unsigned ResetNoClient = 58690;         // "... reset 2"
inline constexpr unsigned ResetButton = 58691;           // "Reset"

// The service and test dialog.
inline constexpr unsigned ServiceTestCaption = 58660;    // "Service und Test"
inline constexpr unsigned DiskInfoButton = 58661;        // "Disk Info", then the six copy buttons to 58667
inline constexpr unsigned ParameterCopyButton = 58667;   // "Parameter Copy "
inline constexpr unsigned HostInterfaceTooOld = 58668;   // "interface zu alt!"
inline constexpr unsigned ServiceInternalError = 58669;  // "interner fehler!"
inline constexpr unsigned CommunicationError = 58670;    // "Communication error"
inline constexpr unsigned DiskInfoCaption = 58671;       // "INFO"
inline constexpr unsigned DiskInfoText = 58672;          // "Flash DISK\n\nBytes per sector\t:\t%ld ..."
inline constexpr unsigned ParameterCopyQuestion = 58673; // "Parametersatz 1 ... (%s) ... Fortfahren?"
inline constexpr unsigned ParameterCopyOnlyInParameterMode = 58674;
inline constexpr unsigned DeviceFileNotRead = 58675;     // "Die Datei %s des KUV konnte nicht gelesen werden."
inline constexpr unsigned DeviceFileNotWritten = 58676;  // "Die Datei %s konnte nicht in das KUV geschrieben werden."
inline constexpr unsigned PcFileNotWritten = 58677;      // "Die PC-Datei %s konnte nicht geschrieben werden."
inline constexpr unsigned PcFileNotRead = 58678;         // "Die PC-Datei %s konnte nicht gelesen werden."

// The parametrisation endurance test.
inline constexpr unsigned ParamTestCaption = 58679;      // "Parametrier Test "
inline constexpr unsigned ParamTestInterval = 58680;     // "Zeit zwischen den Parametrier Vorgängen in sekunden"
inline constexpr unsigned ParamTestStart = 58681;        // "Start"
inline constexpr unsigned ParamTestCount = 58682;        // "Anzahl der Parametrier Vorgänge"
inline constexpr unsigned ParamTestStop = 58683;         // "Test Anhalten"
inline constexpr unsigned ParamTestElapsed = 58684;      // "Abgelaufene Zeit"
inline constexpr unsigned ParamTestInterrupted = 58685;  // "Unterbrochenen Parametrier Vorgänge"
inline constexpr unsigned IntervalOutOfRange = 58686;    // "Bitte geben Sie eine ganze Zahl zwischen %d und %d ein."
inline constexpr unsigned ParamTestRefused = 58687;      // the run stopped: no writes outside parameter mode

} // namespace plugin_ids::text
