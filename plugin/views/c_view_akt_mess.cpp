/*
 * Describes the form of the present measured values as constant tables and connects it to the
 * document's data. The tables go to the base class, which gets the item behind a row through
 * mess_item. on_initial_update joins the data as an observer and shows the values once; after that
 * show_values brings single rows up to date. The destructor leaves the data again. Without a
 * document of the right type, data() is null and the view neither joins nor finds items.
 */
#include "plugin/views/c_view_akt_mess.h"

#include "plugin/core/host_progress.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_window_documents.h"

#include <array>

namespace {

namespace text = plugin_ids::text;

// Form 949: the groups in print order, each row with its item, its fields and their places.
constexpr std::array<mess_field_row, 4> differential_rows = {{{15, 598, {152, 51}, 607, {197, 51}},
                                                               {16, 601, {152, 67}, 612, {197, 67}},
                                                               {17, 603, {152, 83}, 614, {197, 83}},
                                                               {40, 1105, {152, 99}, 1107, {197, 99}}}};
// Item numbers need not follow on from each other within a group: 18, 19 and 20 are followed by
// 41. The first row reads as item 18 with control 924 at (152, 134) and control 930 at (197, 134).
constexpr std::array<mess_field_row, 4> stabilising_rows = {{{18, 924, {152, 134}, 930, {197, 134}},
                                                              {19, 938, {152, 151}, 932, {197, 151}},
                                                              {20, 928, {152, 168}, 934, {197, 168}},
                                                              {41, 1106, {152, 185}, 1108, {197, 185}}}};
// The items run in steps of three, 21, 24, 27, then 22, 25, 28, then 23, 26, 29, so a row's item
// cannot be computed from its position.
constexpr std::array<mess_field_row, 9> harmonic_rows = {{{21, 1073, {152, 221}, 1077, {197, 221}},
                                                          {24, 1162, {152, 237}, 1163, {197, 237}},
                                                          {27, 1164, {152, 253}, 1165, {197, 253}},
                                                          {22, 1075, {152, 269}, 1078, {197, 269}},
                                                          {25, 1166, {152, 285}, 1167, {197, 285}},
                                                          {28, 1168, {152, 301}, 1169, {197, 301}},
                                                          {23, 1076, {152, 317}, 1079, {197, 317}},
                                                          {26, 1170, {152, 333}, 1172, {197, 333}},
                                                          {29, 1171, {152, 347}, 1173, {197, 347}}}};
// The trailing pair holds the decimals for a full pass and for an update of the single row, here 0
// and 2. Rows that leave the pair out take the defaults of mess_field_row.
constexpr std::array<mess_field_row, 1> tap_changer_rows = {{{44, 1111, {288, 265}, 1116, {335, 265}, 0, 2}}};
// The first row stands as far below the group's title as the other groups' first rows do.
constexpr std::array<mess_field_row, 7> voltage_rows = {{{8, 619, {288, 50}, 622, {335, 50}},
                                                         {9, 620, {288, 65}, 623, {335, 65}},
                                                         {10, 621, {288, 81}, 624, {335, 81}},
                                                         {11, 625, {288, 97}, 628, {335, 97}},
                                                         {12, 626, {288, 113}, 629, {335, 113}},
                                                         {13, 627, {288, 129}, 630, {335, 129}},
                                                         {14, 631, {288, 145}, 632, {335, 145}}}};
constexpr std::array<mess_field_row, 1> frequency_rows = {{{7, 634, {288, 188}, 635, {335, 188}}}};
constexpr std::array<mess_field_row, 1> overexcitation_rows = {{{36, 1094, {288, 225}, 1095, {335, 225}}}};
// The fields of the form's left column start at x 17 and 59, against 152 and 197 in the middle and
// 288 and 335 on the right.
constexpr std::array<mess_field_row, 2> thermal_rows = {{{45, 1175, {17, 259}, 1176, {59, 259}},
                                                         {46, 1177, {17, 276}, 1178, {59, 276}}}};
constexpr std::array<mess_field_row, 6> phase_rows = {{{30, 1081, {17, 50}, 1087, {59, 50}},
                                                       {31, 1082, {17, 69}, 1088, {59, 69}},
                                                       {32, 1083, {17, 88}, 1089, {59, 88}},
                                                       {33, 1084, {17, 107}, 1090, {59, 107}},
                                                       {34, 1085, {17, 126}, 1091, {59, 126}},
                                                       {35, 1086, {17, 145}, 1092, {59, 145}}}};
// Table order and place on the form differ here: item 39 comes last but stands on top at y 182,
// above 37 at 200 and 38 at 218.
constexpr std::array<mess_field_row, 3> earth_rows = {{{37, 1098, {17, 200}, 1101, {59, 200}},
                                                       {38, 1099, {17, 218}, 1102, {59, 218}},
                                                       {39, 1100, {17, 182}, 1103, {59, 182}}}};
constexpr std::array<mess_field_row, 2> temperature_rows = {{{42, 1112, {17, 326}, 1114, {59, 326}, 0, 0},
                                                             {43, 1113, {17, 345}, 1115, {59, 345}, 0, 0}}};

// Rows and group frames share the form's coordinates: the stabilising group spans y 123 to 200
// (123 + 77), and its rows at 134 to 185 lie inside. The eleven groups hold 40 rows, one for each
// item from 7 to 46. They go through the middle column, then the right, then the left.
constexpr std::array<mess_field_group, 11> present_value_groups = {{
    {936, {144, 38, 122, 76}, text::DifferentialCurrent, differential_rows},
    {922, {144, 123, 122, 77}, text::StabilisingCurrent, stabilising_rows},
    {1072, {144, 207, 122, 159}, text::Harmonics, harmonic_rows},
    {1110, {281, 254, 122, 29}, text::TapChangerGroup, tap_changer_rows},
    {618, {281, 38, 122, 123}, text::Voltage, voltage_rows},
    {633, {281, 174, 122, 29}, text::FrequencyValues, frequency_rows},
    {1093, {281, 214, 122, 29}, text::OverexcitationGroup, overexcitation_rows},
    {1174, {7, 243, 122, 57}, text::ThermalReplica, thermal_rows},
    {1080, {7, 38, 122, 123}, text::PhaseCurrentGroup, phase_rows},
    {1097, {7, 170, 122, 64}, text::EarthCurrentGroup, earth_rows},
    {1109, {7, 309, 122, 56}, text::TemperatureSupervisionGroup, temperature_rows},
}};

// The size must leave room for the groups: the lowest ends at y 366 (207 + 159) of 377, and the
// right column at x 403 (281 + 122) of 415.
constexpr mess_form_layout present_value_form = {
    {415, 377}, 587, {7, 7, 396, 25}, {20, 17, 90, 10}, {140, 17, 90, 10}, present_value_groups};

} // namespace

