/*
 * Shows a number with its limits and changes m_value only when on_ok finds the typed number
 * acceptable. Each limit comes in twice, as a text that is shown and as a number that is checked,
 * so the opener must keep the two in agreement. It fills the members before the run, as
 * on_init_dialog copies them into the controls. A refused entry leaves m_value as it was and the
 * dialog open.
 */
#include "plugin/dialogs/c_dlg_value_range.h"

#include "common/controls/num_edit.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/plain_numbers.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <initializer_list>

using value_dialogs::shown_label;
using value_dialogs::titled_group;

c_dlg_value_range::c_dlg_value_range(QWidget* parent)
    : c_dlg_sizing_base(plugin_ids::dialog::ValueRange, parent), m_value_field(new CNumEdit) {
  using namespace plugin_ids::text;
  add_control(IdcValue, m_value_field);
  m_value_field->setAccessibleName(zov::gui::text(ValueColumn));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titled_group(*this, IdcMinimumGroup, MinimumColumn,
                                 {shown_label(*this, IdcMinimum), shown_label(*this, IdcMinimumUnit)}));
  layout->addWidget(titled_group(*this, IdcValueGroup, ValueColumn, {m_value_field, shown_label(*this, IdcValueUnit)}));
  layout->addWidget(titled_group(*this, IdcMaximumGroup, MaximumColumn,
                                 {shown_label(*this, IdcMaximum), shown_label(*this, IdcMaximumUnit)}));
  layout->addLayout(value_dialogs::ok_cancel_row(*this));
}

void c_dlg_value_range::on_init_dialog() {
  c_dlg_sizing_base::on_init_dialog();
  const QString unit = value_dialogs::shown_device_text(m_unit);
  for (const int id : {IdcMinimumUnit, IdcValueUnit, IdcMaximumUnit})
    item_as<QLabel>(id)->setText(unit);
  item_as<QLabel>(IdcMinimum)->setText(value_dialogs::shown_device_text(m_minimum_text));
  item_as<QLabel>(IdcMaximum)->setText(value_dialogs::shown_device_text(m_maximum_text));
  setWindowTitle(value_dialogs::shown_device_text(m_caption));
  m_value_field->SetDecimalLimit(m_decimals);
  // Fifteen significant digits show 0.1 as 0.1, where seventeen would give 0.10000000000000001.
  // Trailing zeros are dropped, and values from 1e15 up take the exponent form.
  m_value_field->setText(QString::number(m_value, 'g', 15));
}

void c_dlg_value_range::on_ok() {
  const std::optional<double> number = m_value_field->TypedNumber();
  if (!number)
    return refuse(plugin_ids::text::NotANumber);
  // With limits 0.5 and 2.5, the number 2.5 is taken and 2.51 refused.
  if (*number < m_minimum || *number > m_maximum)
    return refuse(plugin_ids::text::KeepWithinRange);
  m_value = *number;
  c_dlg_sizing_base::on_ok();
}

void c_dlg_value_range::refuse(unsigned message) {
  zov::message_box(zov::load_string(message), "", zov::mb::Ok);
  // With the whole text selected, the next character typed replaces the refused entry.
  m_value_field->setFocus();
  m_value_field->selectAll();
}
