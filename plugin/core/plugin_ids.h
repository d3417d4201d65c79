#pragma once
// The device plug-in's numbers: its strings (the ids of data/language/Halvane_DLL.tsv), the
// item codes of its program-tree items, and the resources and template slots of its windows.
// Views, dialogs and the core name them from here, never as bare numbers.

#include <cstdint>

namespace plugin_ids {

// Strings of the plug-in's string table.
namespace text {
inline constexpr unsigned MeasuredValues = 20005;      // "Messwerte"
inline constexpr unsigned Statistics = 20006;          // "Statistik"
inline constexpr unsigned EventRecorderItem = 20007;   // "Ereignisrekorder" (program tree)
inline constexpr unsigned FaultRecorder = 20008;       // "Fehlerrekorder"
inline constexpr unsigned InternalError = 20011;       // "Interner Fehler!"
inline constexpr unsigned ParameterFolder = 20012;     // "Parameter"
inline constexpr unsigned ServiceFolder = 20014;       // "Service"
inline constexpr unsigned DisturbanceRecorder = 20017; // "Störschreiber"
inline constexpr unsigned IoStatusFolder = 20019;      // "I/O Status"
inline constexpr unsigned DigitalInputs = 20020;       // "Digitale Eingänge" (states)
inline constexpr unsigned SignalRelays = 20021;        // "Melderelais" (states)
inline constexpr unsigned EventRecorder = 20027;       // "Ereignisrekorder" (window title)
inline constexpr unsigned EventRecorderReadFailed = 20040; // "Ereignisrekorder auslesen gescheitert"
inline constexpr unsigned FaultRecorderReadFailed = 20045; // "Fehlerrekorder auslesen gescheitert"
inline constexpr unsigned CloseAllWindows = 20028;     // "Beim Wechsel des Modus müssen ..." (Yes/No)
inline constexpr unsigned Relay = 20068;               // "Relais"
inline constexpr unsigned RelayRouting = 20074;        // "Relais Rangierung"
inline constexpr unsigned ParameterModeActive = 20095; // "Der Parametriermodus ist aktiv. ..."
inline constexpr unsigned FieldParameters = 20100;     // "Feldparameter"
inline constexpr unsigned ControlTimes = 20101;        // "Steuerzeiten"
inline constexpr unsigned DigitalInputParameters = 20102; // "Digitale Eingänge" (parameters)
inline constexpr unsigned SignalRelayParameters = 20103;  // "Melderelais" (parameters)
inline constexpr unsigned LedRouting = 20104;          // "LED-Rangierung"
inline constexpr unsigned Iec103 = 20105;              // "IEC 870-5-103"
inline constexpr unsigned DisturbanceRecorderParameters = 20106; // "Störschreiber" (parameters)
inline constexpr unsigned ProtectionFolder = 20107;    // "Schutzparameter"
inline constexpr unsigned ShortCircuit = 20112;        // "Kurzschluss I>>"
inline constexpr unsigned Overcurrent = 20114;         // "Überstrom I>"
inline constexpr unsigned EarthOvercurrent = 20115;    // "Erdüberstrom IE>"
inline constexpr unsigned EarthShortCircuit = 20116;   // "Erdkurzschluss IE>>"
inline constexpr unsigned AutoReclose = 20117;         // "Automatische Wiedereinschaltung AWE"
inline constexpr unsigned ThermalOverload = 20118;     // "Überlast mit thermischen Abbild"
inline constexpr unsigned Overvoltage = 20121;         // "Überspannung U> U>>"
inline constexpr unsigned Undervoltage = 20122;        // "Unterspannung U< U<<"
inline constexpr unsigned ResidualVoltage = 20123;     // "Verlagerungsspannung UE> UE>>"
inline constexpr unsigned Frequency = 20124;           // "Frequenz"
inline constexpr unsigned TripCircuitSupervision = 20127;  // "Auslösekreisüberwachung TCS" (before 2.6.5)
inline constexpr unsigned VoltageTransformerSupervision = 20128; // "SWU Spannungswandlerüberwachung"
inline constexpr unsigned BreakerFailure = 20129;      // "LS Versager"
inline constexpr unsigned SetDateTime = 20163;         // "Datum/Uhrzeit stellen"
inline constexpr unsigned ServiceData = 20167;         // "Daten"
inline constexpr unsigned SwitchableSets = 20176;      // "Umschaltbare Schutzparametersätze"
inline constexpr unsigned ResetFunctions = 20224;      // "Rücksetzen Funktion"
inline constexpr unsigned StatisticParameters = 20225; // "Statistische Parameter"
inline constexpr unsigned TripAcknowledgement = 20243; // "Auslösequittierung"
inline constexpr unsigned Profibus = 57602;            // "Profibus-DP"
inline constexpr unsigned PhaseDifferential = 57608;   // "Phasenstromdifferentialschutz  Id"
inline constexpr unsigned Interlocking = 57610;        // "Verriegelung"
inline constexpr unsigned DeviceNumber = 57613;        // "Gerät Nr.:"
inline constexpr unsigned CanDeviceNumber = 57616;     // "CAN Geräte-Nummer"
inline constexpr unsigned SystemFolder = 57622;        // "Systemparameter"
inline constexpr unsigned ProtectionSet = 57623;       // "Schutzparametersatz"
inline constexpr unsigned TripCircuitSupervisionNew = 57625;        // "SKÜ Steuerkreisüberwachung" (from 2.6.5)
inline constexpr unsigned VoltageTransformerSupervisionNew = 57626; // "SWÜ"
inline constexpr unsigned BreakerFailureNew = 57627;   // "LSV"
inline constexpr unsigned Modbus = 57645;              // "Modbus  "
inline constexpr unsigned Logic = 57646;               // "Logik"
inline constexpr unsigned LogicStatus = 57649;         // "Logikstatus"
inline constexpr unsigned LogicRouting = 57658;        // "Konfiguration Logikfunktion"
inline constexpr unsigned InternalProtection = 57677;  // "Internal protection"
inline constexpr unsigned ExternalProtection = 57678;  // "External protection"
inline constexpr unsigned InrushPhase = 57679;         // "Inrush supervision IH2"
inline constexpr unsigned InrushEarth = 57680;         // "Inrush supervision IEH2"
inline constexpr unsigned TemperatureSupervision = 57682; // "Temperature supervision"
inline constexpr unsigned Overexcitation = 57683;      // "Overexcitation U f"
inline constexpr unsigned AnalogInputs = 57685;        // "Analoge Eingänge"
inline constexpr unsigned OperatingSide = 57687;       // "Operating side"
inline constexpr unsigned TapChanger = 57688;          // "Stufensteller"
inline constexpr unsigned EarthDifferential = 57691;   // "Erdstromdifferentialschutz Ide"
inline constexpr unsigned NumericOrderTab = 57742;     // "numerisch" (tab above the function lists)
inline constexpr unsigned AlphabeticOrderTab = 57743;  // "alphabetisch"
inline constexpr unsigned ParameterColumn = 20130;     // "Parameter"
inline constexpr unsigned ValueColumn = 20132;         // "Wert"
inline constexpr unsigned EditStateFirst = 20134;      // "Parametrieren möglich", then edit states 1 to 4
inline constexpr unsigned UnknownEditState = 20139;    // "Unbekannter Parameterzustand"
inline constexpr unsigned ParameterTest = 57744;       // "Test" (program tree, developer preference)
inline constexpr unsigned PrintFooterLine = 57745;     // the line naming the software that ends every printout
inline constexpr unsigned NotAvailable = 64310;        // a function whose dialog this edition does not hold
} // namespace text

// Texts shown without the string table (diagnostics of the host connection).
namespace fixed_text {
inline constexpr char InterfaceTooOld[] = "DLL Warning:\nEXE Interface too old";
inline constexpr char LogInNullPointer[] = "Internal Error in function LOG_IN (NULL PTR)";
inline constexpr char HostTooOld[] = "Unzureichende Interface Verbindung!";
inline constexpr char Unreadable[] = "-?-"; // a device text or value that cannot be read
} // namespace fixed_text

// Item codes of the program tree, passed back to open_item.
// 0 marks a folder without an action; from FirstParameterItem on they open parameter windows.
namespace item {
inline constexpr int32_t Folder = 0;
inline constexpr int32_t EventRecorder = 1;
inline constexpr int32_t FaultRecorder = 2;
inline constexpr int32_t DisturbanceRecorderDialog = 3;
inline constexpr int32_t DigitalInputs = 4;
inline constexpr int32_t MeasuredValues = 5;
inline constexpr int32_t ServiceTestDialog = 6; // carried by no tree item
inline constexpr int32_t Statistics = 7;
inline constexpr int32_t SignalRelays = 8;
inline constexpr int32_t LogicStatus = 9;
inline constexpr int32_t DateTimeDialog = 14;
inline constexpr int32_t ServiceData = 15;
inline constexpr int32_t SwitchableSetsDialog = 16;
inline constexpr int32_t CopyAnimationDialog = 17; // carried by no tree item
inline constexpr int32_t ResetFunctionsDialog = 18;
inline constexpr int32_t CanNumber = 19;
inline constexpr int32_t FirstParameterItem = 4096;
inline constexpr int32_t ControlTimes = 4097;
inline constexpr int32_t DigitalInputParameters = 4098;
inline constexpr int32_t SignalRelayParameters = 4099;
inline constexpr int32_t LedRouting = 4100;
inline constexpr int32_t FieldParameters = 4101; // "Feldparameter": parameter group 0
inline constexpr int32_t Iec103 = 4102;
inline constexpr int32_t Profibus = 4103;
inline constexpr int32_t Interlocking = 4104;
inline constexpr int32_t FirstProtectionItem = 4105; // 4105 to 4208: the protection functions of sets 1 to 4
inline constexpr int32_t LastProtectionItem = 4208;
inline constexpr int32_t StatisticParameters = 4209;
inline constexpr int32_t DisturbanceRecorderParameters = 4210;
inline constexpr int32_t TripAcknowledgement = 4211;
inline constexpr int32_t SwitchableSetsOffline = 4212;
inline constexpr int32_t Modbus = 4213;
inline constexpr int32_t LogicParameters = 4214;
inline constexpr int32_t AnalogInputs = 4215;
inline constexpr int32_t InternalProtection = 4216;
inline constexpr int32_t ExternalProtection = 4217;
inline constexpr int32_t TapChanger = 4218;
inline constexpr int32_t ParameterTestDialog = 4219;
// The first item (set 1) of each protection function of the program tree; the items of sets 2
// to 4 follow it.
inline constexpr int32_t Overcurrent = 4105;
inline constexpr int32_t ShortCircuit = 4113;
inline constexpr int32_t EarthOvercurrent = 4125;
inline constexpr int32_t EarthShortCircuit = 4133;
inline constexpr int32_t AutoReclose = 4141;
inline constexpr int32_t ThermalOverload = 4145;
inline constexpr int32_t Overvoltage = 4153;
inline constexpr int32_t Undervoltage = 4157;
inline constexpr int32_t ResidualVoltage = 4161;
inline constexpr int32_t Frequency = 4165;
inline constexpr int32_t BreakerFailure = 4173;
inline constexpr int32_t TripCircuitSupervision = 4177;
inline constexpr int32_t VoltageTransformerSupervision = 4181;
inline constexpr int32_t InrushPhase = 4185;
inline constexpr int32_t EarthDifferential = 4189;
inline constexpr int32_t InrushEarth = 4193;
inline constexpr int32_t TemperatureSupervision = 4197;
inline constexpr int32_t Overexcitation = 4201;
inline constexpr int32_t PhaseDifferential = 4205;
} // namespace item

// Slots of the device module's template table (0 to 135). Slots 18 to 26 and 30 to 135 are
// parameter-group windows.
namespace slot {
inline constexpr int Statistics = 0;
inline constexpr int MeasuredValues = 1;
inline constexpr int MeasuredValuesSecond = 2;
inline constexpr int EventRecorder = 3;
inline constexpr int FaultRecorder = 4;
inline constexpr int DigitalInputs = 5;
inline constexpr int SignalRelays = 6;
inline constexpr int LogicStatus = 7;
inline constexpr int RelayRouting = 8;
inline constexpr int LogicRouting = 9;
inline constexpr int FaultData = 10;
inline constexpr int ServiceData = 11;
inline constexpr int ControlTimes = 12;
inline constexpr int DigitalInputParameters = 13;
inline constexpr int DigitalInputParameterTree = 14;
inline constexpr int SignalRelayParameterTree = 15;
inline constexpr int LedRouting = 16;
inline constexpr int LedRoutingTree = 17;
inline constexpr int FieldParameters = 18;
inline constexpr int Interlocking = 19;
inline constexpr int Iec103 = 20; // Iec103 to Profibus: 20 and 21
inline constexpr int Modbus = 22;
inline constexpr int StatisticParameters = 23; // StatisticParameters to SwitchableSetsOffline: 23 to 26
inline constexpr int LogicTree = 27;
inline constexpr int InternalProtectionTree = 28;
inline constexpr int ExternalProtectionTree = 29;
inline constexpr int AnalogInputs = 30;
inline constexpr int TapChanger = 31;
// The protection functions of sets 1 to 4, in the order of their items.
inline constexpr int Overcurrent = 32;         // Overcurrent to VoltageTransformerSupervision: 32 to 111
inline constexpr int PhaseDifferential = 112;  // 112 to 115
inline constexpr int EarthDifferential = 116;  // 116 to 119
inline constexpr int InrushPhase = 120;        // 120 to 123
inline constexpr int InrushEarth = 124;        // InrushEarth to Overexcitation: 124 to 135
} // namespace slot

// Resources of the plug-in's windows.
namespace res {
inline constexpr int DocumentFrame = 128; // menu, icon and document string of every template
} // namespace res

// The user code of every call of the device's edit session.
inline constexpr int32_t SessionUser = 3;

// The parameter-mode dialog and the wait while the device switches its active set.
namespace text {
inline constexpr unsigned ParameterModeCaption = 20140;      // "Parametriermodus"
inline constexpr unsigned EndParameterModeCaption = 20141;   // "Parametriermodus beenden"
inline constexpr unsigned ReadingInfo = 20142;               // "Lese Info"
inline constexpr unsigned ParameterModeOn = 20143;           // "Parametriermodus eingeschaltet"
inline constexpr unsigned ParametrisingFinished = 20144;     // "Parametrierung abgeschlossen"
inline constexpr unsigned DeviceRefusesParametrising = 20145; // "Gerät lehnt Parametrierung ab!"
inline constexpr unsigned SaveChangesQuestion = 20146;       // "Sie haben %s geändert. ..." (Yes/No)
inline constexpr unsigned SwitchingSetCaption = 20217;       // "Umschalten des Parametersatzes"
inline constexpr unsigned SystemParameterSet = 57621;        // "Systemparametersatz"
inline constexpr unsigned ProtectionParameterSet = 57630;    // "Schutzparametersatz"
inline constexpr unsigned WaitedLongEnough = 57640;          // "Schon lange genug gewartet "
inline constexpr unsigned OkButton = 58520;                  // "OK"
inline constexpr unsigned CancelButton = 58521;              // "Abbrechen"
inline constexpr unsigned EndNotConfirmed = 58522;           // "Das Gerät hat das Ende ... nicht bestätigt."
inline constexpr unsigned SetMayNotBeReloaded = 58523;       // "Der Parametersatz wurde möglicherweise ..."
inline constexpr unsigned ActivityIndicatorName = 58526;     // "Laufanzeige" (accessible name)
inline constexpr unsigned ParameterSetsPictureName = 58527;  // "Parametersätze" (accessible name)
// Texts of the switchable sets and the restart watch.
inline constexpr unsigned RestartRunning = 20157;      // "KUV wird neu gestartet"
inline constexpr unsigned SwitchingFailed = 20179;     // "Umschalten fehlgeschlagen"
// Written by us, in the block 58340..58359.
inline constexpr unsigned RestartNotSeen = 58340;      // the restart was not seen within the time limit
inline constexpr unsigned RestartNotBack = 65250;      // the relay went, but did not come back within the limit
// A choice the relay would store as another (c_parameter::write_choice), in the block 65200..65249.
inline constexpr unsigned ChoiceNotHeld = 65200; // "Das Relais kann „%s“ hier nicht halten ..."
} // namespace text

// The measured-value, statistics and service windows.
namespace text {
inline constexpr unsigned DataColumn = 20018;          // "Daten" (first column of a printout)
inline constexpr unsigned MeasuredValuesColumn = 20026; // "Messwerte"
inline constexpr unsigned DateLabel = 20033;           // "Datum"
inline constexpr unsigned TimeLabel = 20034;           // "Uhrzeit"
inline constexpr unsigned NameColumn = 20052;          // "Bezeichner"
inline constexpr unsigned ServiceValueColumn = 20053;  // "Wert"
inline constexpr unsigned DisplayOfValues = 20085;     // "Anzeige der Werte"
inline constexpr unsigned Absolute = 20086;            // "Absolut"
inline constexpr unsigned Relative = 20087;            // "Relativ"
inline constexpr unsigned CurrentValues = 20088;       // "Messwerte Strom:"
inline constexpr unsigned FrequencyValues = 20090;     // "Frequenz"
inline constexpr unsigned Voltage = 20091;             // "Spannung"
inline constexpr unsigned ReadAgain = 20092;           // "Neu lesen"
inline constexpr unsigned ThermalReplica = 20093;      // "Thermisches Abbild"
inline constexpr unsigned DeviceDateTime = 20164;      // "Datum/Uhrzeit im KUV"
inline constexpr unsigned SoftwareVersion = 20168;     // "Softwareversionsnummer"
inline constexpr unsigned MainProcessor = 20169;       // "MAIN"
inline constexpr unsigned SignalProcessor = 20170;     // "DSP"
inline constexpr unsigned StabilisingCurrent = 57605;  // "Stabilisierungsstrom"
inline constexpr unsigned DifferentialCurrent = 57606; // "Differenzstrom"
inline constexpr unsigned DifferentialValues = 57643;  // "Messwerte Diff"
inline constexpr unsigned SoftwareType = 57663;        // "Software Typ"
inline constexpr unsigned Harmonics = 57694;           // "Harmonische"
// Group captions that the forms' templates held, in the block 58400..58419.
inline constexpr unsigned EarthCurrentGroup = 58400;   // "Earth current"
inline constexpr unsigned TemperatureGroup = 58401;    // "Temperature"
inline constexpr unsigned OverexcitationGroup = 58402; // "Overexcitation"
inline constexpr unsigned TapChangerGroup = 58403;     // "Tap changer position"
inline constexpr unsigned PhaseCurrentGroup = 58404;   // "Phase current"
inline constexpr unsigned TemperatureSupervisionGroup = 58405; // "Temperature supervision"
} // namespace text

// The parameter list windows: the columns of the control times and the banners.
namespace text {
inline constexpr unsigned MinimumColumn = 20131; // "Minimum"
inline constexpr unsigned MaximumColumn = 20133; // "Maximum"
// Written by us, in the block 58640..58649.
inline constexpr unsigned OnlineBanner = 58640;  // the picture of online work (accessible name)
inline constexpr unsigned OfflineBanner = 58641; // the picture of offline work (accessible name)
} // namespace text

} // namespace plugin_ids

