/*
 * Fills a list with the control times' parameter rows and hands a chosen row to the parameter
 * edit. The fill timer drives the reading: on_timer stops it, fill_list reads and shows the rows,
 * and the timer is set again while m_filled is still false. Reading and editing both take their
 * rows from control_time_rows, so the index of a list row finds its parameter there.
 */
#include "plugin/views/c_view_para.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_para_list.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/para_list_parts.h"
#include "plugin/views/view_keys.h"

#include <QVBoxLayout>

#include <optional>
#include <string>

namespace {

constexpr int ParameterColumnWidth = 100; // pixels, every column
constexpr char UnreadableCell[] = "-- ?? --";

bool module_in_parameter_mode() {
  c_dll_module* module = device_module();
  return module && module->get_mode_flag() != 0;
}

// Built on the first call and then shared by every view. The column order has to match the
// headings in insert_columns.
const c_para_list_reader& control_time_reader() {
  static const c_para_list_reader reader(
      {para_column::name, para_column::minimum, para_column::value, para_column::maximum}, UnreadableCell);
  return reader;
}

} // namespace

c_view_para::c_view_para()
    : c_form_view(view_key::para, {FillTimer, FillDelay}), m_list(new TVisualListCtrl(this)),
      m_selector(module_mode_selector(module_in_parameter_mode())) {
  zov::gui::set_control_id(m_list, ListControl);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  m_banners = std::make_unique<c_mode_banners>(this, *layout); // along the top edge, the view's width
  layout->addWidget(m_list, 1); // stretches with the view's width and height
  set_settings_list(m_list);
  on_list_edit(*m_list, list_edit_keys::double_click_and_enter, [this] { edit_selected(); });
}

c_view_para::~c_view_para() = default;

void c_view_para::insert_columns(TVisualListCtrl& list) {
  const unsigned headings[] = {plugin_ids::text::ParameterColumn, plugin_ids::text::MinimumColumn,
                               plugin_ids::text::ValueColumn, plugin_ids::text::MaximumColumn};
  for (int column = 0; column < 4; ++column)
    list.InsertColumn(column, zov::gui::text(headings[column]),
                      column == 0 ? LVCFMT_LEFT : LVCFMT_RIGHT, ParameterColumnWidth);
  list.SetHighlightType(TVisualListCtrl::HIGHLIGHT_ALLCOLUMNS);
  list.DrawVerticalGrid(1);
}

void c_view_para::on_initial_update() {
  c_form_view::on_initial_update();
  m_filled = false;
  if (const zov::gui::Document* doc = document())
    m_list->setAccessibleName(zov::gui::to_qstring(doc->title()));
  m_banners->show_for(plugin_state().offline);
}

void c_view_para::on_timer(unsigned id) {
  if (id != FillTimer)
    return;
  // With the timer stopped first, a complete fill leaves no further read pending. An incomplete
  // one starts it again with 2000 ms instead of the 500 ms before the first read.
  timers().kill(FillTimer);
  fill_list();
  if (!m_filled)
    timers().set(FillTimer, RetryDelay);
}

// The list counts as filled only when the device answered every row, so a device that went
// silent partway is read again by the next retry.
void c_view_para::fill_list() {
  const std::vector<para_group_entry> rows = control_time_rows(plugin_state().control_time_count);
  const para_list_fill fill = control_time_reader().read_all(rows, m_selector, 4);
  // The rows and m_filled stay as they are here; during the first fill that leaves m_filled false,
  // which makes on_timer try again.
  if (!fill.host)
    return;
  // A partial fill is shown too; only m_filled tells it from a complete one.
  show_para_rows(*m_list, fill.rows);
  m_filled = fill.complete;
}

void c_view_para::edit_selected() {
  if (!module_in_parameter_mode())
    return;
  const std::optional<int> row = acted_list_row(*m_list);
  const std::vector<para_group_entry> rows = control_time_rows(plugin_state().control_time_count);
  // The rows are worked out again from the current control time count, so the selected index can
  // lie past their end if the list was filled with a greater count.
  if (!row || *row >= int(rows.size()))
    return;
  if (edit_para_row(rows[std::size_t(*row)], m_selector))
    fill_list();
}

void c_view_para::print() {
  const zov::gui::Document* doc = document();
  print_through_list_output(*m_list, doc ? std::optional<std::string>(doc->title()) : std::nullopt);
}
