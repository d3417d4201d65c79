/*
 * Shows the relay's service data in two boxes of labels and a list, and keeps them current by a
 * timer. Each tick asks the service data for a result, and show() copies into the controls only
 * the parts that the result carries. The controls are found by their ids instead of being kept as
 * members, so captions, updates and printing all depend on the ids given in the constructor.
 */
#include "plugin/views/c_view_service.h"

#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/view_keys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <optional>

namespace {

namespace text = plugin_ids::text;

// Stands in each label until a caption or a device value replaces it, and is also what gets
// printed for a value not yet read.
constexpr char Placeholder[] = "---";
constexpr int ServiceColumnWidth = 200; // pixels, both columns

using value_dialogs::shown_device_text;

} // namespace

c_view_service::c_view_service()
    : c_form_view(view_key::service, {ReadTimer, c_service_data::first_tick_ms}), m_list(new TVisualListCtrl(this)) {
  zov::gui::set_control_id(m_list, ListControl);
  set_settings_list(m_list);

  // The labels are created as children of the view, and the box's layout then takes them over as
  // children of the box.
  QGroupBox* clock_box = add_box(ClockBox);
  auto* clock = new QGridLayout(clock_box);
  clock->addWidget(add_label(DateCaption, Qt::AlignRight), 0, 0);
  clock->addWidget(add_label(DateField, Qt::AlignLeft), 0, 1);
  clock->addWidget(add_label(TimeCaption, Qt::AlignRight), 1, 0);
  clock->addWidget(add_label(TimeField, Qt::AlignLeft), 1, 1);

  QGroupBox* version_box = add_box(VersionBox);
  auto* versions = new QGridLayout(version_box);
  // The model text has no caption of its own, so it spans both columns; the captioned pairs start
  // in row 1.
  versions->addWidget(add_label(ModelField, Qt::AlignHCenter), 0, 0, 1, 2);
  versions->addWidget(add_label(MainCaption, Qt::AlignRight), 1, 0);
  versions->addWidget(add_label(MainVersionField, Qt::AlignLeft), 1, 1);
  versions->addWidget(add_label(SignalCaption, Qt::AlignRight), 2, 0);
  versions->addWidget(add_label(SignalVersionField, Qt::AlignLeft), 2, 1);
  versions->addWidget(add_label(SoftwareTypeCaption, Qt::AlignRight), 3, 0);
  versions->addWidget(add_label(SoftwareTypeField, Qt::AlignLeft), 3, 1);

  QGroupBox* list_box = add_box(ListBox);
  auto* data = new QVBoxLayout(list_box);
  data->addWidget(m_list);

  QVBoxLayout* form = layout_below_mode_banners(true);
  form->addWidget(clock_box);
  form->addWidget(version_box);
  form->addWidget(list_box, 1); // the list takes what the window adds
}

QGroupBox* c_view_service::add_box(int id) {
  auto* box = new QGroupBox(this);
  zov::gui::set_control_id(box, id);
  return box;
}

QLabel* c_view_service::add_label(int id, Qt::Alignment alignment) {
  auto* label = new QLabel(QString::fromLatin1(Placeholder), this);
  zov::gui::set_control_id(label, id);
  label->setAlignment(alignment | Qt::AlignVCenter);
  return label;
}

// The control may be either kind, so both casts are tried. An unknown id gives a null control,
// both casts then give null, and the result is empty.
QString c_view_service::text_of(int id) const {
  QWidget* control = zov::gui::find_control(this, id);
  if (auto* box = qobject_cast<QGroupBox*>(control))
    return box->title();
  if (auto* label = qobject_cast<QLabel*>(control))
    return label->text();
  return {};
}

void c_view_service::set_captions() {
  // The casts here and below are unchecked: each id must belong to a control that the constructor
  // made, a group box in the first table and a label in the second.
  for (auto [id, string] : {std::pair{ClockBox, text::DeviceDateTime}, {VersionBox, text::SoftwareVersion},
                            {ListBox, text::ServiceData}})
    static_cast<QGroupBox*>(zov::gui::find_control(this, id))->setTitle(zov::gui::text(string));
  for (auto [id, string] : {std::pair{DateCaption, text::DateLabel}, {TimeCaption, text::TimeLabel},
                            {MainCaption, text::MainProcessor}, {SignalCaption, text::SignalProcessor},
                            {SoftwareTypeCaption, text::SoftwareType}})
    static_cast<QLabel*>(zov::gui::find_control(this, id))->setText(zov::gui::text(string));
  m_list->setAccessibleName(zov::gui::text(text::ServiceData));
  if (document())
    setAccessibleName(zov::gui::to_qstring(document()->title()));
}

