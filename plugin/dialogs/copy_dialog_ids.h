#pragma once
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
