/*
 * Builds and reads the controls of number and choice dialogs: the builders register each control
 * with the dialog under its id and name it from the string table, and checked_number later
 * validates what was typed.
 */
#include "plugin/dialogs/io_dialog_parts.h"

#include "common/controls/num_edit.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/dialog.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "platform/text/text_fill.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/dialog_ids.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>

#include <cmath>

namespace io_dialogs {


QComboBox* text_box(zov::gui::Dialog& dialog, int id, unsigned name, std::initializer_list<unsigned> entries) {
  auto* box = new QComboBox;
  dialog.add_control(id, box);
  box->setAccessibleName(zov::gui::text(name));
  for (const unsigned entry : entries)
    box->addItem(zov::gui::text(entry));
  // Qt makes the first added entry current by itself; -1 undoes that, so the box shows no choice
  // until the caller sets one.
  box->setCurrentIndex(-1);
  return box;
}

CNumEdit* number_field(zov::gui::Dialog& dialog, int id, unsigned name) {
  auto* field = new CNumEdit;
  field->SetDecimalLimit(0);
  dialog.add_control(id, field);
  field->setAccessibleName(zov::gui::text(name));
  return field;
}

// Both limits are allowed: for 0 to 100, 100 is returned, while 101 or no number brings up the
// message.
std::optional<int32_t> checked_number(CNumEdit& field, int32_t minimum, int32_t maximum) {
  const std::optional<double> number = field.TypedNumber();
  if (number && *number >= minimum && *number <= maximum)
    return static_cast<int32_t>(*number);
  zov::message_box(zov::fill_placeholders(zov::load_string(plugin_ids::text::WholeNumberRange),
                                     {std::to_string(minimum), std::to_string(maximum)}),
                   "", zov::mb::Ok);
  // Selecting the whole text after the message lets the next keystroke replace the refused value.
  field.setFocus();
  field.selectAll();
  return std::nullopt;
}

// Rounds to the nearest whole number, halves away from zero: 2.5 gives "3" and -2.5 gives "-3".
std::string whole_number_text(double value) { return std::to_string(std::lround(value)); }

c_parameter session_parameter(uint32_t number, uint16_t element) {
  c_parameter parameter(number);
  parameter.select_set(0);
  parameter.select_index(element);
  return parameter;
}

void set_caption(zov::gui::Dialog& dialog, unsigned caption, int number) {
  dialog.setWindowTitle(zov::gui::to_qstring(zov::fill_placeholders(zov::load_string(caption), {std::to_string(number)})));
}

void set_caption_and_close(zov::gui::Dialog& dialog, unsigned caption, int number) {
  set_caption(dialog, caption, number);
  dialog.set_item_text(zov::IdCancel, zov::load_string(plugin_ids::text::CloseButton));
}

} // namespace io_dialogs
