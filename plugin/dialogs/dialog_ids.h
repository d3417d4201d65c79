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

// Template ids of the value dialogs that are plain modal dialogs, off the resizable base.
namespace dialog {
inline constexpr int RelaisZuordnung = 663;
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

} // namespace plugin_ids
