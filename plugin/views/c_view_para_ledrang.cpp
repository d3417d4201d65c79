/*
 * Shows the slots of one LED and writes each change as the user makes it. The start timer and the
 * LED arrows go through show_led, which sets m_led and reads every slot through m_routing; the
 * kind boxes and function arrows lead to set_kind and step_function, which act on the LED in
 * m_led. After a change the function name shown comes from m_routing and not from the user's pick.
 * Until the timer has called show_led(1), m_led is 0 and no LED is shown.
 */
#include "plugin/views/c_view_para_ledrang.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/control_ids.h"
#include "platform/gui/document.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/print_through_list_output.h"
#include "plugin/views/view_keys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace {

using zov::gui::to_qstring;

// The position in this array is the kind: set_captions adds the texts in this order, and the box's
// index is what set_kind writes and show_slot sets. Another order would show and write the wrong
// kinds.
constexpr unsigned KindTexts[] = {20158, 20159, 20160}; // "-", "Eingang", "Ausgang"
constexpr const char* unreadable = "-?-";

// The parent owns the new control and deletes it. The control is returned so that the constructor
// can use this in its initializer list.
template <class Widget>
Widget* control(QWidget* parent, int id, Widget* widget) {
  widget->setParent(parent);
  zov::gui::set_control_id(widget, id);
  return widget;
}

} // namespace

c_view_para_ledrang::c_view_para_ledrang()
    : c_form_view(view_key::para_ledrang, {StartTimer, StartDelay}),
      m_led_label(control(this, IdcLedLabel, new QLabel)),
      m_led_spin(control(this, IdcLedSpin, new value_dialogs::c_up_down)) {
  auto* layout = new QVBoxLayout(this);
  auto* led_row = new QHBoxLayout;
  led_row->addWidget(m_led_label);
  led_row->addWidget(m_led_spin);
  led_row->addStretch(1);
  layout->addLayout(led_row);
  // Only the sign of the step counts, so each one moves by a single LED. There is no wrap-around:
  // from LED 11 a step up asks for 12, which show_led ignores.
  connect(m_led_spin, &value_dialogs::c_up_down::stepped, this, [this](int change) {
    show_led(m_led + (change > 0 ? 1 : -1));
  });
  for (int slot = 1; slot <= led_routing::slot_count; ++slot) {
    // Slots count from 1, the arrays from 0: slot 1 takes SlotIds[0], with group 700 and kind box
    // 703.
    const slot_ids& ids = SlotIds[std::size_t(slot - 1)];
    slot_controls& controls = m_slots[std::size_t(slot - 1)];
    controls.group = control(this, ids.group, new QGroupBox);
    controls.kind = control(controls.group, ids.kind, new QComboBox);
    controls.name = control(controls.group, ids.name, new QLabel);
    controls.spin = control(controls.group, ids.spin, new value_dialogs::c_up_down);
    controls.name->setMinimumWidth(220);
    auto* row = new QHBoxLayout(controls.group);
    row->addWidget(controls.kind);
    row->addWidget(controls.name, 1);
    row->addWidget(controls.spin);
    layout->addWidget(controls.group);
    // activated is sent for the user's picks only, so an index set by the code never leads to a
    // write.
    connect(controls.kind, &QComboBox::activated, this, [this, slot](int kind) { set_kind(slot, kind); });
    connect(controls.spin, &value_dialogs::c_up_down::stepped, this,
            [this, slot](int change) { step_function(slot, change > 0 ? 1 : -1); });
  }
  layout->addStretch(1);
}

void c_view_para_ledrang::on_initial_update() {
  // The parameter set has to be chosen before the base class goes on, so that the reads after the
  // opening use it.
  m_routing.select_set(parameter_view_set());
  c_form_view::on_initial_update();
}

