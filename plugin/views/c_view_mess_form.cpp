/*
 * Builds a scrollable page of measured-value fields from a layout table and fills it from the
 * items the derived class supplies through mess_item. build_form makes a name and a value label
 * per layout row and remembers them in m_fields, which refreshing, single updates and printing all
 * work from. refresh_all walks every entry and show_item picks one; both write through show_row. A
 * switch of the radio pair ends in on_mode_clicked, which refreshes everything unless a derived
 * class overrides it.
 */
#include "plugin/views/c_view_mess_form.h"

#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/boundary_guard.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/dialog_units.h"
#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_mess_item.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/measured_value_texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/c_fitting_label.h"
#include "plugin/views/view_keys.h"

#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <optional>
#include <string>

namespace {

constexpr char MeasuredPlaceholder[] = "---";

using value_dialogs::shown_device_text;

} // namespace

// Only a reference to the layout is kept, and m_fields points at its rows, so the layout and the
// arrays behind its spans must outlive the view.
c_view_mess_form::c_view_mess_form(const mess_form_layout& layout, uint16_t item_count, view_timer timer)
    : c_form_view(view_key::none, timer), m_layout(layout), m_item_count(item_count) {
  build_form();
}

QRect c_view_mess_form::to_pixels(const form_rect& rect) const {
  return zov::gui::dialog_units_to_pixels(font(), QRect(rect.x, rect.y, rect.width, rect.height));
}

QSize c_view_mess_form::sizeHint() const {
  // The frame takes room on both sides: a page of 600 x 400 with a frame width of 1 asks for 602 x
  // 402. Without this the page would not quite fit and scroll bars would appear.
  const int frame = 2 * m_scroll->frameWidth();
  return within_workspace(m_page->size() + QSize(frame, frame));
}

// Smaller than the page: the page scrolls.
QSize c_view_mess_form::minimumSizeHint() const { return m_scroll->minimumSizeHint(); }

// The boxes first, so that the fields inside them lie above them.
void c_view_mess_form::build_form() {
  m_scroll = new QScrollArea(this);
  QVBoxLayout* layout = layout_below_mode_banners(false);
  layout->addWidget(m_scroll);
  m_page = new QWidget;
  // The controls are placed by setGeometry and no layout sizes the page, so its size has to be set
  // explicitly.
  m_page->setFixedSize(to_pixels({0, 0, m_layout.size.x, m_layout.size.y}).size());
  m_scroll->setWidget(m_page);
  m_mode_box = new QGroupBox(m_page);
  zov::gui::set_control_id(m_mode_box, m_layout.mode_box_id);
  m_mode_box->setGeometry(to_pixels(m_layout.mode_box));
  for (const mess_field_group& group : m_layout.groups) {
    auto* box = new QGroupBox(m_page);
    zov::gui::set_control_id(box, group.box_id);
    box->setGeometry(to_pixels(group.box));
    m_boxes.push_back(box);
  }
  // Both buttons have the page as parent, not the mode box. Sharing a parent is what makes Qt
  // treat them as an exclusive pair.
  m_absolute = new QRadioButton(m_page);
  m_relative = new QRadioButton(m_page);
  zov::gui::set_control_id(m_absolute, AbsoluteRadio);
  zov::gui::set_control_id(m_relative, RelativeRadio);
  m_absolute->setGeometry(to_pixels(m_layout.absolute));
  m_relative->setGeometry(to_pixels(m_layout.relative));
  // Checked before the signals are connected. Otherwise this first choice would run the virtual
  // on_mode_clicked during construction, before any field exists.
  m_absolute->setChecked(true);
  // Whatever checks the button (a click, a key, an assistive tool's toggle), the newly
  // checked one shows the values in its mode.
  for (QRadioButton* radio : {m_absolute, m_relative})
    connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
      // A switch emits toggled twice, false from the button losing the mark and true from the
      // other; this test leaves one refresh per switch.
      if (checked)
        run_handler("display mode", [this] { on_mode_clicked(); });
    });

  for (const mess_field_group& group : m_layout.groups)
    for (const mess_field_row& row : group.rows)
      m_fields.push_back({&row, add_field(row.name_id, row.name_at, NameFieldWidth, Qt::AlignLeft),
                          add_field(row.value_id, row.value_at, ValueFieldWidth, Qt::AlignRight)});
}

