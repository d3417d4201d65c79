#pragma once
// The numbers of the plug-in's dialogs: their template ids, the keys under which the
// resizable ones keep their window position, and the texts only dialogs show. They extend
// the namespace of plugin/core/plugin_ids.h (which holds every text the core or the views
// show as well), so every number of the plug-in reads plugin_ids::... and has one name.

#include "plugin/core/plugin_ids.h"

#include <string_view>

namespace plugin_ids {

namespace text {
inline constexpr unsigned SizeGrip = 64300; // "Fenstergröße ändern": the corner that sizes a dialog
} // namespace text

// Template ids of the dialogs on the resizable base.
namespace dialog {
inline constexpr int ValueRange = 651;
inline constexpr int SpinValue = 668;
inline constexpr int RadioTwo = 671;
inline constexpr int RadioThree = 674;
inline constexpr int LedAllocation = 838;
inline constexpr int RelayRouting = 893;
inline constexpr int DigitalInputRouting = 915;
inline constexpr int LogicInputs = 924;
inline constexpr int LogicFunctionEdit = 930;
inline constexpr int LogicFunctionView = 931;
inline constexpr int LedFunction = 959;
} // namespace dialog

// Template ids of the plain modal dialogs, off the resizable base.
namespace dialog {
inline constexpr int ParamMode = 650;
inline constexpr int Restart = 653;
inline constexpr int RelaisZuordnung = 663;
inline constexpr int SwitchableSets = 682;
inline constexpr int SetSwitchWait = 779;
inline constexpr int Winding = 978;
inline constexpr int WindingTank = 987;
inline constexpr int WindingBoth = 988;
inline constexpr int Select3 = 990;
inline constexpr int Select2 = 991;
} // namespace dialog

struct dialog_position_key {
  int dialog_id;
  std::string_view key;
};

// The dialogs that keep their window position, each under its own key. The others open at
// their template position.
inline constexpr dialog_position_key dialog_position_keys[] = {
    {dialog::DigitalInputRouting, "KUV1_F5_DLG_DIG_RANGIERUNG"},
    {dialog::LedAllocation, "KUV1_F5_DLG_LED_Alloc"},
    {dialog::LedFunction, "KUV1_F5_DLG_LED_Funktion"},
    {dialog::LogicInputs, "KUV1_F5_DLG_Logik_Eingabe"},
    {dialog::LogicFunctionEdit, "KUV1_F5_DLG_Logik_Funktion_Eingabe_edit2"},
    {dialog::LogicFunctionView, "KUV1_F5_DLG_Logik_Funktion_Eingabe_view"},
    {dialog::RelayRouting, "KUV1_F5_DLG_RELAIS_RANGIERUNG"},
};

/// The key under which the dialog with dialog_id keeps its position; empty when it keeps none.
constexpr std::string_view dialog_position_key_of(int dialog_id) {
  for (const dialog_position_key& entry : dialog_position_keys)
    if (entry.dialog_id == dialog_id)
      return entry.key;
  return {};
}

// The device state and winding dialogs.
namespace text {
inline constexpr unsigned ParameterSet1 = 20108;      // "Parametersatz 1", then sets 2 to 4
inline constexpr unsigned PasswordGroup = 20180;      // "Passwort"
inline constexpr unsigned ActiveSetGroup = 20181;     // "Aktiver Parametersatz"
inline constexpr unsigned InputActive = 20183;        // "DI aktiv"
inline constexpr unsigned InputInactive = 20184;      // "DI inaktiv"
// Written by us, in the block 58340..58359 (58340 in plugin_ids.h).
inline constexpr unsigned WindingW1 = 58343;          // "W1"
inline constexpr unsigned WindingW2 = 58344;          // "W2"
inline constexpr unsigned BothWindings = 58345;       // "W1 und W2"
inline constexpr unsigned Tank = 58346;               // "Kessel"
} // namespace text

} // namespace plugin_ids

// The device clock dialog and the service, test and reset dialogs (plain modal dialogs).
namespace plugin_ids::dialog {
inline constexpr int DateTime = 676;
inline constexpr int ServiceTest = 768;
inline constexpr int ResetFunctions = 909;
inline constexpr int ParamTest = 967;
} // namespace plugin_ids::dialog

// The disturbance recorder dialog.
namespace plugin_ids::dialog {
inline constexpr int DistRecorder = 869;
} // namespace plugin_ids::dialog

// The logic's on/off dialog (a plain modal dialog).
namespace plugin_ids::dialog {
inline constexpr int LogicOnOff = 944;
} // namespace plugin_ids::dialog
// The digital input and signal relay dialogs (plain modal dialogs; the two routing dialogs are
// on the resizable base above), and their texts.
namespace plugin_ids::dialog {
inline constexpr int DigitalInput = 657;
inline constexpr int DigitalInputDebounce = 919;
inline constexpr int RelaySettings = 892;
inline constexpr int RelayList = 860;
} // namespace plugin_ids::dialog

