#pragma once
// The names of the shared preferences: values of the Prefs key under HKEY_LOCAL_MACHINE,
// used by the main program, the device plug-in, the bus scan library and the set-up tool.

namespace prefs {

// The Prefs key and the other keys of the suite.
inline constexpr char key_path[] = "Software\\ZOV\\Halvane\\Prefs";
inline constexpr char plugin_key_path[] = "Software\\ZOV\\Halvane\\Prefs\\KUV1_T";
inline constexpr char password_key_path[] = "Software\\ZOV\\Halvane\\PWD";
inline constexpr char password[] = "PWD";
inline constexpr char settings_key_path[] = "Software\\ZOV\\Halvane\\Settings"; // under HKEY_CURRENT_USER

// The main program's own profile under HKEY_CURRENT_USER, as its framework keeps it:
// "Software\<profile_key>\<application_name>\<section>".
inline constexpr char profile_key[] = "ZOV Halvane";
inline constexpr char application_name[] = "Halvane Soft";

// Language of the device texts (REG_SZ) and its two values. Under settings_key_path the same
// name holds the language the user chose for the program: the tag of its language library.
inline constexpr char language[] = "Language";
inline constexpr char language_english[] = "ENG";
inline constexpr char language_german[] = "DEUTSCH";

// Folder of the user's data files (REG_SZ) and its default.
inline constexpr char predefined_dir[] = "Vordefinierte_Dir";
inline constexpr char predefined_dir_default[] = "C:\\Data_Halvane";

// Toolbar with the record-viewer and diagram-editor buttons (REG_DWORD, non-zero: on).
inline constexpr char kelvara[] = "Kelvara";

// Developer views: on when the REG_SZ of this name holds exactly this text.
inline constexpr char developer[] = "xaj";
inline constexpr char developer_on[] = "xaj";

// Remembered dialog choices (REG_DWORD).
inline constexpr char para_typ_auswahl[] = "PARA_TYP_AUSWAHL";
inline constexpr char offline_datei_typ_auswahl[] = "OFFLINE_DATAI_TYP_AUSWAHL";
inline constexpr int para_typ_auswahl_default = 0;         // system parameters
inline constexpr int offline_datei_typ_auswahl_default = 1; // F5

// CAN identifiers of the relay's service and file channels (REG_DWORD).
inline constexpr char kuv_transmit[] = "KUV_Transmit";
inline constexpr char kuv_receive[] = "KUV_Receive";
inline constexpr char ffs_transmit[] = "FFS_Transmit";
inline constexpr char ffs_receive[] = "FFS_Receive";
inline constexpr int kuv_transmit_default = 606;
inline constexpr int kuv_receive_default = 607;
inline constexpr int ffs_transmit_default = 602;
inline constexpr int ffs_receive_default = 603;

// Newest supported device software version per model (REG_DWORD): the model's prefix
// ("F1", "F3", "F5", "DL", "T") followed by one of these.
inline constexpr char sw_version_ss[] = "_DXN-KUV_ss";
inline constexpr char sw_version_major[] = "_DXN-KUV_major";
inline constexpr char sw_version_minor[] = "_DXN-KUV_minor";
inline constexpr char sw_version_bugfix[] = "_DXN-KUV_bugfix";

// Print header text and fonts (REG_SZ; sizes REG_DWORD).
inline constexpr char printer_header_text[] = "Printer_Header_Text";
inline constexpr char printer_header_font[] = "Printer_Header_Font";
inline constexpr char printer_header_font_size[] = "Printer_Header_Font_Size";
inline constexpr char printer_text_font[] = "Printer_Text_Font";
inline constexpr char printer_text_font_size[] = "Printer_Text_Font_Size";
inline constexpr char printer_footer_font[] = "Printer_Footer_Font";
inline constexpr char printer_footer_font_size[] = "Printer_Footer_Font_Size";
inline constexpr char printer_header_text_default[] = "ZOV Halvane Software";
inline constexpr char printer_header_font_default[] = "Arial";
inline constexpr int printer_header_font_size_default = 12;
inline constexpr char printer_text_font_default[] = "Times New Roman";
inline constexpr int printer_text_font_size_default = 8;
inline constexpr char printer_footer_font_default[] = "Arial";
inline constexpr int printer_footer_font_size_default = 6;

// Connection state (REG_SZ) and its two values.
inline constexpr char dx_verbindung[] = "DX_Verbindung";
inline constexpr char dx_verbindung_off[] = "AUS";
inline constexpr char dx_verbindung_on[] = "AN";

// Bus scan dialog: chosen slot (REG_DWORD), slot states and slot texts (REG_SZ).
inline constexpr char kuv_buttons_nr[] = "KUVButtons_nr";
inline constexpr char kuv_buttons[] = "KUVButtons";
inline constexpr char geraet_format[] = "Geraet %d";
inline constexpr char ver_geraet_format[] = "VerGeraet %d";

// Installation folder followed by a backslash (REG_SZ), written by the set-up tool.
inline constexpr char current_path[] = "CurrentPath";

} // namespace prefs
