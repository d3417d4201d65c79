#pragma once
// The string ids of the device library's own texts (data/language/Pentrix_KUV2_F5.tsv). The
// library shows them inside its own resource scope, so an id may mean something else in the
// editor's table (62547 is a message there and an identifier here).

namespace devicelib::ids {

inline constexpr unsigned row_info = 62452;           // info text of a row's parent item
inline constexpr unsigned power_output_first = 62536; // + code: "None" .. "OL3/OL4"
inline constexpr unsigned identifier_first = 62546;   // "unknown", "Q0" .. "Q81" (18 texts)
inline constexpr unsigned identifier_unknown = 62546;
inline constexpr unsigned number_invalid_msg = 62567;
inline constexpr unsigned number_and_identifier_invalid_msg = 62568;
inline constexpr unsigned identifier_invalid_msg = 62569;
inline constexpr unsigned sheet_caption = 62595;
inline constexpr unsigned already_in_use_msg = 62601;
inline constexpr unsigned configurations_caption = 63008;
inline constexpr unsigned designation_first = 63009; // .. 63027
inline constexpr unsigned tripable_msg = 63028;

// Texts the dialogs show without a number of their own.
inline constexpr unsigned no_label = 63100; // "No."
inline constexpr unsigned column_name = 63101;
inline constexpr unsigned column_config_status = 63102;
inline constexpr unsigned column_ilock_status = 63103;
inline constexpr unsigned not_finished = 63104;
inline constexpr unsigned finished = 63105;
inline constexpr unsigned no_interlocking = 63106; // "----"
inline constexpr unsigned button_interlockings = 63107;
inline constexpr unsigned button_save = 63108;
inline constexpr unsigned button_configuration = 63109;
inline constexpr unsigned status_title = 63110;
inline constexpr unsigned number_not_valid = 63111;
inline constexpr unsigned type_first = 63112;         // W, S, T, L, E in choice order
inline constexpr unsigned movable_yes = 63117;
inline constexpr unsigned movable_no = 63118;
inline constexpr unsigned controllable_yes = 63119;
inline constexpr unsigned controllable_no = 63120;
inline constexpr unsigned yes = 63121;
inline constexpr unsigned no = 63122;
inline constexpr unsigned property_label_first = 63123; // the seven labels in order
inline constexpr unsigned property_info_first = 63130;  // the seven info texts in order
inline constexpr unsigned read_only_interlocking = 63137;
inline constexpr unsigned config_page_title = 63138;
inline constexpr unsigned status_list_name = 63139;
inline constexpr unsigned property_tree_name = 63140;
inline constexpr unsigned picture_name = 63143;
inline constexpr unsigned sheet_pages_name = 63144;
inline constexpr unsigned ok = 63145;
inline constexpr unsigned cancel = 63146;

} // namespace devicelib::ids
