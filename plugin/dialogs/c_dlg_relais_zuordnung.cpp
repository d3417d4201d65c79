/*
 * Steps one routing slot of a relay with the arrows and shows the text of each new value. Opening
 * binds m_parameter to the relay and slot and keeps the value found there; every step then works
 * on that same parameter. Because steps take effect at once, OK has nothing left to write and
 * Cancel has to restore the kept value.
 */
#include "plugin/dialogs/c_dlg_relais_zuordnung.h"

#include "platform/core/resource_scope_port.h"
#include "platform/gui/qt_convert.h"
#include "plugin/core/c_parameter_spin.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/print_texts.h"

#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include <string>

c_dlg_relais_zuordnung::c_dlg_relais_zuordnung(QWidget* parent)
    : zov::gui::Dialog(plugin_ids::dialog::RelaisZuordnung, parent), m_group(new QGroupBox), m_value_text(new QLabel),
      m_up_down(new value_dialogs::c_up_down) {
  add_control(IdcSlotGroup, m_group);
  connect(m_up_down, &value_dialogs::c_up_down::stepped, this, [this](int change) { step(change); });
  m_group->setLayout(value_dialogs::value_row(*this, m_value_text, IdcValueText, m_up_down, IdcUpDown, 32));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(m_group);
  layout->addLayout(value_dialogs::ok_cancel_row(*this));
}

void c_dlg_relais_zuordnung::on_init_dialog() {
  using namespace plugin_ids::text;
  setWindowTitle(zov::gui::to_qstring(
      zov::fill_placeholders(zov::load_string(RelayLabel), {std::to_string(m_relay + FirstRelayName)})));
  m_group->setTitle(
      zov::gui::to_qstring(zov::fill_placeholders(zov::load_string(RoutingSlotGroup), {std::to_string(m_slot + 1)})));
  m_group->setAccessibleName(m_group->title());
  m_parameter.select_set(0);
  // The relay chooses the parameter and the slot its element: relay 2, slot 0 is parameter 208,
  // element 1, shown under the name number 13.
  m_parameter.set_number(FirstRelayParameter + static_cast<uint32_t>(m_relay));
  m_parameter.select_index(static_cast<uint16_t>(m_slot + 1));
  // Must be taken before the first step, since on_cancel has no other record of the old value.
  m_starting_value = m_parameter.get_value();
  if (const std::optional<std::string> text = routing_slot_text(m_parameter))
    value_dialogs::show_value_text(*m_value_text, *text);
}

void c_dlg_relais_zuordnung::step(int change) {
  // When a step yields no text, the label keeps the previous one.
  if (const std::optional<std::string> text = step_routing_slot(m_parameter, change))
    value_dialogs::show_value_text(*m_value_text, *text);
}

void c_dlg_relais_zuordnung::on_cancel() {
  m_parameter.write_value(m_starting_value);
  zov::gui::Dialog::on_cancel();
}
