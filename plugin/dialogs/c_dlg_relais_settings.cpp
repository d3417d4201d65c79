/*
 * Edits the usage, hold time and acknowledgement of one relay in two dialogs that share
 * relay_settings_controls. Its read fills the controls and keeps the values found at opening;
 * write_changes later compares the controls with them, so read has to run first. Both dialogs
 * check the hold time before the first write, and a rejected number leaves the dialog open with
 * nothing written. The list dialog also shows the relay's routing slots, which a timer loads after
 * opening and which are edited one at a time in a dialog of their own.
 */
#include "plugin/dialogs/c_dlg_relais_settings.h"

#include "common/controls/num_edit.h"
#include "common/list/visual_list_ctrl.h"
#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/relais_settings.h"
#include "plugin/dialogs/c_dlg_relais_zuordnung.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/io_dialog_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <cmath>

using namespace plugin_ids::text;
using value_dialogs::shown_label;
using value_dialogs::titled_group;

// ---- The settings of a relay ----

relay_settings_controls::relay_settings_controls(zov::gui::Dialog& dialog, int usage_offset,
                                                 std::initializer_list<unsigned> usage_entries,
                                                 std::initializer_list<int> acknowledge_ids)
    : m_usage_offset(usage_offset), m_usage_box(io_dialogs::text_box(dialog, IdcUsage, UsageGroup, usage_entries)),
      m_hold_time_field(io_dialogs::number_field(dialog, IdcHoldTime, MinimumHoldTime)) {
  auto* acknowledge = new QGroupBox(zov::gui::text(AcknowledgeColumn));
  dialog.add_control(IdcAcknowledgeGroup, acknowledge);
  acknowledge->setAccessibleName(acknowledge->title());
  auto* buttons = new QHBoxLayout(acknowledge);
  unsigned text = Inactive;
  // The texts are consecutive ids from Inactive on, and the position of a button is the value it
  // stands for. The ids must therefore come with the inactive button first; the two dialogs give
  // 885 and 887 opposite meanings, so their constants are not interchangeable.
  for (const int id : acknowledge_ids) {
    QRadioButton* button = m_acknowledge_choice.add(dialog, id);
    button->setText(zov::gui::text(text++));
    buttons->addWidget(button);
  }
  m_acknowledge_group = acknowledge;
  m_usage_group = titled_group(dialog, IdcUsageGroup, UsageGroup, {m_usage_box});
  m_hold_group = titled_group(dialog, IdcHoldTimeGroup, MinimumHoldTime, {m_hold_time_field});
}

void relay_settings_controls::read(int relay) {
  // Relays count from 0 but parameter elements from 1: relay 0 is element 1.
  const auto element = static_cast<uint16_t>(relay + 1);
  m_acknowledge = io_dialogs::session_parameter(relais::AcknowledgeParameter, element);
  m_usage = io_dialogs::session_parameter(relais::UsageParameter, element);
  m_hold_time = io_dialogs::session_parameter(relais::HoldTimeParameter, element);
  m_acknowledge.read_info();
  m_acknowledge_at_opening = m_acknowledge.get_value();
  m_acknowledge_choice.set_choice(int(m_acknowledge_at_opening));
  m_hold_time.read_info();
  m_hold_at_opening = m_hold_time.get_value();
  m_hold_maximum = m_hold_time.get_max();
  m_hold_minimum = m_hold_time.get_min();
  m_usage.read_info();
  m_usage_at_opening = m_usage.get_value();
  // Turns the value into a box index. With offset 1, value 2 selects entry 1, while value 0 gives
  // -1, which leaves the box without a choice, and write_changes then skips the usage.
  m_usage_box->setCurrentIndex(int(m_usage_at_opening) - m_usage_offset);
  m_hold_time_field->setText(zov::gui::to_qstring(io_dialogs::whole_number_text(m_hold_at_opening)));
}