c_view_akt_mess::c_view_akt_mess() : c_view_mess_form(present_value_form, c_akt_mess_data::item_count) {}

// The data must not keep a pointer to a destroyed view, so the view leaves while its document can
// still be reached.
c_view_akt_mess::~c_view_akt_mess() {
  if (c_akt_mess_data* shown = data())
    shown->remove_observer(this);
}

c_akt_mess_data* c_view_akt_mess::data() const {
  // The cast gives null both for no document and for a document of another type, so callers test
  // one result.
  auto* doc = dynamic_cast<c_doc_akt_mess*>(document());
  return doc ? &doc->data() : nullptr;
}

c_mess_item* c_view_akt_mess::mess_item(uint16_t index) {
  c_akt_mess_data* shown = data();
  return shown ? shown->get_mess_item(index) : nullptr;
}

// The base class's steps come first, and the view joins the data before the full pass.
void c_view_akt_mess::on_initial_update() {
  c_view_mess_form::on_initial_update();
  if (c_akt_mess_data* shown = data())
    shown->add_observer(this);
  refresh_all();
}

// Refreshes one row, not the form. The flag is tested on both sides of the work so that a progress
// display that was started also reaches 100.
void c_view_akt_mess::show_values(int flag, uint16_t index) {
  if (flag)
    set_host_progress(0);
  show_item(index);
  if (flag)
    set_host_progress(100);
}