namespace plugin_ids::text {
inline constexpr unsigned UsageInactive = 20149;     // "inaktiv"
inline constexpr unsigned UsageActive1 = 20150;      // "aktiv 1"
inline constexpr unsigned UsageActive0 = 20151;      // "aktiv 0"
inline constexpr unsigned UsageNotUsed = 20152;      // "nicht belegt"
inline constexpr unsigned NormallyOpen = 20153;      // "Arbeitsstrom"
inline constexpr unsigned NormallyClosed = 20154;    // "Ruhestrom"
inline constexpr unsigned WrongValue = 20155;        // "Falscher Wert eingegeben!"
inline constexpr unsigned RoutingGroup = 20066;      // "Rangierung"
inline constexpr unsigned PreselectionGroup = 20219; // "Vorwahl"
inline constexpr unsigned NotAssignedChoice = 20220; // "nicht belegt"
inline constexpr unsigned InputRoutingCaption = 57609; // "Digitale Eingänge Rangierung"
inline constexpr unsigned KeepWithinRange = 20147;   // "Bitte halten sie den Wertebereich ein!"
inline constexpr unsigned NotANumber = 58302;        // "Bitte geben Sie eine Zahl ein."
// Written by us, in the block 58800..58819.
inline constexpr unsigned WholeNumberRange = 58800;  // "Bitte geben Sie eine ganze Zahl zwischen %d und %d ein."
inline constexpr unsigned FunctionList = 58801;      // "Funktionen" (the routing dialogs' list)
inline constexpr unsigned OrderTabs = 58802;         // "Sortierung" (their tabs)
inline constexpr unsigned SlotList = 58803;          // "Zuordnungen" (the relay editor's slot list)
} // namespace plugin_ids::text

// The template ids of the copy dialogs and of the panel picture dialog (they extend the
// namespace of plugin/core/plugin_ids.h).

namespace plugin_ids::dialog {
inline constexpr int CopyParameter = 783;        // the flash-file road and the PC copies
inline constexpr int CopyParameterCommand = 975; // the command road
inline constexpr int CopyWarning = 977;
inline constexpr int DeviceReset = 803;
inline constexpr int PanelPicture = 785;
inline constexpr int CopyAnimation = 762;
} // namespace plugin_ids::dialog

// The numbers of the plug-in's printouts and list output: the string ids of their texts
// (data/language/Halvane_DLL.tsv) and the templates and controls of their two dialogs.

namespace plugin_ids {

// Strings of the plug-in's string table.
namespace text {
inline constexpr unsigned Print = 20172;             // "Drucken"
inline constexpr unsigned Page = 57611;              // "Seite"
inline constexpr unsigned Of = 57612;                // "von"
inline constexpr unsigned RedirectToFile = 57615;    // "In Datei umleiten"
inline constexpr unsigned PrintFileExtension = 61509; // the print-to-file choice: default extension
inline constexpr unsigned PrintFileName = 61510;      // default file name
inline constexpr unsigned PrintFileFilter = 61511;    // filter
inline constexpr unsigned PrintFileTitle = 61512;     // title
inline constexpr unsigned PrintStartFailed = 61702;   // the print job cannot start
// Written by us, in the block 58240..58259.
inline constexpr unsigned ProgressCaption = 58240;   // "Printing"
inline constexpr unsigned ProgressCancel = 58241;    // "Cancel"
inline constexpr unsigned ProgressPage = 58242;      // "Printing page %d of %d"
inline constexpr unsigned ProgressName = 58243;      // accessible name of the progress bar
inline constexpr unsigned PageTooSmall = 58244;      // no row fits on the page
inline constexpr unsigned ColumnsWithoutWidth = 58245; // every column has width 0
inline constexpr unsigned ExportFailed = 58246;      // "... %s ..." the export file cannot be written
inline constexpr unsigned HeadingName = 58247;       // accessible name of the heading field
inline constexpr unsigned TableName = 58248;         // accessible name of the table
} // namespace text

} // namespace plugin_ids

// The value dialogs.
namespace plugin_ids::text {
inline constexpr unsigned IncreaseValue = 58303;     // "Wert erhöhen" (up arrow)
inline constexpr unsigned DecreaseValue = 58304;     // "Wert verringern" (down arrow)
inline constexpr unsigned Unit = 58305;              // "Einheit"
inline constexpr unsigned RoutingSlotGroup = 20080;  // "Zuordnung %d"
} // namespace plugin_ids::text

namespace plugin_ids::text {
// The LED function dialog.
inline constexpr unsigned LedFunctionCaption = 20218; // "LED Funktion Auswahl"
inline constexpr unsigned LedSelection = 20221; // "Auswahl"
inline constexpr unsigned AllLeds = 58826; // "Alle LEDs", the caption of the acknowledgement dialog
inline constexpr unsigned AcknowledgementOfAllLeds = 58827; // "Das Gerät hat eine Quittierung für alle LEDs: ..."
// The logic function dialogs.
inline constexpr unsigned LogicInputs = 35028; // "Logikeingänge"
inline constexpr unsigned LinkAnd = 58820; // "UND"
inline constexpr unsigned LinkOr = 58821; // "ODER"
inline constexpr unsigned LinkNegated = 58822; // "negiert"
inline constexpr unsigned TimeStageRange = 58825; // "[0 -- 500] s", the time stages' unit and range
// The offline parameter-file dialogs.
inline constexpr unsigned OfflineFileNameButton = 20241;
inline constexpr unsigned OfflineToPcCaption = 57641;
inline constexpr unsigned OfflineAllSets = 57642;
inline constexpr unsigned OfflineToDeviceCaption = 57644;
inline constexpr unsigned OfflinePicturePc = 58862;
inline constexpr unsigned OfflineArrow = 58864;
inline constexpr unsigned OfflineAllButton = 58865;
inline constexpr unsigned OfflineChooseAll = 58866;
} // namespace plugin_ids::text
