/*
 * Builds the record windows of the two recorders and fills their list. The view holds no records
 * itself: the document's recorder data reads the device, and the view redraws its rows from there.
 * The first-read timer and the button both start a reading, and both paths end in refresh_list(),
 * which rebuilds the rows and the count line. The view enters itself as observer of the data once
 * it has a document and takes itself out when it is destroyed. The fault window adds the way from
 * a row to that record's data window.
 */
#include "plugin/views/c_view_records.h"

#include "common/controls/text_label.h"
#include "common/list/visual_list_ctrl.h"
#include "platform/core/boundary_guard.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/measured_value_texts.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/record_clock.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/c_window_documents.h"
#include "plugin/views/para_list_parts.h"
#include "plugin/views/view_columns.h"
#include "plugin/views/view_keys.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>
#include <optional>
#include <string>

namespace {

namespace text = plugin_ids::text;

// The order fixes the cell indexes: show_record() writes the entry number into column 0 and the
// others into columns 1 to 6, so a moved entry here needs its index moved there too.
constexpr std::array<view_column, 7> record_columns = {{
    {text::RecordNumberColumn, LVCFMT_RIGHT, 50},
    {text::FaultColumn, LVCFMT_RIGHT, 50},
    {text::DateLabel, LVCFMT_CENTER, 75},
    {text::TimeLabel, LVCFMT_CENTER, 100},
    {text::ModuleColumn, LVCFMT_LEFT, 100},
    {text::CodeColumn, LVCFMT_LEFT, 100},
    {text::InformationColumn, LVCFMT_LEFT, 100},
}};


void show_record(TVisualListCtrl& list, int row, const c_recorder_record& record) {
  list.InsertItem(row, QString::number(record.entry_number));
  // The device's index of the record: what the fault data window reads by.
  list.SetItemData(row, record.record_number);
  list.SetItemText(row, 1, QString::number(record.fault_number));
  dt_kuv_clock clock{};
  // A result of 0 means that the stamp was converted. For another result the date and time cells
  // stay blank, while the rest of the row is still filled.
  if (stamp_to_clock(&record.time, &clock) == 0) {
    list.SetItemText(row, 2, zov::gui::to_qstring(clock_date_text(clock)));
    list.SetItemText(row, 3, zov::gui::to_qstring(record_time_text(clock)));
  }
  list.SetItemText(row, 4, zov::gui::from_cp1252(record.module.view()));
  list.SetItemText(row, 5, zov::gui::from_cp1252(record.code.view()));
  list.SetItemText(row, 6, zov::gui::from_cp1252(record.information.view()));
}

} // namespace

c_view_record_list::c_view_record_list(std::string_view key)
    : c_form_view(key, {FirstReadTimer, FirstReadDelayMs}), m_list(new TVisualListCtrl(this)),
      m_read_again(new QPushButton(this)), m_count(new CTextLabel(this)) {
  zov::gui::set_control_id(m_list, ListControl);
  zov::gui::set_control_id(m_read_again, ReadAgainButton);
  zov::gui::set_control_id(m_count, CountLabel);
  QVBoxLayout* layout = layout_below_mode_banners(true);
  layout->addWidget(m_count);    // follows the width
  layout->addWidget(m_list, 1);  // follows width and height
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(m_read_again); // centred, at the bottom
  buttons->addStretch(1);
  layout->addLayout(buttons);
  set_settings_list(m_list);
  connect(m_read_again, &QPushButton::clicked, this, [this] {
    zov::guard_boundary("read again", [this] {
      const c_res_scope resources;
      read_again();
    });
  });
}

// The data keeps a pointer to this view for its refreshes, so the view must leave before it is
// gone.
c_view_record_list::~c_view_record_list() {
  if (c_recorder_data* shown_data = data())
    shown_data->remove_observer(this);
}

// The cast gives null both without a document and for a document of another kind, so one null
// check covers both for the callers.
c_recorder_data* c_view_record_list::data() const {
  auto* doc = dynamic_cast<c_data_document<c_recorder_data>*>(document());
  return doc ? &doc->data() : nullptr;
}