// The string ids of the parameter-set copies, the copy dialogs and the panel picture transfer.
// The texts from 58880 on are in the block 58880..58899, which no other string id uses.

namespace plugin_ids::text {

// Parameter-set files and their PC copies.
inline constexpr unsigned SetFileInterfaceTooOld = 20199; // "Interface zu alt"
inline constexpr unsigned SetFileInternalError = 20200;   // "Interner Fehler"
inline constexpr unsigned WrongFile = 20201;              // "Falsche Datei"
inline constexpr unsigned DeviceReadError = 20202;        // "Fehler beim Lesen in KUV"
inline constexpr unsigned DeviceTypeUnknown = 20203;      // "Gerät Typ nicht erkannt"
inline constexpr unsigned WrongTypeOrSet = 20204;         // "Falscher Gerätetyp oder Parametersatz"
inline constexpr unsigned WrongSoftwareVersion = 20205;   // "Falsche Software Versionsnummer"
inline constexpr unsigned WrongFileName = 20208;          // "Falsche Dateiname"
inline constexpr unsigned FileMissing = 20209;            // "Datei %s nicht vorhanden"
inline constexpr unsigned ReplaceInOneStepImpossible = 58880; // "Das KUV kann die Datei %s nicht ... ersetzen ..."
inline constexpr unsigned DeviceDiskFull = 58881;         // "Der Speicher des KUV ist voll: ..."

// The copy dialogs.
inline constexpr unsigned CopySetsCaption = 20185;        // "Parametersätze kopieren"
inline constexpr unsigned FromSet = 20186;                // "Von Parametersatz"
inline constexpr unsigned ToSet = 20187;                  // "Nach Parametersatz"
inline constexpr unsigned SourceIsTarget = 20188;         // "Quelle und Ziel identisch"
inline constexpr unsigned ErrorCaption = 20189;           // "Fehler"
inline constexpr unsigned FromKuvToPc = 20192;            // "Vom KUV zum PC"
inline constexpr unsigned FromPcToKuv = 20193;            // "Vom PC zum KUV"
inline constexpr unsigned Attention = 20194;              // "Achtung"
inline constexpr unsigned WithinKuv = 20197;              // "Innerhalb von KUV"
inline constexpr unsigned BetweenKuvAndPc = 20198;        // "Zwischen KUV und PC"
inline constexpr unsigned AllParameterSets = 20207;       // "alle Parametersätze"
inline constexpr unsigned CloseButton = 20210;            // "Schließen"
inline constexpr unsigned DeviceResetCaption = 20212;     // "Zurücksetzung beim KUV"
inline constexpr unsigned ActiveSetNotSwitchable = 20214; // "Kopieren auf aktiven Schutz Parametersatz  %d  unzulässig, ..."
inline constexpr unsigned CopyWarningCaption = 20215;     // "Parametersätze innerhalb von KUV kopieren "
inline constexpr unsigned ActiveSetWarning = 20216;       // "... Es wird auf den aktiven  Parametersatz %d kopiert. ..."
inline constexpr unsigned SystemSetWarning = 20222;       // "... Es wird auf den Systemparametersatz kopiert. ..."
inline constexpr unsigned AllSetsWarning = 20223;         // "... Es werden alle Parametersaetze kopiert. ..."
inline constexpr unsigned RestartKuvByHand = 57614;       // "Bitte Neustart bei den KUV durchführen."
inline constexpr unsigned SetCopied = 57634;              // "Parametersatz erfolgreich kopiert"
inline constexpr unsigned SetNotCopied = 57635;           // "ERROR: Parametersatz wurde nicht kopiert"
// Written by us, in the block 58960..58969.
inline constexpr unsigned CopyCommandNoHost = 58960;   // "Kommunikation Fehler c_dlg_copy_parameter_offline::OnInitDialog 1"
inline constexpr unsigned CopyCommandNoClient = 58961; // "... OnInitDialog 2"
inline constexpr unsigned PcPictureName = 58962;       // "PC" (accessible name)
inline constexpr unsigned RelayPictureName = 58963;    // "KUV" (accessible name)
inline constexpr unsigned FeederPictureName = 58964;   // "Abzweigbild" (accessible name)
// The pictures of the logic and routing dialogs (accessible names), in the block 59360..59369.
inline constexpr unsigned AndGatePictureName = 59360;    // "UND-Glied"
inline constexpr unsigned InverterPictureName = 59361;   // "Negation"
inline constexpr unsigned OrGatePictureName = 59362;     // "ODER-Glied"
inline constexpr unsigned SignalInPictureName = 59363;   // "Signal hinein"
inline constexpr unsigned SignalOutPictureName = 59364;  // "Signal heraus"
inline constexpr unsigned SignalNonePictureName = 59365; // "Nicht belegt"
inline constexpr unsigned ProtectionSetEntry = 57670;     // "Schutzparameter"
inline constexpr unsigned SetChoiceLabel = 20081;         // "Parametersatz"
inline constexpr unsigned CopyAnimationName = 58882;      // "Kopiervorgang"
inline constexpr unsigned SetPictureName = 58883;         // "Parametersätze"
inline constexpr unsigned RestartAnimation = 58884;       // "Neu starten"

// The panel picture.
inline constexpr unsigned PanelPictureCaption = 20191;    // "Abzweigbild laden"
inline constexpr unsigned RestartPanelByHand = 20195;     // "Bitte Neustart bei den QVD durchführen."
inline constexpr unsigned InvalidFileName = 20196;        // "Ungültige Datei Name"
inline constexpr unsigned ReplacePanelPicture = 57672;    // "Vorhandenes Abzweigsteuerbild  *.sl im KUV ersetzen?"
inline constexpr unsigned PictureForOtherType = 57673;    // "Ausgewählte Abzweigsteurbild ist nicht für diesen Gerätetyp."
inline constexpr unsigned NoPanelPicture = 57674;         // "Im KUV ist kein Abzweigsteuerbild vorhanden! "
// The file choices' filters, written by us in the block 58990..58994.
inline constexpr unsigned KuvFileFilter = 58990;          // "KUV-Dateien (*.kuv) | *.kuv||"
inline constexpr unsigned PanelPictureFilter = 58991;     // "KUV-Vorna-Dateien (*.sl)|*.sl|Alle Dateien (*.*)|*.*||"
inline constexpr unsigned PictureFormatNotAllowed = 57675; // "Das Format der Abzweigsteuerbilddatei  ist für das KUV nicht erlaubt!"
inline constexpr unsigned PictureNotDeleted = 57676;      // "Das Abzweigsteuerbild läßt sich nicht löschen!"

} // namespace plugin_ids::text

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
inline constexpr unsigned RecorderNoHostServices = 58770;       // "Kommunikation Fehler get_interface_v01"
inline constexpr unsigned RecorderNoDeviceClient = 58771;       // "Kommunikation Fehler get_rpc_class()"
inline constexpr unsigned DeleteMenuItem = 58772;       // "Löschen" (context menu)
inline constexpr unsigned DeleteQuestion = 58773;       // "Störschrieb %s löschen?"
inline constexpr unsigned RecordUnit = 58774;           // "Ombrel" (behind a record's value)
inline constexpr unsigned RecordsGroup = 58775;         // "Störschriebe"
inline constexpr unsigned FoldersGroup = 58776;         // "Ordner des PC"
} // namespace plugin_ids::text