int relay_settings_controls::write_changes(int32_t hold_time) {
  int written = 0;
  // Compares with the value at opening, not with the device's present one, so a setting the user
  // left alone is not written again.
  const auto write_changed = [&written](c_parameter& parameter, double value, double at_opening) {
    if (value == at_opening)
      return;
    parameter.write_value(value);
    written = 1;
  };
  write_changed(m_hold_time, hold_time, m_hold_at_opening);
  // Adding the offset undoes the subtraction in read: entry 1 with offset 1 is written as 2.
  if (m_usage_box->currentIndex() >= 0)
    write_changed(m_usage, m_usage_box->currentIndex() + m_usage_offset, m_usage_at_opening);
  // A negative choice means that no button is chosen, so the acknowledgement keeps its value.
  if (m_acknowledge_choice.choice() >= 0)
    write_changed(m_acknowledge, m_acknowledge_choice.choice(), m_acknowledge_at_opening);
  return written;
}

// ---- c_dlg_relais_settings ----

c_dlg_relais_settings::c_dlg_relais_settings(QWidget* parent)
    : Dialog(plugin_ids::dialog::RelaySettings, parent),
      m_settings(*this, 1, {NormallyOpen, NormallyClosed}, {IdcAckInactive, IdcAckActive}),
      m_minimum(shown_label(*this, IdcMinimum)), m_maximum(shown_label(*this, IdcMaximum)) {
  auto* limits = new QGridLayout;
  limits->addWidget(shown_label(*this, IdcMinimumLabel), 0, 0);
  limits->addWidget(m_minimum, 0, 1);
  limits->addWidget(shown_label(*this, IdcMaximumLabel), 1, 0);
  limits->addWidget(m_maximum, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_settings.usage_group());
  layout->addWidget(m_settings.hold_time_group());
  layout->addLayout(limits);
  layout->addWidget(m_settings.acknowledge_group());
  layout->addLayout(value_dialogs::ok_cancel_row(*this));
}

void c_dlg_relais_settings::on_init_dialog() {
  const c_res_scope resources;
  // The shown name starts at 11: relay number 1 appears as 11.
  io_dialogs::set_caption_and_close(*this, RelayLabel, m_relay_number + 10);
  set_item_text(IdcMinimumLabel, zov::load_string(MinimumColumn));
  set_item_text(IdcMaximumLabel, zov::load_string(MaximumColumn));
  // Has to precede the two limit texts, because the limits are 0 until read has fetched them. The
  // relay number counts from 1, read expects it from 0.
  m_settings.read(m_relay_number - 1);
  m_minimum->setText(zov::gui::to_qstring(io_dialogs::whole_number_text(m_settings.hold_time_minimum())));
  m_maximum->setText(zov::gui::to_qstring(io_dialogs::whole_number_text(m_settings.hold_time_maximum())));
}

void c_dlg_relais_settings::on_ok() {
  const c_res_scope resources;
  // The limits arrive as doubles and are rounded to the nearest whole number for the check.
  // Without a valid number the dialog stays open and nothing is written.
  const std::optional<int32_t> hold_time =
      io_dialogs::checked_number(m_settings.hold_time_field(), int32_t(std::lround(m_settings.hold_time_minimum())),
                                 int32_t(std::lround(m_settings.hold_time_maximum())));
  if (!hold_time)
    return;
  // The flag is only ever raised here, so an OK without changes leaves it as the opener set it.
  if (m_settings.write_changes(*hold_time))
    m_changed = 1;
  Dialog::on_ok();
}

// ---- c_dlg_relais_list ----

