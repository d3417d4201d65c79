#pragma once
// The settings keys of the plug-in's views: each view keeps its list's column widths and its
// frame's size under its own subkey of the plug-in's preferences ("...\KUV1_T\<KEY>"). One
// constant per view class; a view without a key keeps no settings. The list view of a
// parameter group has no constant: its key is that of the group it shows.

#include <string>
#include <string_view>

namespace view_key {
inline constexpr std::string_view none{};                                         // c_view_akt_mess, c_view_stat_mess, c_view_para_tree
inline constexpr std::string_view service = "SERVICE";                           // c_view_service
inline constexpr std::string_view para = "PARA_STEUER";                          // c_view_para
inline constexpr std::string_view dig_io = "DIG_IO";                             // c_view_dig_io
inline constexpr std::string_view p_dig_io = "P_DIG_IO";                         // c_view_p_dig_io
inline constexpr std::string_view p_dig_io_tree = "PARA_P_DIG_IO_TREE";          // c_view_p_dig_io_tree
inline constexpr std::string_view relais = "RELAIS";                             // c_view_relais
inline constexpr std::string_view logik = "LOGIK";                               // c_view_logik
inline constexpr std::string_view relais_rangierung = "RELAIS_RANGIERUNG";       // c_view_relais_rangierung
inline constexpr std::string_view logik_rangierung = "LOGIK_RANGIERUNG";         // c_view_logik_rangierung
inline constexpr std::string_view para_relais_tree = "PARA_RELAIS_TREE";         // c_view_para_relais_tree
inline constexpr std::string_view para_ledrang = "PARA_LED_RANG";                // c_view_para_ledrang
inline constexpr std::string_view para_ledrang_tree = "PARA_LED_RANG_TREE";      // c_view_para_ledrang_tree
inline constexpr std::string_view para_logik_tree = "PARA_LOGIK_TREE";           // c_view_para_logik_tree
inline constexpr std::string_view para_interne_tree = "PARA_INTERNESCHUTZ_TREE"; // c_view_para_interneSchutz_tree
inline constexpr std::string_view para_externe_tree = "PARA_EXTERNE_TREE";       // c_view_para_externeSchutz_tree
inline constexpr std::string_view eventrec = "EVENTREC";                         // c_view_eventrec
inline constexpr std::string_view faultrec = "FAULTREC";                         // c_view_faultrec
inline constexpr std::string_view faultrec_data = "FAULTREC_DATA";               // c_view_stoerfall_data
} // namespace view_key

/// The registry path of a view's settings: the plug-in's preferences key, a backslash and
/// key; empty for a view without a key.
std::string view_settings_key(std::string_view key);
