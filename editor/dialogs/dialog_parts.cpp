/*
 * Builds the parts that the dialogs are put together from. A dialog's constructor takes its number
 * fields from whole_number_spin and its buttons from ok_cancel_row, and its on_ok passes the same
 * fields to validated_number. Nothing here remembers a field's bounds for that check, so the
 * caller has to give the same minimum and maximum both times.
 */
#include "editor/dialogs/dialog_parts.h"

#include "common/controls/num_edit.h"
#include "common/controls/num_spin_ctrl.h"
#include "editor/dialogs/dialog_texts.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/dialog.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>
#include <cmath>


namespace pentrix {

QString qt_filled(unsigned id, std::initializer_list<std::string_view> values) {
  return QString::fromStdString(zov::fill_placeholders(zov::load_string(id), values));
}

// The row comes back without a parent, so the caller has to add it to the dialog's layout. The
// clicks go to QDialog's virtual accept and reject, so a dialog's own override of them runs.
QHBoxLayout* ok_cancel_row(zov::gui::Dialog& dialog, bool with_cancel) {
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  auto* ok = new QPushButton(zov::gui::text(texts::ok));
  ok->setDefault(true);
  dialog.add_control(zov::IdOk, ok);
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  row->addWidget(ok);
  if (with_cancel) {
    auto* cancel = new QPushButton(zov::gui::text(texts::cancel));
    dialog.add_control(zov::IdCancel, cancel);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    row->addWidget(cancel);
  }
  return row;
}

WholeNumberSpin whole_number_spin(int minimum, int maximum, int value) {
  const WholeNumberSpin field = make_whole_number_spin(nullptr, float(minimum), float(maximum), 1, float(value));
  // The edit was created with the narrow bounds and has them replaced here; the arrows are given
  // minimum .. maximum separately.
  field.edit->SetLimits(zov::controls::NumEditModel::LowestLimit, zov::controls::NumEditModel::HighestLimit);
  field.spin->SetArrowRange(float(minimum), float(maximum));
  field.edit->setMinimumWidth(70);
  return field;
}

std::optional<int> validated_number(CNumEdit& field, int minimum, int maximum) {
  const std::optional<double> value = field.TypedNumber();
  // Comparing with trunc refuses fractions: 12.5 becomes 12 and differs, 12.0 passes. The bounds
  // are checked before the cast, so the value fits an int.
  if (value && *value == std::trunc(*value) && *value >= minimum && *value <= maximum)
    return static_cast<int>(*value);
  zov::message_box(zov::fill_placeholders(zov::load_string(texts::enter_integer), {std::to_string(minimum), std::to_string(maximum)}),
                   "", zov::mb::Ok | zov::mb::IconWarning);
  field.setFocus(Qt::OtherFocusReason);
  field.selectAll();
  return std::nullopt;
}

} // namespace pentrix
