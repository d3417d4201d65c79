/*
 * Two modal dialogs edit the usage and debounce time of one digital input through session
 * parameters, and the first also steps the input's function. on_init_dialog binds the parameters
 * to the input, fills the controls and keeps opening values. on_ok checks the entries before it
 * writes and reaches Dialog::on_ok only if they pass, so a rejected entry leaves the dialog open.
 * The function is the exception to writing at OK: step() writes it at once, which is why
 * c_dlg_dig_input needs an on_cancel that puts it back.
 */
#include "plugin/dialogs/c_dlg_dig_input.h"

#include "common/controls/num_edit.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/texts.h"
#include "plugin/core/c_parameter_spin.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/dig_io_settings.h"
#include "plugin/dialogs/c_value_dialog_parts.h"
#include "plugin/dialogs/dialog_ids.h"
#include "plugin/dialogs/io_dialog_parts.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <cmath>

using namespace plugin_ids::text;
using value_dialogs::shown_label;
using value_dialogs::titled_group;

namespace {

// The order is part of the data: both dialogs use the raw usage value as the box index and write
// the index back, so index 1 stands for UsageActive1 and 2 for UsageActive0.
constexpr std::initializer_list<unsigned> UsageEntries{UsageInactive, UsageActive1, UsageActive0};

} // namespace

// ---- c_dlg_dig_input ----

