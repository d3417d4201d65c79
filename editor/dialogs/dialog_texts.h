#pragma once
// The numbers of the editor dialogs' texts in data/language/Pentrix.tsv. The program puts its
// table into the resource chain; the dialogs ask zov::gui::text for them.

namespace pentrix {
namespace texts {

// The system's numbered strings.
inline constexpr unsigned custom = 28087;
inline constexpr unsigned saved_by = 62537;
inline constexpr unsigned date_and_time = 62538;
inline constexpr unsigned file_format = 62540;
inline constexpr unsigned format_for_device = 62541;
inline constexpr unsigned device_kuv2_f3 = 62542; // 62542 .. 62545: device types 1 .. 4
inline constexpr unsigned device_invalid = 62546;
inline constexpr unsigned for_version = 62548;
inline constexpr unsigned comments_category = 62560;
inline constexpr unsigned comments_placeholder = 62561;

// The dialogs' own texts (their templates' captions, labels and buttons).
inline constexpr unsigned fill_caption = 63400;
inline constexpr unsigned line_width_caption = 63401;
inline constexpr unsigned line_group = 63402;
inline constexpr unsigned line_width_label = 63403;
inline constexpr unsigned port_caption = 63404;
inline constexpr unsigned port_type_group = 63405;
inline constexpr unsigned port_rectangle = 63406;
inline constexpr unsigned port_ellipse = 63407;
inline constexpr unsigned port_diamond = 63408;
inline constexpr unsigned size_group = 63409;
inline constexpr unsigned width_label = 63410;
inline constexpr unsigned height_label = 63411;
inline constexpr unsigned default_for_new = 63412;
inline constexpr unsigned ok = 63413;
inline constexpr unsigned cancel = 63414;
inline constexpr unsigned enter_integer = 63415;
inline constexpr unsigned version_caption = 63416;
inline constexpr unsigned comment_label = 63417;
inline constexpr unsigned version_banner = 63418;
inline constexpr unsigned about_caption = 63419;
inline constexpr unsigned about_version = 63420;
inline constexpr unsigned fill_sample = 63423;
inline constexpr unsigned brush_no_fill = 63424;
inline constexpr unsigned brush_filled = 63425;
inline constexpr unsigned brush_types = 63426;
inline constexpr unsigned version_picture = 63427;
inline constexpr unsigned about_picture = 63428;
inline constexpr unsigned program_icon = 63429;
// 63421, 63422, 63430 and 63431: the property tree control's (common/controls).
// Page Setting and Grid Properties.
inline constexpr unsigned page_setting_caption = 63490;
inline constexpr unsigned page_caption_label = 63491;
inline constexpr unsigned margins_group = 63492;
inline constexpr unsigned margin_left = 63493;
inline constexpr unsigned margin_top = 63494;
inline constexpr unsigned margin_right = 63495;
inline constexpr unsigned margin_bottom = 63496;
inline constexpr unsigned grid_caption = 63497;
inline constexpr unsigned grid_spacing_group = 63498;
inline constexpr unsigned grid_horizontal = 63499;
inline constexpr unsigned grid_vertical = 63500;
inline constexpr unsigned snap_to_grid = 63501;

// The master mode's dialogs: Custom Properties and Shapes.
inline constexpr unsigned custom_caption = 63460;
inline constexpr unsigned custom_name = 63461;
inline constexpr unsigned custom_kind = 63462;
inline constexpr unsigned custom_caption_label = 63463;
inline constexpr unsigned custom_line_width = 63464;
inline constexpr unsigned custom_font_size = 63465;
inline constexpr unsigned custom_locked = 63466;
inline constexpr unsigned kind_base = 63470; // 63470 .. 63476: the kinds of shapes in draw::ShapeKind's order
inline constexpr unsigned shapes_caption = 63480;
inline constexpr unsigned shapes_page = 63481;
inline constexpr unsigned shapes_list = 63482;
inline constexpr unsigned shapes_insert = 63483;

} // namespace texts

} // namespace pentrix
