/*
 * Holds the frame's bars, menus, shortcuts, status panes and button artwork as constant arrays and
 * hands them out as spans. Commands and texts stand in them as plain numbers, and the command
 * number is what joins a button, a menu item, a key and an icon. The arrays are compile-time
 * constants with static storage, so the spans stay valid for the whole run and need no set-up.
 * command_icon is the one lookup: it searches the icon rows and builds a resource path.
 */
#include "editor/app/frame_tables.h"

#include "editor/view/pentrix_ids.h"

namespace pentrix {
namespace {

using namespace cmd;

constexpr unsigned standard_buttons[] = {file_new, file_open, file_save, 0, export_device_view, 0, edit_undo, edit_redo, 0,
                                         edit_cut, edit_copy, edit_paste, 0, toolbox, ruler, 0, file_print, 0, app_about};
constexpr unsigned draw_buttons[] = {tool_select, 0, tool_line, 0, tool_circle, 0, tool_semicircle, 0, tool_rectangle, 0, tool_text};
constexpr unsigned view_normal[] = {view_grid, view_snap, view_margin, 0, view_auto_pan, 0, zoom_in, zoom_out, zoom_100,
                                    zoom_rect, 0, zoom_fit_page, 0, panel_view};
// Not the normal list with a tail added: design_mode leads, and panel_view comes before
// zoom_fit_page here but after it in view_normal. A button meant for both modes has to be entered
// in both lists.
constexpr unsigned view_master[] = {design_mode, 0, view_grid, view_snap, view_margin, view_port, 0, view_auto_pan, 0,
                                    custom_properties, shapes_dialog, 0, zoom_in, zoom_out, zoom_100, zoom_rect, 0,
                                    panel_view, 0, zoom_fit_page, zoom_fit_width, zoom_fit_selection, dimension_line};
constexpr unsigned align_normal[] = {nudge_left, nudge_right, nudge_top, nudge_bottom, 0, group, ungroup, 0, rotate_left, rotate_right};
// Puts lock and unlock in front of the normal list and parts group from ungroup with a separator.
constexpr unsigned align_master[] = {lock, unlock, 0, nudge_left, nudge_right, nudge_top, nudge_bottom, 0, group, 0, ungroup, 0,
                                     rotate_left, rotate_right};
constexpr unsigned configuration_buttons[] = {write_protect_options, 0, view_file_info, 0, view_interlocking, 0, switchgear_status};

// A bar that is alike in both modes names one array twice. The rows only view the button arrays,
// which therefore have to be declared before them.
constexpr ToolBarTable bar_table[] = {
    {bar_standard, text::bar_standard, standard_buttons, standard_buttons},
    {bar_draw, text::bar_draw, draw_buttons, draw_buttons},
    {bar_view, text::bar_view, view_normal, view_master},
    {bar_align, text::bar_align, align_normal, align_master},
    {bar_configurations, text::bar_configurations, configuration_buttons, configuration_buttons},
};

// Menu texts are offsets from this base: the file menu takes 0 to 13, the edit menu starts at 20,
// the captions at 60. A row moved within its menu keeps its text, as the offset is written out.
constexpr unsigned m = text::menu_base;
// The four rows from file_mru on have consecutive command numbers and share text m + 12, so the
// command number alone tells them apart.
constexpr MenuItem file_menu[] = {
    {file_new, m + 0},      {file_open, m + 1},       {open_append, m + 2},   {0, 0},
    {file_save, m + 3},     {file_save_as, m + 4},    {protected_save, m + 5}, {save_selected, m + 6},
    {0, 0},                 {export_bitmap, m + 7},   {export_device, m + 8}, {0, 0},
    {file_print, m + 9},    {file_print_preview, m + 10}, {file_print_setup, m + 11}, {0, 0},
    {file_mru, m + 12},     {file_mru + 1, m + 12},   {file_mru + 2, m + 12}, {file_mru + 3, m + 12},
    {0, 0},                 {app_exit, m + 13}};
constexpr MenuItem edit_menu[] = {{edit_undo, m + 20}, {edit_redo, m + 21},  {0, 0},
                                  {edit_cut, m + 22},  {edit_copy, m + 23},  {edit_paste, m + 24},
                                  {0, 0},              {edit_clear, m + 25}, {0, 0},
                                  {edit_select_all, m + 26}, {edit_clear_all, m + 27}};
// The leading separator is index 0, the item the tool bars' submenu precedes, so it parts that
// submenu from ruler.
constexpr MenuItem view_menu[] = {{0, 0}, {ruler, m + 30}, {cmd::toolbox, m + 31}, {0, 0}, {page_setting, m + 32},
                                  {grid_properties, m + 33}};
constexpr MenuItem help_menu[] = {{app_about, m + 40}};
// Has one row more than bar_table: bar_status is listed here too but has no button list.
constexpr MenuItem toolbar_items[] = {{bar_standard, m + 50}, {bar_status, m + 51},       {bar_draw, m + 52},
                                      {bar_view, m + 53},     {bar_align, m + 54},        {bar_configurations, m + 55}};

// The 0 after view_menu is toolbars_at; the other menus keep the default -1 and take no submenu.
constexpr MenuTable menu_table[] = {
    {m + 60, file_menu}, {m + 61, edit_menu}, {m + 62, view_menu, 0}, {m + 63, help_menu}};

// A command with several keys has a row for each, such as edit_undo on Ctrl+Z and Alt+Backspace.
constexpr Accelerator accelerator_table[] = {
    {Qt::CTRL | Qt::Key_N, file_new},          {Qt::CTRL | Qt::Key_O, file_open},
    {Qt::CTRL | Qt::Key_S, file_save},         {Qt::CTRL | Qt::Key_P, file_print},
    {Qt::CTRL | Qt::Key_E, export_device},     {Qt::CTRL | Qt::Key_T, save_selected},
    {Qt::CTRL | Qt::Key_Space, save_selected}, {Qt::CTRL | Qt::Key_Z, edit_undo},
    {Qt::ALT | Qt::Key_Backspace, edit_undo},  {Qt::CTRL | Qt::Key_Y, edit_redo},
    {Qt::CTRL | Qt::Key_A, edit_select_all},   {Qt::CTRL | Qt::Key_X, edit_cut},
    {QKeyCombination(Qt::Key_Delete), edit_cut}, {Qt::SHIFT | Qt::Key_Delete, edit_clear_all},
    {Qt::CTRL | Qt::Key_C, edit_copy},         {Qt::CTRL | Qt::Key_Insert, edit_copy},
    {Qt::CTRL | Qt::Key_V, edit_paste},        {Qt::SHIFT | Qt::Key_Insert, edit_paste},
    {QKeyCombination(Qt::Key_F6), next_pane},  {Qt::SHIFT | Qt::Key_F6, prev_pane},
};

constexpr int caps_lock = 0x14, num_lock = 0x90, scroll_lock = 0x91;
// The third pane's width text is view_grid, a command number used as a text number.
constexpr StatusPaneTable pane_table[] = {{text::pane_wide, 0},           {text::pane_narrow, 0},
                                          {view_grid, 0},                 {text::pane_info, 0},
                                          {text::indicator_caps, caps_lock}, {text::indicator_num, num_lock},
                                          {text::indicator_scroll, scroll_lock}};

struct Icon {
  unsigned command;
  const char* file;
};
// Commands may share a picture, as export_device_view and export_device do.
constexpr Icon icons[] = {
    {file_new, "new"},           {file_open, "open"},         {file_save, "save"},
    {export_device_view, "export"}, {export_device, "export"}, {edit_undo, "undo"},
    {edit_redo, "redo"},         {edit_cut, "cut"},           {edit_copy, "copy"},
    {edit_paste, "paste"},       {cmd::toolbox, "toolbox"},   {ruler, "ruler"},
    {file_print, "print"},       {app_about, "about"},        {tool_select, "select"},
    {tool_line, "line"},         {tool_circle, "circle"},     {tool_semicircle, "semicircle"},
    {tool_rectangle, "rectangle"}, {tool_text, "text"},       {view_grid, "grid"},
    {view_snap, "snap"},         {view_margin, "margin"},     {view_port, "port"},
    {view_auto_pan, "auto_pan"}, {zoom_in, "zoom_in"},        {zoom_out, "zoom_out"},
    {zoom_100, "zoom_100"},      {zoom_rect, "zoom_rect"},    {zoom_fit_page, "zoom_page"},
    {zoom_fit_width, "zoom_width"}, {zoom_fit_selection, "zoom_selection"}, {panel_view, "panel_view"},
    {design_mode, "design_mode"}, {custom_properties, "properties"}, {shapes_dialog, "shapes"},
    {dimension_line, "dimension"}, {nudge_left, "nudge_left"}, {nudge_right, "nudge_right"},
    {nudge_top, "nudge_top"},    {nudge_bottom, "nudge_bottom"}, {group, "group"},
    {ungroup, "ungroup"},        {rotate_left, "rotate_left"}, {rotate_right, "rotate_right"},
    {lock, "lock"},              {unlock, "unlock"},          {write_protect_options, "write_protect"},
    {view_file_info, "file_info"}, {view_interlocking, "interlocking"}, {switchgear_status, "switchgear_status"},
};

} // namespace

std::span<const ToolBarTable> tool_bars() { return bar_table; }
std::span<const MenuTable> menus() { return menu_table; }
std::span<const MenuItem> toolbars_menu() { return toolbar_items; }
unsigned toolbars_menu_caption() { return m + 64; }
std::span<const StatusPaneTable> status_panes() { return pane_table; }

std::span<const Accelerator> accelerators() { return accelerator_table; }

std::string command_icon(unsigned command) {
  // The first matching row wins, so a second row for the same command would have no effect.
  // edit_undo gives ":/pentrix_artwork/tools/undo.svg"; a command without a row, such as
  // file_save_as, gives the empty string.
  for (const Icon& icon : icons)
    if (icon.command == command)
      return std::string(":/pentrix_artwork/tools/") + icon.file + ".svg";
  return {};
}

} // namespace pentrix