void c_view_service::insert_columns(TVisualListCtrl& list) {
  list.InsertColumn(0, zov::gui::text(text::NameColumn), LVCFMT_LEFT, ServiceColumnWidth);
  list.InsertColumn(1, zov::gui::text(text::ServiceValueColumn), LVCFMT_LEFT, ServiceColumnWidth);
}

void c_view_service::on_timer(unsigned id) {
  if (id != ReadTimer)
    return;
  // The timer rests during the reading and is set again afterwards, so the interval counts from
  // the end of one update to the next tick and slow readings do not pile up. It also changes the
  // short first delay into the regular one.
  timers().kill(ReadTimer);
  show(m_data.tick());
  timers().set(ReadTimer, c_service_data::tick_ms);
}

// An absent identity, software type or list leaves the controls as they are, so values once read
// stay visible. Date and time are set at every tick.
void c_view_service::show(const c_service_data::tick_result& read) {
  auto set_text = [this](int id, const std::string& text) {
    static_cast<QLabel*>(zov::gui::find_control(this, id))->setText(shown_device_text(text));
  };
  if (read.identity) {
    set_text(ModelField, read.identity->model);
    set_text(MainVersionField, read.identity->main);
    set_text(SignalVersionField, read.identity->signal_processor);
  }
  if (read.software_type)
    set_text(SoftwareTypeField, *read.software_type);
  if (read.list) {
    m_list->DeleteAllItems();
    // Each entry goes in at its own index, separators included, so list row and data index stay
    // equal. For a value, a separator and a value, the second value is row 2, and later updates
    // address it by that number.
    for (std::size_t index = 0; index < read.list->size(); ++index)
      set_row(index, (*read.list)[index], true);
  }
  // These single updates come after the full list because their indexes refer to rows that must
  // already exist.
  for (const auto& [index, row] : read.rows)
    set_row(index, row, false);
  set_text(DateField, read.date);
  set_text(TimeField, read.time);
}

// With insert the row is created, otherwise the existing row at the same index is overwritten.
void c_view_service::set_row(std::size_t index, const c_service_data::row& row, bool insert) {
  const int at = int(index);
  // A separator has no texts, so an update of one has nothing to do.
  if (row.separator) {
    if (insert)
      m_list->InsertSeparator(at, TVisualListCtrl::SEPARATOR_SINGLE);
    return;
  }
  if (insert)
    m_list->InsertItem(at, shown_device_text(row.name));
  else
    m_list->SetItemText(at, 0, shown_device_text(row.name));
  // Inserting sets only the name, so the value is written here for new and existing rows alike.
  m_list->SetItemText(at, 1, shown_device_text(row.value));
}

void c_view_service::print() {
  const zov::gui::Document* doc = document();
  if (!doc)
    return;
  // Cells are taken from the controls and not from the device, so the printout matches what the
  // window shows at that moment.
  auto cell = [this](int id) { return zov::gui::to_utf8(text_of(id)); };
  // Box titles and the model text are rows of one cell, captioned fields have two, and the empty
  // rows set the blocks apart. These nine rows always come before the list.
  std::vector<std::vector<std::string>> rows = {
      {cell(ClockBox)},   {cell(DateCaption), cell(DateField)},          {cell(TimeCaption), cell(TimeField)},
      {},                 {cell(VersionBox)},                            {cell(ModelField)},
      {cell(MainCaption), cell(MainVersionField)}, {cell(SignalCaption), cell(SignalVersionField)}, {}};
  for (int row = 0; row < m_list->GetItemCount(); ++row) {
    // A separator becomes an empty row, which keeps the groups of the list apart on paper.
    if (m_list->IsSeparator(row))
      rows.push_back({});
    else
      rows.push_back({zov::gui::to_utf8(m_list->GetItemText(row, 0)), zov::gui::to_utf8(m_list->GetItemText(row, 1))});
  }
  // The headings are the title and an empty text, one for each of the two columns that the widest
  // rows fill.
  print_through_list_output({doc->title(), std::string()}, rows, doc->title());
}
