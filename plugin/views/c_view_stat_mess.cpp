/*
 * Lays out the statistics form from constant tables and ties it to the data its document owns. The
 * constructor hands the tables to the common form and adds a button for reading again. The
 * first-show timer, a mode click and the data's notification lead to refresh_values, which brings
 * all rows up to date; the button only makes the data read, and the rows follow through the
 * notification. data() is null without a statistics document, so its callers check first.
 */
#include "plugin/views/c_view_stat_mess.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/views/c_window_documents.h"

#include <QPushButton>

#include <array>

namespace {

namespace text = plugin_ids::text;

// Form 950: the groups in print order, each row with its item, its fields and their places.
constexpr std::array<mess_field_row, 12> current_rows = {{{0, 534, {16, 59}, 535, {60, 59}},
                                                          {1, 536, {16, 73}, 538, {60, 73}},
                                                          {2, 537, {16, 87}, 539, {60, 87}},
                                                          {3, 540, {16, 105}, 543, {60, 105}},
                                                          {4, 541, {16, 118}, 544, {60, 118}},
                                                          {5, 542, {16, 132}, 545, {60, 132}},
                                                          {6, 1117, {16, 149}, 1123, {60, 149}},
                                                          {7, 1118, {16, 163}, 1124, {60, 163}},
                                                          {8, 1119, {16, 177}, 1125, {60, 177}},
                                                          {9, 1120, {16, 194}, 1126, {60, 194}},
                                                          {10, 1121, {16, 208}, 1127, {60, 208}},
                                                          {11, 1122, {16, 222}, 1128, {60, 222}}}};
// Table order is not the order on the form: item 43 stands fifth here, but its place at 295 lies
// between item 57 at 279 and item 54 at 311. Control 1130 is skipped among the names because it is
// the group's own.
constexpr std::array<mess_field_row, 6> earth_rows = {{{56, 1182, {16, 263}, 1186, {60, 263}},
                                                       {57, 1183, {16, 279}, 1187, {60, 279}},
                                                       {54, 1180, {16, 311}, 1184, {60, 311}},
                                                       {55, 1181, {16, 343}, 1185, {60, 343}},
                                                       {43, 1129, {16, 295}, 1132, {60, 295}},
                                                       {44, 1131, {16, 327}, 1133, {60, 327}}}};
// Clear of the group's title, each value beside its name.
constexpr std::array<mess_field_row, 2> frequency_rows = {{{20, 558, {287, 18}, 561, {329, 18}},
                                                           {21, 559, {287, 30}, 560, {329, 30}}}};
constexpr std::array<mess_field_row, 12> voltage_rows = {{{22, 562, {287, 65}, 563, {329, 65}},
                                                          {23, 564, {287, 77}, 566, {329, 77}},
                                                          {24, 565, {287, 89}, 567, {329, 89}},
                                                          {25, 568, {287, 113}, 569, {329, 113}},
                                                          {26, 570, {287, 124}, 572, {329, 124}},
                                                          {27, 571, {287, 138}, 573, {329, 138}},
                                                          {28, 574, {287, 172}, 577, {329, 172}},
                                                          {29, 575, {287, 185}, 578, {329, 185}},
                                                          {30, 576, {287, 198}, 579, {329, 198}},
                                                          {31, 580, {287, 219}, 581, {329, 219}},
                                                          {32, 582, {287, 233}, 584, {329, 233}},
                                                          {33, 583, {287, 247}, 585, {329, 247}}}};
constexpr std::array<mess_field_row, 4> temperature_rows = {{{50, 1150, {147, 300}, 1154, {196, 300}, 0, 0},
                                                              {51, 1151, {147, 315}, 1155, {196, 315}, 0, 0},
                                                              {52, 1152, {147, 330}, 1156, {196, 330}, 0, 0},
                                                              {53, 1153, {147, 345}, 1157, {196, 345}, 0, 0}}};
// Item numbers do not run on: item 58 stands between 36 and 37, item 59 between 39 and 60. Sorting
// the rows by item would change the print order.
constexpr std::array<mess_field_row, 17> differential_rows = {{{34, 1008, {147, 20}, 1018, {196, 20}},
                                                               {35, 1009, {147, 35}, 1019, {196, 35}},
                                                               {36, 1010, {147, 50}, 1020, {196, 50}},
                                                               {58, 1188, {147, 65}, 1190, {196, 65}},
                                                               {37, 1011, {147, 80}, 1021, {196, 80}},
                                                               {38, 1012, {147, 95}, 1022, {196, 95}},
                                                               {39, 1013, {147, 110}, 1023, {196, 110}},
                                                               {59, 1189, {147, 125}, 1191, {196, 125}},
                                                               {60, 1192, {147, 145}, 1201, {196, 145}},
                                                               {61, 1193, {147, 160}, 1202, {196, 160}},
                                                               {62, 1194, {147, 175}, 1203, {196, 175}},
                                                               {63, 1195, {147, 190}, 1204, {196, 190}},
                                                               {64, 1196, {147, 205}, 1205, {196, 205}},
                                                               {65, 1197, {147, 220}, 1206, {196, 220}},
                                                               {66, 1198, {147, 235}, 1207, {196, 235}},
                                                               {67, 1199, {147, 250}, 1208, {196, 250}},
                                                               {68, 1200, {147, 265}, 1209, {196, 265}}}};
constexpr std::array<mess_field_row, 2> overexcitation_rows = {{{45, 1139, {287, 286}, 1141, {329, 286}},
                                                                {46, 1140, {287, 302}, 1142, {329, 302}}}};

// Row places count from the form's corner, not from their group's box: the current box reaches
// from 46 to 46 + 195 = 241, and its rows at 59 to 222 lie inside that range. Moving a box
// therefore means moving its rows as well.
constexpr std::array<mess_field_group, 7> statistics_groups = {{
    {546, {7, 46, 122, 195}, text::CurrentValues, current_rows},
    {1130, {7, 248, 122, 115}, text::EarthCurrentGroup, earth_rows},
    {557, {275, 7, 122, 37}, text::FrequencyValues, frequency_rows},
    {547, {275, 52, 122, 212}, text::Voltage, voltage_rows},
    {1149, {141, 289, 122, 74}, text::TemperatureGroup, temperature_rows},
    {1007, {141, 7, 122, 277}, text::DifferentialValues, differential_rows},
    {1093, {275, 275, 122, 40}, text::OverexcitationGroup, overexcitation_rows},
}};

// The size of 409 by 393 holds all that is placed here: the right-hand boxes end at 275 + 122 =
// 397, the button at 372 + 14 = 386.
constexpr mess_form_layout statistics_form = {
    {409, 393}, 531, {7, 7, 122, 36}, {14, 17, 79, 10}, {14, 28, 80, 10}, statistics_groups};

// Below the lowest boxes, which end at 248 + 115 = 363 and 289 + 74 = 363.
constexpr form_rect read_again_place = {179, 372, 50, 14};

} // namespace