void c_view_para_ledrang::set_captions() {
  m_led_spin->setAccessibleName(zov::gui::text(plugin_ids::text::ChooseLed));
  for (int slot = 1; slot <= led_routing::slot_count; ++slot) {
    slot_controls& controls = m_slots[std::size_t(slot - 1)];
    const QString group = to_qstring(zov::fill_placeholders(zov::load_string(plugin_ids::text::LedFunctionSlot), {std::to_string(slot)}));
    controls.group->setTitle(group);
    controls.group->setAccessibleName(group);
    // Emptied first, so that a repeated call leaves three entries and not six, and the index still
    // equals the kind.
    controls.kind->clear();
    for (const unsigned text : KindTexts)
      controls.kind->addItem(zov::gui::text(text));
    controls.kind->setAccessibleName(group);
    controls.name->setAccessibleName(group);
    controls.spin->setAccessibleName(group + " " + zov::gui::text(plugin_ids::text::StepLedFunction));
  }
}

void c_view_para_ledrang::on_timer(unsigned id) {
  if (id != StartTimer)
    return;
  timers().kill(StartTimer);
  show_led(1);
}

void c_view_para_ledrang::show_led(int n) {
  if (!led_routing::is_led(n))
    return;
  const c_res_scope resources;
  const c_exe_wait_cursor wait;
  m_led = n;
  // Decided each time an LED is shown. A change of mode reaches the controls with the next
  // show_led only, so step_function and set_kind ask for the mode themselves.
  const bool editable = led_routing::is_changeable(n) && parameter_editing_allowed();
  for (const slot_controls& controls : m_slots) {
    controls.kind->setEnabled(editable);
    controls.spin->setEnabled(editable);
  }
  m_led_label->setText(to_qstring(led_routing::led_name(n)));
  m_led_label->setAccessibleName(m_led_label->text());
  for (int slot = 1; slot <= led_routing::slot_count; ++slot)
    show_slot(slot);
}

void c_view_para_ledrang::show_slot(int slot) {
  const std::optional<led_slot> read = m_routing.read_slot(m_led, slot);
  slot_controls& controls = m_slots[std::size_t(slot - 1)];
  const QSignalBlocker quiet(controls.kind);
  // Index -1 leaves the box empty, after a failed read as well as for a kind outside the list. The
  // name falls back on its own: a slot with a known kind but no text shows that kind beside "-?-".
  controls.kind->setCurrentIndex(read && led_routing::is_kind(read->kind) ? read->kind : -1);
  controls.name->setText(to_qstring(read && read->text ? *read->text : unreadable));
}

void c_view_para_ledrang::step_function(int slot, int change) {
  if (!parameter_editing_allowed() || !led_routing::is_slot(slot))
    return;
  // Without a result the old name stays on the form.
  if (const std::optional<std::string> text = m_routing.step_function(m_led, slot, change))
    name(slot).setText(to_qstring(*text));
}

void c_view_para_ledrang::set_kind(int slot, int kind) {
  if (!parameter_editing_allowed() || !led_routing::is_kind(kind) || !led_routing::is_slot(slot))
    return;
  // After an accepted write the box keeps the user's pick and only the name is read again; if that
  // read brings no text, the old name stays.
  if (m_routing.write_kind(m_led, slot, kind)) {
    if (const std::optional<led_slot> read = m_routing.read_slot(m_led, slot); read && read->text)
      name(slot).setText(to_qstring(*read->text));
    return;
  }
  // Refused: the box shows the kind the relay still holds.
  const std::optional<led_slot> read = m_routing.read_slot(m_led, slot);
  const QSignalBlocker quiet(&kind_box(slot));
  kind_box(slot).setCurrentIndex(read && led_routing::is_kind(read->kind) ? read->kind : -1);
}

void c_view_para_ledrang::print() {
  const zov::gui::Document* doc = document();
  if (!doc)
    return;
  std::vector<std::string> columns;
  {
    const c_res_scope resources;
    columns = {zov::load_string(plugin_ids::text::NumberColumn), zov::load_string(plugin_ids::text::FunctionColumn), zov::load_string(plugin_ids::text::RoutingColumn)};
  }
  // The LED's name stands alone in the first row, and the empty second row separates it from the
  // slots. The texts come from the controls, so the printout shows what the form shows, "-?-"
  // included.
  std::vector<std::vector<std::string>> rows{{zov::gui::to_utf8(m_led_label->text())}, {}};
  for (const slot_controls& controls : m_slots)
    rows.push_back({zov::gui::to_utf8(controls.group->title()), zov::gui::to_utf8(controls.kind->currentText()),
                    zov::gui::to_utf8(controls.name->text())});
  print_through_list_output(columns, rows, doc->title());
}