c_fitting_label* c_view_mess_form::add_field(int id, form_point at, int width, Qt::Alignment alignment) {
  auto* label = new c_fitting_label(QString::fromLatin1(MeasuredPlaceholder), m_page);
  zov::gui::set_control_id(label, id);
  label->setAlignment(alignment | Qt::AlignVCenter);
  label->setGeometry(to_pixels({at.x, at.y, width, FieldHeight}));
  return label;
}

void c_view_mess_form::set_captions() {
  m_mode_box->setTitle(zov::gui::text(plugin_ids::text::DisplayOfValues));
  m_absolute->setText(zov::gui::text(plugin_ids::text::Absolute));
  m_relative->setText(zov::gui::text(plugin_ids::text::Relative));
  // Boxes and groups share an index because build_form adds one box per group in order.
  for (std::size_t index = 0; index < m_boxes.size(); ++index)
    m_boxes[index]->setTitle(zov::gui::text(m_layout.groups[index].caption));
  if (document())
    setAccessibleName(zov::gui::to_qstring(document()->title()));
}

int c_view_mess_form::display_mode() const {
  return m_relative->isChecked() ? rpc_display_mode::relative : rpc_display_mode::absolute;
}

// The first match wins. If a layout showed an item in two rows, show_item would update only the
// first, while refresh_all would update both.
const c_view_mess_form::field* c_view_mess_form::field_of(uint16_t item) const {
  for (const field& row : m_fields)
    if (row.row->item == item)
      return &row;
  return nullptr;
}

c_fitting_label* c_view_mess_form::name_field(uint16_t item) const {
  const field* row = field_of(item);
  return row ? row->name : nullptr;
}

c_fitting_label* c_view_mess_form::value_field(uint16_t item) const {
  const field* row = field_of(item);
  return row ? row->value : nullptr;
}

// An item the document lacks leaves both fields with their previous text, which is "---" at the
// start.
void c_view_mess_form::show_row(const field& row, int mode, int decimals) {
  c_mess_item* item = mess_item(row.row->item);
  if (!item)
    return;
  row.name->set_whole_text(shown_device_text(mess_item_name(*item)));
  row.value->set_whole_text(shown_device_text(mess_item_value(*item, mode, decimals)));
}

void c_view_mess_form::refresh_all() {
  if (!c_exe_interface_holder::get_interface_v01() || !document())
    return;
  // Read once, so that all rows of a pass use the same mode.
  const int mode = display_mode();
  set_host_progress(0);
  for (const field& row : m_fields) {
    show_row(row, mode, row.row->decimals);
    // Progress follows the item's index, not the row's position: item 5 of 20 gives 25. It rises
    // steadily only if the rows are in item order, and m_item_count must not be 0 when there are
    // rows.
    set_host_progress(row.row->item * 100 / m_item_count);
  }
  set_host_progress(100);
}

void c_view_mess_form::show_item(uint16_t item) {
  if (!c_exe_interface_holder::get_interface_v01() || !document())
    return;
  if (const field* row = field_of(item))
    show_row(*row, display_mode(), row->row->update_decimals);
}

void c_view_mess_form::print() {
  std::vector<std::vector<std::string>> rows;
  auto next_field = m_fields.begin(); // the fields follow the groups' rows in order
  for (std::size_t index = 0; index < m_boxes.size(); ++index) {
    rows.push_back({zov::gui::to_utf8(m_boxes[index]->title())});
    // next_field runs on across the groups: with groups of 3 and 2 rows, the first takes fields 0
    // to 2 and the second 3 and 4. Adding fields in another order in build_form would put values
    // under the wrong caption.
    for (std::size_t count = 0; count < m_layout.groups[index].rows.size(); ++count, ++next_field)
      rows.push_back({zov::gui::to_utf8(next_field->name->whole_text()),
                      zov::gui::to_utf8(next_field->value->whole_text())});
    rows.push_back({});
  }
  const zov::gui::Document* doc = document();
  print_through_list_output({zov::load_string(plugin_ids::text::DataColumn),
                             zov::load_string(plugin_ids::text::MeasuredValuesColumn)},
                            rows, doc ? std::optional<std::string>(doc->title()) : std::nullopt);
}

void c_view_mess_form::run_handler(const char* context, const std::function<void()>& work) {
  // The resource scope lies inside the guard, so unwinding ends it before the guard handles an
  // exception. Handlers need the guard because Qt does not support exceptions leaving a slot.
  zov::guard_boundary(context, [&] {
    const c_res_scope resources;
    work();
  });
}