c_dlg_dig_input::c_dlg_dig_input(QWidget* parent)
    : Dialog(plugin_ids::dialog::DigitalInput, parent),
      m_usage_box(io_dialogs::text_box(*this, IdcUsage, UsageGroup, UsageEntries)),
      m_debounce_field(io_dialogs::number_field(*this, IdcDebounce, DebounceTime)),
      m_function_text(shown_label(*this, IdcFunctionText)), m_spin(new value_dialogs::c_up_down) {
  add_control(IdcSpin, m_spin);
  m_spin->setAccessibleName(zov::gui::text(RoutingGroup));
  // The label's text changes with each step; room for 32 average characters keeps it from
  // shrinking to a short name.
  m_function_text->setMinimumWidth(fontMetrics().averageCharWidth() * 32);
  connect(m_spin, &value_dialogs::c_up_down::stepped, this, [this](int change) { step(change); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titled_group(*this, IdcUsageGroup, UsageGroup, {m_usage_box}));
  layout->addWidget(titled_group(*this, IdcDebounceGroup, DebounceTime, {m_debounce_field}));
  layout->addWidget(titled_group(*this, IdcRoutingGroup, RoutingGroup, {m_function_text, m_spin}));
  layout->addLayout(value_dialogs::ok_cancel_row(*this));
}

void c_dlg_dig_input::on_init_dialog() {
  const c_res_scope resources;
  io_dialogs::set_caption_and_close(*this, InputLabel, m_input + 1);
  // m_input counts from 0 but parameter elements count from 1, so input 0 is element 1, the same
  // number the caption shows.
  const auto element = static_cast<uint16_t>(m_input + 1);
  m_function = io_dialogs::session_parameter(dig_io::FunctionParameter, element);
  m_debounce = io_dialogs::session_parameter(dig_io::DebounceParameter, element);
  m_usage = io_dialogs::session_parameter(dig_io::UsageParameter, element);
  const bool readable = m_function.read_info() != 0;
  // Index -1 shows no selection when the usage can't be read; on_ok then refuses until the user
  // picks an entry.
  m_usage_box->setCurrentIndex(m_usage.read_info() ? int(m_usage.get_value()) : -1);
  std::string text;
  if (m_debounce.read_info() && m_debounce.get_value_text(text))
    m_debounce_field->setText(zov::gui::to_qstring(text));
  if (readable && m_function.get_current_choice_text(element, text))
    m_function_text->setText(value_dialogs::shown_device_text(text));
  // Taken before the arrows can change anything, since on_cancel compares with it and writes it
  // back.
  m_function_at_opening = m_function.get_value();
  // The comparison is zero-based: with DI 1 to DI 10 fixed, m_input 9 (DI 10) leaves the arrows
  // disabled and 10 (DI 11) enables them.
  m_spin->setEnabled(m_input >= dig_io::FixedRoutingInputs);
}

// Each step goes into the edit session at once; a refused step changes nothing.
void c_dlg_dig_input::step(int change) {
  if (const std::optional<std::string> text = step_routing_slot(m_function, change))
    m_function_text->setText(value_dialogs::shown_device_text(*text));
}

// Reports a refusal to the user itself, so the caller has only to stop on false.
bool c_dlg_dig_input::write_or_refuse(c_parameter& parameter, double value) {
  if (parameter.write_value(value))
    return true;
  zov::message_box(zov::load_string(WrongValue), "", zov::mb::Ok);
  return false;
}

void c_dlg_dig_input::on_ok() {
  const c_res_scope resources;
  const std::optional<int32_t> debounce = io_dialogs::checked_number(*m_debounce_field, 0, MaxDebounce);
  if (!debounce)
    return;
  const int usage = m_usage_box->currentIndex();
  // Catches the empty selection (-1) as well, before either value is written.
  if (usage < 0 || usage > 2) {
    zov::message_box(zov::load_string(WrongValue), "", zov::mb::Ok);
    return;
  }
  // The || chain stops at the first refusal: if the usage is refused, the debounce time isn't
  // tried and one message appears.
  if (!write_or_refuse(m_usage, usage) || !write_or_refuse(m_debounce, *debounce))
    return;
  Dialog::on_ok();
}

void c_dlg_dig_input::on_cancel() {
  // Stepping away and back to the opening value needs no write, so the session is touched only if
  // the function really differs.
  if (m_function.get_value() != m_function_at_opening)
    m_function.write_value(m_function_at_opening);
  Dialog::on_cancel();
}

// ---- c_dlg_dig_debounce ----

c_dlg_dig_debounce::c_dlg_dig_debounce(QWidget* parent)
    : Dialog(plugin_ids::dialog::DigitalInputDebounce, parent),
      m_usage_box(io_dialogs::text_box(*this, IdcUsage, UsageGroup, UsageEntries)),
      m_debounce_field(io_dialogs::number_field(*this, IdcDebounce, DebounceTime)),
      m_minimum_text(shown_label(*this, IdcMinimum)),
      m_maximum_text(shown_label(*this, IdcMaximum)) {
  auto* limits = new QGridLayout;
  limits->addWidget(shown_label(*this, IdcMinimumLabel), 0, 0);
  limits->addWidget(m_minimum_text, 0, 1);
  limits->addWidget(shown_label(*this, IdcMaximumLabel), 1, 0);
  limits->addWidget(m_maximum_text, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titled_group(*this, IdcUsageGroup, UsageGroup, {m_usage_box}));
  layout->addWidget(titled_group(*this, IdcDebounceGroup, DebounceTime, {m_debounce_field}));
  layout->addLayout(limits);
  layout->addLayout(value_dialogs::ok_cancel_row(*this));
}

void c_dlg_dig_debounce::on_init_dialog() {
  const c_res_scope resources;
  // m_input_number already counts from 1 and is used as the element unchanged, unlike m_input in
  // c_dlg_dig_input.
  m_debounce = io_dialogs::session_parameter(dig_io::DebounceParameter, m_input_number);
  m_debounce.read_info();
  // The opening values of debounce and usage are what on_ok compares with to decide whether to
  // write.
  m_debounce_at_opening = m_debounce.get_value();
  m_maximum = m_debounce.get_max();
  m_minimum = m_debounce.get_min();
  m_usage = io_dialogs::session_parameter(dig_io::UsageParameter, m_input_number);
  m_usage.read_info();
  m_usage_at_opening = m_usage.get_value();

  io_dialogs::set_caption_and_close(*this, InputLabel, m_input_number);
  set_item_text(IdcMinimumLabel, zov::load_string(MinimumColumn));
  set_item_text(IdcMaximumLabel, zov::load_string(MaximumColumn));
  m_usage_box->setCurrentIndex(int(m_usage_at_opening));
  m_debounce_field->setText(zov::gui::to_qstring(io_dialogs::whole_number_text(m_debounce_at_opening)));
  m_minimum_text->setText(zov::gui::to_qstring(io_dialogs::whole_number_text(m_minimum)));
  m_maximum_text->setText(zov::gui::to_qstring(io_dialogs::whole_number_text(m_maximum)));
}

void c_dlg_dig_debounce::on_ok() {
  const c_res_scope resources;
  // The limits are doubles; rounding to the nearest integer keeps a maximum held as 15999.9999 at
  // 16000, where a plain cast would give 15999.
  const std::optional<int32_t> debounce =
      io_dialogs::checked_number(*m_debounce_field, int32_t(std::lround(m_minimum)), int32_t(std::lround(m_maximum)));
  if (!debounce)
    return;
  // An unchanged entry is neither written nor flagged: opened at 20 and confirmed at 20, m_changed
  // stays as it was.
  if (*debounce != m_debounce_at_opening) {
    m_debounce.write_value(*debounce);
    m_changed = 1;
  }
  const int usage = m_usage_box->currentIndex();
  // An empty selection (-1) is passed over here instead of refused, so the dialog closes and the
  // usage keeps its value.
  if (usage >= 0 && usage != m_usage_at_opening) {
    m_usage.write_value(usage);
    m_changed = 1;
  }
  Dialog::on_ok();
}