// The service, test, reset and device clock functions. The texts from 58660 on are in the block 58660..58699, which no other string
// id uses; German as the relay's tools give it where it is given, else written by us.

namespace plugin_ids::text {

// The device clock.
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

// The strings of the state windows (digital inputs, signal relays, logic functions) and of
// the routing windows of one relay or one logic function (data/language/Halvane_DLL.tsv).

namespace plugin_ids::text {
// Columns and labels of the state windows.
inline constexpr unsigned InputLabel = 20060;       // "DI %d"
inline constexpr unsigned Inactive = 20061;         // "inaktiv"
inline constexpr unsigned Active = 20062;           // "aktiv"
inline constexpr unsigned StateUnknown = 59370;     // "Zustand unbekannt"
inline constexpr unsigned DebounceTime = 20063;   // "Entprellzeit (ms)"
inline constexpr unsigned MinimumHoldTime = 20064;   // "Mindesthaltezeit"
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
inline constexpr unsigned RelayTitle = 20075;       // "Relais K%02d"
inline constexpr unsigned CannotReadName = 20077;   // "Kann Name nicht lesen"
inline constexpr unsigned ReadFailed = 20078;       // "Fehler beim Auslesen"
inline constexpr unsigned HoldTimeAndUsage = 20079; // "Haltezeit: %s %s \t Benutzung: %s"
inline constexpr unsigned Mode = 20182;             // "Modus"
inline constexpr unsigned LogicHeading = 57648;     // "Logikfunktion  %d"
inline constexpr unsigned Message = 57654;     // "Meldung"
inline constexpr unsigned TimeStage = 57664;        // "Zeitstufe"
inline constexpr unsigned LinkColumn = 57665;       // "Verknüpfung"
// Written by us, in the block 58420..58439.
inline constexpr unsigned NoHostServices = 58420;   // "Kein interface!"
inline constexpr unsigned NoDeviceClient = 58421;   // "Kein RPC!"
inline constexpr unsigned WrongRelayNumber = 58422; // "Relay nummer falsch!"
inline constexpr unsigned TimeT1 = 58423;           // "t1"
inline constexpr unsigned TimeT2 = 58424;           // "t2"
inline constexpr unsigned Seconds = 58425;          // "s"
} // namespace plugin_ids::text

// The string ids of the parameter-list printout (data/language/Halvane_DLL.tsv).

namespace plugin_ids::text {
inline constexpr unsigned InputGroup = 20054;       // "DIxx"
inline constexpr unsigned FunctionAssignment = 20055; // "Funktionsbelegung"
inline constexpr unsigned UsageGroup = 20065;             // "Benutzung"
inline constexpr unsigned NumberColumn = 20173;            // "Nummer"
inline constexpr unsigned RoutingColumn = 20175;           // "Rangierung"
inline constexpr unsigned EnergySection = 20094;     // "Energie"
inline constexpr unsigned FunctionColumn = 20174;          // "Funktion"
inline constexpr unsigned InputChoice = 20159;             // "Eingang"
inline constexpr unsigned OutputChoice = 20160;            // "Ausgang"
inline constexpr unsigned InputFunction = 57653;     // "Eingangsfunktion"
inline constexpr unsigned LogicFunction = 57647;     // "Logikfkt."
// Written by us, in the block 58920..58939.
inline constexpr unsigned LedNumber = 58920;         // "LED %d"
} // namespace plugin_ids::text

// The string-table texts of the recorder windows and of the fault-record data window.

namespace plugin_ids::text {
inline constexpr unsigned RecordsReadAgain = 20030;       // "Neu lesen"
inline constexpr unsigned RecordNumberColumn = 20031;    // "NR"
inline constexpr unsigned FaultColumn = 20032;     // "Störfall"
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
} // namespace plugin_ids::text

// Texts that plug-in code reads beside the windows above.
namespace plugin_ids::text {
// Texts of the dialogs that the core and the views show as well.
inline constexpr unsigned MeasuringLocation = 57730; // "Messort"
inline constexpr unsigned TripLocation = 57731; // "Auslöseort"
// The CAN device number.
inline constexpr unsigned NewCanNumberTitle = 57617; // "Neue CAN-Device-Nummer"
inline constexpr unsigned CanSearch = 57618; // "Suchen"
inline constexpr unsigned CanCancelSearch = 57619; // "Suche Abbrechen"
inline constexpr unsigned CanNumberOnlyInParameterMode = 57620;
inline constexpr unsigned CanNumberChanged = 57628; // "Das Ändern der CAN Geräte Nummer war erfolgreich"
inline constexpr unsigned CanNumberChangeFailed = 57629; // "... hat fehlgeschlagen"
inline constexpr unsigned CanNumberWaitsForSave = 59080; // the number is in the edit session only
// Writing a parameter.
inline constexpr unsigned TransferNotGranted = 57633;
// The offline parameter files.
inline constexpr unsigned OfflineFileMissing = 57632;
inline constexpr unsigned OfflineNotCompatible = 57637;
inline constexpr unsigned OfflineOverwriteSystem = 57638;
inline constexpr unsigned OfflineOverwriteActive = 57639;
inline constexpr unsigned OfflineNoSupportedVersion = 57659;
inline constexpr unsigned OfflineNeedsNewerProgram = 57660;
inline constexpr unsigned OfflineNewerThanDevice = 57661;
inline constexpr unsigned OfflineOlderThanDevice = 57662;
inline constexpr unsigned OfflineReadFailed = 57668;
inline constexpr unsigned OfflineWriteFailed = 57669;
inline constexpr unsigned OfflineChooseSets = 57671;
inline constexpr unsigned OfflineDamagedFile = 58860;
inline constexpr unsigned OfflineNotWritten = 58861;
inline constexpr unsigned OfflineFolderMissing = 65300; // "Der Ordner %s ist nicht vorhanden ..."
// The LED routing.
inline constexpr unsigned LedLabel = 20162; // "LED %d"
inline constexpr unsigned Quit = 57631; // "Quit"
// The protection trees.
inline constexpr unsigned FirstInternalProtectionLabel = 57695; // "I >"; one label per location
inline constexpr unsigned ProtectionTrip = 57733; // "Schutzausl."
inline constexpr unsigned TempSupervision = 57740; // "Temp supervision"
// The signal relay settings.
inline constexpr unsigned RelaySettingsLabel = 57655; // "K %d"
// The LED routing window.
inline constexpr unsigned LedFunctionSlot = 20161; // "Funktion %d"
inline constexpr unsigned ChooseLed = 58823; // "LED wählen"
inline constexpr unsigned StepLedFunction = 58824; // "Funktion weiterschalten"
// The protection tree windows.
inline constexpr unsigned ProtectionStage = 57741; // "Stufe"
// The connect table's own check.
inline constexpr unsigned ConnectTableError = 65000;      // "Fehler in der Verbindungstabelle: %s, Position %d"
inline constexpr unsigned SystemConnectTable = 65001;     // "Systemparametertabelle"
inline constexpr unsigned ProtectionConnectTable = 65002; // "Schutzparametertabelle"
inline constexpr unsigned ConnectTableCaption = 65003;    // "Verbindungstabelle"
} // namespace plugin_ids::text
