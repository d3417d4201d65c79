#pragma once
// The numbers of the plug-in's dialogs: their template ids and the keys under which the
// resizable ones keep their window position. They extend the namespace of
// plugin/core/plugin_ids.h, so every number of the plug-in reads plugin_ids::...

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
inline constexpr unsigned StateDialogClose = 20210;   // "Schließen"
inline constexpr unsigned PasswordGroup = 20180;      // "Passwort"
inline constexpr unsigned ActiveSetGroup = 20181;     // "Aktiver Parametersatz"
inline constexpr unsigned ModeGroup = 20182;          // "Modus"
inline constexpr unsigned InputGroup = 20054;         // "DIxx"
inline constexpr unsigned InputActive = 20183;        // "DI aktiv"
inline constexpr unsigned InputInactive = 20184;      // "DI inaktiv"
inline constexpr unsigned MeasuringLocation = 57730;  // "Messort"
inline constexpr unsigned TripLocation = 57731;       // "Auslöseort"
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
inline constexpr unsigned InputCaption = 20060;      // "DI %d"
inline constexpr unsigned AckInactive = 20061;       // "inaktiv"
inline constexpr unsigned AckActive = 20062;         // "aktiv"
inline constexpr unsigned DebounceGroup = 20063;     // "Entprellzeit (ms)"
inline constexpr unsigned HoldTimeGroup = 20064;     // "Mindesthaltezeit"
inline constexpr unsigned UsageGroup = 20065;        // "Benutzung"
inline constexpr unsigned RoutingGroup = 20066;      // "Rangierung"
inline constexpr unsigned RelayRoutingCaption = 20074; // "Relais Rangierung"
inline constexpr unsigned CannotReadName = 20077;    // "Kann Name nicht lesen"
inline constexpr unsigned OutputChoice = 20160;      // "Ausgang"
inline constexpr unsigned PreselectionGroup = 20219; // "Vorwahl"
inline constexpr unsigned NotAssignedChoice = 20220; // "nicht belegt"
inline constexpr unsigned AcknowledgeGroup = 20226;  // "Quittierung"
inline constexpr unsigned FunctionColumn = 20055;    // "Funktionsbelegung"
inline constexpr unsigned InputRoutingCaption = 57609; // "Digitale Eingänge Rangierung"
inline constexpr unsigned InputFunctionChoice = 57653; // "Eingangsfunktion"
inline constexpr unsigned MessageChoice = 57654;     // "Meldung"
inline constexpr unsigned KeepWithinRange = 20147;   // "Bitte halten sie den Wertebereich ein!"
inline constexpr unsigned NotANumber = 58302;        // "Bitte geben Sie eine Zahl ein."
// Written by us, in the block 58800..58819.
inline constexpr unsigned WholeNumberRange = 58800;  // "Bitte geben Sie eine ganze Zahl zwischen %d und %d ein."
inline constexpr unsigned FunctionList = 58801;      // "Funktionen" (the routing dialogs' list)
inline constexpr unsigned OrderTabs = 58802;         // "Sortierung" (their tabs)
inline constexpr unsigned SlotList = 58803;          // "Zuordnungen" (the relay editor's slot list)
} // namespace plugin_ids::text