c_dlg_relais_list::c_dlg_relais_list(QWidget* parent)
    : Dialog(plugin_ids::dialog::RelayList, parent),
      m_settings(*this, 0, {UsageNotUsed, NormallyOpen, NormallyClosed}, {IdcAckInactive, IdcAckActive}),
      m_slots(new TVisualListCtrl), m_timers([this](unsigned id) {
        if (id == SlotTimer)
          read_slots();
      }) {
  add_control(IdcSlots, m_slots);
  m_slots->setAccessibleName(zov::gui::text(SlotList));
  connect(m_slots, &QAbstractItemView::doubleClicked, this, [this] { edit_slot(); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_settings.usage_group());
  layout->addWidget(m_settings.hold_time_group());
  layout->addWidget(m_settings.acknowledge_group());
  layout->addWidget(titled_group(*this, IdcRoutingGroup, RoutingGroup, {m_slots}), 1);
  layout->addLayout(value_dialogs::ok_cancel_row(*this));
}

void c_dlg_relais_list::on_init_dialog() {
  const c_res_scope resources;
  io_dialogs::set_caption(*this, RelayLabel, m_relay + relais::FirstRelayName);
  m_slots->InsertColumn(0, zov::gui::text(FunctionAssignment), LVCFMT_LEFT, 100);
  m_slots->max_size_your_last_column();
  m_slots->SetHighlightType(TVisualListCtrl::HIGHLIGHT_ALLCOLUMNS);
  m_settings.read(m_relay);
  // Only the settings are read at once; the slot list stays empty until this timer fires.
  m_timers.set(SlotTimer, SlotDelay);
}

// Once, 500 ms after the dialog opened, so that it shows before the slots are read.
void c_dlg_relais_list::read_slots() {
  // Stopped before the device is read, so that a further tick does not start the reading again.
  m_timers.kill(SlotTimer);
  const c_res_scope resources;
  const c_exe_wait_cursor wait;
  const c_comm_lock lock;
  // Without a device client the list stays empty, and edit_slot then finds no row to edit.
  if (!c_exe_interface_holder::device_client())
    return;
  set_host_progress(0);
  const int count = relais::routing_slot_count(m_relay, relais::connected_software());
  m_slots->DeleteAllItems();
  for (int slot = 0; slot < count; ++slot) {
    // Percentage of the slots begun: with 8 slots the first gives 12 and the last 100. A count of
    // 0 does not enter the loop, so the division is never by zero.
    set_host_progress((slot + 1) * 100 / count);
    m_slots->InsertItem(slot, QString());
    show_slot(slot);
  }
  set_host_progress(0);
  // With one slot or none the list is disabled and receives no double clicks, so edit_slot is not
  // reached from it.
  m_slots->setEnabled(count > 1);
}

void c_dlg_relais_list::show_slot(int slot) {
  // Reads the routing anew on each call, so the row shows the stored value and not one handed over
  // by the slot dialog.
  const routing_item shown = relay_slot_item(read_routing(relais::slot_element(m_relay, slot), 0));
  m_slots->SetItemText(slot, 0, zov::gui::to_qstring(shown.text));
}

void c_dlg_relais_list::edit_slot() {
  const c_res_scope resources;
  const int slot = std::max(m_slots->GetCurSel(), 0);
  // Catches the empty list: no selection becomes row 0, and 0 >= 0 returns.
  if (slot >= m_slots->GetItemCount())
    return;
  c_dlg_relais_zuordnung slot_dialog(this);
  slot_dialog.m_relay = m_relay;
  slot_dialog.m_slot = slot;
  // Only OK needs a new text, since cancelling the slot dialog writes the old value back.
  if (slot_dialog.do_modal() == zov::IdOk)
    show_slot(slot);
}

void c_dlg_relais_list::on_ok() {
  const c_res_scope resources;
  // Checks against the fixed range of this dialog, not against the limits that read fetched from
  // the parameter.
  const std::optional<int32_t> hold_time = io_dialogs::checked_number(m_settings.hold_time_field(), 0, MaxHoldTime);
  if (!hold_time)
    return;
  m_settings.write_changes(*hold_time);
  Dialog::on_ok();
}

void c_dlg_relais_list::done(int result) {
  // Closing within the first 500 ms would otherwise leave the slot timer running and start the
  // reading for a dialog that is already closed.
  m_timers.kill_all();
  Dialog::done(result);
}