// The base is built before m_read_again, so page() can be asked for the button's parent. Qt
// deletes the button with that parent, and the class needs no delete of its own.
c_view_stat_mess::c_view_stat_mess()
    : c_view_mess_form(statistics_form, c_stat_mess_data::item_count, {FirstShowTimer, FirstShowDelayMs}),
      m_read_again(new QPushButton(page())) {
  zov::gui::set_control_id(m_read_again, ReadAgainButton);
  m_read_again->setGeometry(to_pixels(read_again_place));
  connect(m_read_again, &QPushButton::clicked, this, [this] { run_handler("read again", [this] { read_again(); }); });
}

// The document owns the data and may have more windows on it, so the data can outlive this view.
// Leaving here keeps it from notifying a destroyed observer.
c_view_stat_mess::~c_view_stat_mess() {
  if (c_stat_mess_data* shown = data())
    shown->remove_observer(this);
}

// Looks the document up on each call instead of keeping a pointer. The cast gives null both for no
// document and for one of another class.
c_stat_mess_data* c_view_stat_mess::data() const {
  auto* doc = dynamic_cast<c_doc_stat_mess*>(document());
  return doc ? &doc->data() : nullptr;
}

// Gives the base form the item behind an index; null when there is no statistics data to take it
// from.
c_mess_item* c_view_stat_mess::mess_item(uint16_t index) {
  c_stat_mess_data* shown = data();
  return shown ? shown->get_mess_item(index) : nullptr;
}

void c_view_stat_mess::on_initial_update() {
  const c_exe_wait_cursor wait;
  c_view_mess_form::on_initial_update();
  // Joined last, so that no notification from the data reaches the view in the middle of the
  // base's steps.
  if (c_stat_mess_data* shown = data())
    shown->add_observer(this);
}

void c_view_stat_mess::set_captions() {
  c_view_mess_form::set_captions();
  m_read_again->setText(zov::gui::text(text::ReadAgain));
}

// The first showing, once.
void c_view_stat_mess::on_timer(unsigned id) {
  if (id != FirstShowTimer)
    return;
  // Killed before the refresh, so the timer cannot fire again while the values are being fetched,
  // and the first showing stays a single one.
  timers().kill(id);
  refresh_values();
}

void c_view_stat_mess::refresh_values() {
  const c_exe_wait_cursor wait;
  refresh_all();
}

// The data tells every view of the document, this one too, once it has read everything.
void c_view_stat_mess::read_again() {
  // No refresh_all here: this view is one of the observers, so a call of its own would refresh its
  // rows a second time.
  if (c_stat_mess_data* shown = data())
    shown->reread();
}
