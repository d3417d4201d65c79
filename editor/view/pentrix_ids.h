#pragma once
// Command and text numbers of the editor's windows. A command's text in
// data/language/Pentrix.tsv has the command's number ("prompt\ntool tip"); its menu text has
// the number the menu tables of the frame name.

namespace pentrix::cmd {

// Document and framework.
inline constexpr unsigned file_new = 57600;
inline constexpr unsigned file_open = 57601;
inline constexpr unsigned file_save = 57603;
inline constexpr unsigned file_save_as = 57604;
inline constexpr unsigned file_print_setup = 57606;
inline constexpr unsigned file_print = 57607;
inline constexpr unsigned file_print_preview = 57609;
inline constexpr unsigned file_mru = 57616;
inline constexpr unsigned app_exit = 57665;
inline constexpr unsigned app_about = 57664;
inline constexpr unsigned protected_save = 32807;
inline constexpr unsigned export_device = 32860;
inline constexpr unsigned open_append = 41154;
inline constexpr unsigned save_selected = 41152;
inline constexpr unsigned export_bitmap = 41059;
inline constexpr unsigned next_pane = 57680;
inline constexpr unsigned prev_pane = 57681;

// Edit.
inline constexpr unsigned edit_clear = 57632;
inline constexpr unsigned edit_clear_all = 57633;
inline constexpr unsigned edit_copy = 57634;
inline constexpr unsigned edit_cut = 57635;
inline constexpr unsigned edit_paste = 57637;
inline constexpr unsigned edit_select_all = 57642;
inline constexpr unsigned edit_undo = 57643;
inline constexpr unsigned edit_redo = 57644;

// Drawing tools.
inline constexpr unsigned tool_select = 41057;
inline constexpr unsigned tool_line = 32804;
inline constexpr unsigned tool_circle = 32800;
inline constexpr unsigned tool_semicircle = 32819;
inline constexpr unsigned tool_rectangle = 32803;
inline constexpr unsigned tool_text = 32833;

// View.
inline constexpr unsigned view_grid = 41011;
inline constexpr unsigned view_snap = 41141;
inline constexpr unsigned view_margin = 41096;
inline constexpr unsigned view_port = 41151;
inline constexpr unsigned view_auto_pan = 41094;
inline constexpr unsigned zoom_in = 32850;
inline constexpr unsigned zoom_out = 32853;
inline constexpr unsigned zoom_100 = 41129;
inline constexpr unsigned zoom_rect = 41148;
inline constexpr unsigned zoom_fit_page = 41144;
inline constexpr unsigned zoom_fit_width = 41145;
inline constexpr unsigned zoom_fit_selection = 41147;
inline constexpr unsigned panel_view = 32835;
inline constexpr unsigned design_mode = 41122;
inline constexpr unsigned custom_properties = 41031;
inline constexpr unsigned shapes_dialog = 41030;
inline constexpr unsigned dimension_line = 41173;
inline constexpr unsigned page_setting = 41032;
inline constexpr unsigned grid_properties = 41058;

// Arrange.
inline constexpr unsigned nudge_left = 41089;
inline constexpr unsigned nudge_right = 41090;
inline constexpr unsigned nudge_top = 41091;
inline constexpr unsigned nudge_bottom = 41092;
inline constexpr unsigned group = 41028;
inline constexpr unsigned ungroup = 41029;
inline constexpr unsigned rotate_left = 41118;
inline constexpr unsigned rotate_right = 41119;
inline constexpr unsigned lock = 41123;
inline constexpr unsigned unlock = 41124;

// Configurations and the device library.
inline constexpr unsigned port_properties = 32772;
inline constexpr unsigned write_protect_options = 32829;
inline constexpr unsigned view_interlocking = 32830;
inline constexpr unsigned view_file_info = 32832;
inline constexpr unsigned switchgear_status = 32848;
inline constexpr unsigned export_device_view = 32862;

// Bars of the frame.
inline constexpr unsigned bar_standard = 59392;
inline constexpr unsigned bar_status = 59393;
inline constexpr unsigned bar_draw = 32776;
inline constexpr unsigned bar_view = 32777;
inline constexpr unsigned bar_align = 32783;
inline constexpr unsigned bar_configurations = 32831;
inline constexpr unsigned ruler = 32771;
inline constexpr unsigned toolbox = 32791;

} // namespace pentrix::cmd

namespace pentrix::text {

// Device names: the name of device type t is device_name_base + t.
inline constexpr unsigned device_name_base = 62541;
inline constexpr unsigned unidentified = 62559;
// "%s - ZOV PENTRIX - <%s>"
inline constexpr unsigned window_title = 64000;
inline constexpr unsigned untitled = 64001;
// Status pane 3 when the pointer is over no symbol.
inline constexpr unsigned swg_info = 64002;
inline constexpr unsigned drawing_name = 64003;
inline constexpr unsigned ruler_horizontal = 64004;
inline constexpr unsigned ruler_vertical = 64005;
inline constexpr unsigned text_editor = 64006;
// New-drawing dialog.
inline constexpr unsigned new_caption = 64010;
inline constexpr unsigned new_version_label = 64011;
inline constexpr unsigned new_page = 64012;
inline constexpr unsigned button_ok = 64013;
inline constexpr unsigned button_cancel = 64014;
inline constexpr unsigned new_models = 64015;
inline constexpr unsigned new_banner = 64016;
// Frame.
inline constexpr unsigned toolbox_caption = 64020;
inline constexpr unsigned bar_standard = 64021;
inline constexpr unsigned bar_draw = 64022;
inline constexpr unsigned bar_view = 64023;
inline constexpr unsigned bar_align = 64024;
inline constexpr unsigned bar_configurations = 64025;
inline constexpr unsigned status_bar = 64026;
// The status bar's panes: the texts that set their widths, and the lock key indicators.
inline constexpr unsigned pane_wide = 41000;
inline constexpr unsigned pane_narrow = 41001;
inline constexpr unsigned pane_info = 102;
inline constexpr unsigned indicator_caps = 59137;
inline constexpr unsigned indicator_num = 59138;
inline constexpr unsigned indicator_scroll = 59139;
inline constexpr unsigned save_changes = 64030;
inline constexpr unsigned file_filter = 62500;
inline constexpr unsigned protection_dropped = 64034;
inline constexpr unsigned menu_bar = 64035;
inline constexpr unsigned more_buttons = 64036;
// The drawing's context menu (its accessible name).
inline constexpr unsigned context_menu = 64300;
inline constexpr unsigned status_ready = 64032;
inline constexpr unsigned toolbox_symbols = 64033;
// Export to Bitmap's file types, and a recent file's menu item ("&%s %s": number, path).
inline constexpr unsigned bitmap_filter = 64070;
inline constexpr unsigned recent_file_item = 64071;
// Menus: 64100 on (see the frame's menu table).
inline constexpr unsigned menu_base = 64100;

} // namespace pentrix::text
