/*
 * Sends each arrow press, and the first display, through step(), where spin_parameter acts on the
 * parameter and returns the text to show. on_init_dialog reads the starting value before the first
 * step, and on_cancel writes it back.
 */
#include "plugin/dialogs/c_dlg_spin_value.h"

#include "plugin/core/c_parameter.h"
#include "plugin/core/c_parameter_spin.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QLabel>
#include <QVBoxLayout>

c_dlg_spin_value::c_dlg_spin_value(QWidget* parent)
    : c_dlg_sizing_base(plugin_ids::dialog::SpinValue, parent), m_value_text(new QLabel),
      m_up_down(new value_dialogs::c_up_down) {
  // Only the sign of the change counts: +5 still moves by one step.
  connect(m_up_down, &value_dialogs::c_up_down::stepped, this, [this](int change) { step(change > 0 ? +1 : -1); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(value_dialogs::value_row(*this, m_value_text, IdcValueText, m_up_down, IdcUpDown, 24));
  layout->addLayout(value_dialogs::ok_cancel_row(*this));
}

void c_dlg_spin_value::on_init_dialog() {
  c_dlg_sizing_base::on_init_dialog();
  setWindowTitle(value_dialogs::shown_device_text(m_caption));
  if (m_parameter)
    m_starting_value = m_parameter->get_value();
  // Direction 0 fills the text at opening by the same path as the arrows.
  step(0);
}

void c_dlg_spin_value::step(int direction) {
  const std::string text = m_parameter ? spin_parameter(*m_parameter, direction) : unreadable_value_text;
  value_dialogs::show_value_text(*m_value_text, text);
}

void c_dlg_spin_value::on_cancel() {
  // Written back even when no arrow was pressed, and before the base handles the cancel.
  if (m_parameter)
    m_parameter->write_value(m_starting_value);
  c_dlg_sizing_base::on_cancel();
}