// Registration waits until here because data() needs the document; the constructor has only the
// key and the controls.
void c_view_record_list::on_initial_update() {
  const c_exe_wait_cursor wait;
  c_form_view::on_initial_update();
  if (c_recorder_data* shown_data = data())
    shown_data->add_observer(this);
  if (document())
    m_list->setAccessibleName(zov::gui::to_qstring(document()->title()));
}

void c_view_record_list::set_captions() {
  const QString read_again = zov::gui::text(text::RecordsReadAgain);
  m_read_again->setText(read_again);
  m_read_again->setAccessibleName(read_again);
}

void c_view_record_list::insert_columns(TVisualListCtrl& list) { insert_view_columns(list, record_columns); }

// The first reading, once.
void c_view_record_list::on_timer(unsigned id) {
  if (id != FirstReadTimer)
    return;
  // Stopping the timer before the reading makes this a single shot: a reading longer than the
  // interval is not followed by a second one.
  timers().kill(id);
  const c_exe_wait_cursor wait;
  if (c_recorder_data* shown_data = data())
    shown_data->load(); // refreshes every view when it reads
  // Called even though a successful load already refreshes, so that a load that reads nothing
  // still brings the count line up to date.
  refresh_list();
}

// Empties the list before the reading so that old rows do not stand there as if they were current
// while the device is read. After a valid reading the rows come back through the observer call.
void c_view_record_list::read_again() {
  c_recorder_data* shown_data = data();
  if (!shown_data)
    return;
  const c_exe_wait_cursor wait;
  m_list->DeleteAllItems();
  shown_data->reread();
  if (!shown_data->is_valid())
    refresh_list(); // a failed reading refreshes no view: the count shows it has no rows
}

void c_view_record_list::refresh_list() {
  const c_recorder_data* shown_data = data();
  if (!shown_data)
    return;
  // Starting from an empty list lets this run any number of times without doubling rows, whether
  // the timer, the button or the data calls it.
  m_list->DeleteAllItems();
  int rows = 0;
  if (shown_data->is_valid()) {
    // The record index is also the list row, and a null record ends the loop. With three records,
    // indexes 0, 1 and 2 each add a row, index 3 gives null, and rows is left at 3, which is the
    // count shown below.
    for (const c_recorder_record* record; (record = shown_data->get_record(uint16_t(rows))); ++rows)
      show_record(*m_list, rows, *record);
    // An empty list has no last row, and rows - 1 would be -1.
    if (rows > 0)
      m_list->EnsureVisible(rows - 1, false);
  }
  // The first rows decide the widths the columns need, and the window grows to show them;
  // later the user's widths stand.
  if (rows > 0 && !m_widened) {
    // The columns must grow before the frame, which is fitted to their new widths. The flag is set
    // only once there were rows, so an empty first reading leaves the widening to a later one.
    widen_to_contents(*m_list);
    widen_frame_to_columns();
    m_widened = true;
  }
  m_count->SetText(
      zov::gui::to_qstring(zov::fill_placeholders(zov::load_string(text::EntryCount), {std::to_string(rows)})));
}

void c_view_record_list::print() {
  if (const zov::gui::Document* doc = document())
    print_through_list_output(*m_list, doc->title());
}

c_view_eventrec::c_view_eventrec() : c_view_record_list(view_key::eventrec) {}

c_view_faultrec::c_view_faultrec() : c_view_record_list(view_key::faultrec) {
  on_list_edit(list(), list_edit_keys::double_click, [this] { open_fault_data(); });
}

void c_view_faultrec::open_fault_data() {
  const std::optional<int> row = acted_list_row(list());
  if (!row)
    return;
  // The item data is the device's index put there by show_record(), which need not equal the row
  // or the entry number shown in column 0.
  const std::intptr_t record = list().GetItemData(*row);
  c_dll_module* module = device_module();
  // The range check keeps the cast from changing the index: 65535 passes, while 65536 would turn
  // into 0 and open another record.
  if (module && record >= 0 && record <= UINT16_MAX)
    module->open_stoerfall_data(uint16_t(record));
}
