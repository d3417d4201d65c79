/*
 * Carries values into the edit dialogs and back. Each run builds a dialog on the stack, fills its
 * public members, shows it modally and copies the result out only after OK, so after Cancel the
 * caller's selection or value is unchanged. Two templates hold the steps that the select and the
 * radio dialogs share.
 */
#include "plugin/dialogs/c_value_dialogs.h"

#include "platform/gui/main_window.h"
#include "plugin/dialogs/c_dlg_radio.h"
#include "plugin/dialogs/c_dlg_select.h"
#include "plugin/dialogs/c_dlg_spin_value.h"
#include "plugin/dialogs/c_dlg_value_range.h"

namespace {

bool ran_ok(zov::gui::Dialog& dialog) { return dialog.do_modal() == zov::IdOk; }

// Select needs the members m_caption, m_choices and m_choice. The array's size is deduced, so one
// body serves two and three choices; the strings are copied into the dialog.
template <class Select, std::size_t Count>
bool run_select(const std::string& caption, const std::array<std::string, Count>& choices, int& selection) {
  Select dialog(zov::gui::main_window());
  dialog.m_caption = caption;
  dialog.m_choices.assign(choices.begin(), choices.end());
  dialog.m_choice = selection;
  if (!ran_ok(dialog))
    return false;
  selection = dialog.m_choice;
  return true;
}

// The dialog gets the parameter itself by pointer, not texts, so the parameter must live until the
// modal run ends.
template <class Radio> bool run_radio(const std::string& name, c_parameter& parameter, int& selection) {
  Radio dialog(zov::gui::main_window());
  dialog.m_caption = name;
  dialog.m_parameter = &parameter;
  dialog.m_choice = selection;
  if (!ran_ok(dialog))
    return false;
  selection = dialog.m_choice;
  return true;
}

} // namespace

bool c_value_dialogs::run_value_range(c_value_range_fields& fields) {
  c_dlg_value_range dialog(zov::gui::main_window());
  dialog.m_caption = fields.name;
  dialog.m_minimum_text = fields.minimum_text;
  dialog.m_maximum_text = fields.maximum_text;
  dialog.m_unit = fields.unit;
  dialog.m_minimum = fields.minimum;
  dialog.m_maximum = fields.maximum;
  dialog.m_value = fields.value;
  dialog.m_decimals = fields.decimals;
  if (!ran_ok(dialog))
    return false;
  // Only the value returns to the caller; the name, unit, limits and decimals are input.
  fields.value = dialog.m_value;
  return true;
}

// Nothing is copied back here: the dialog has just the pointer to the parameter, and the result
// tells only whether it ended with OK.
bool c_value_dialogs::run_spin_value(const std::string& name, c_parameter& parameter) {
  c_dlg_spin_value dialog(zov::gui::main_window());
  dialog.m_caption = name;
  dialog.m_parameter = &parameter;
  return ran_ok(dialog);
}

bool c_value_dialogs::run_select_3(const std::string& caption, const std::array<std::string, 3>& choices,
                                   int& selection) {
  return run_select<c_dlg_select_3>(caption, choices, selection);
}

bool c_value_dialogs::run_select_2(const std::string& caption, const std::array<std::string, 2>& choices,
                                   int& selection) {
  return run_select<c_dlg_select_2>(caption, choices, selection);
}

bool c_value_dialogs::run_radio_2(const std::string& name, c_parameter& parameter, int& selection) {
  return run_radio<c_dlg_radio_2>(name, parameter, selection);
}

bool c_value_dialogs::run_radio_3(const std::string& name, c_parameter& parameter, int& selection) {
  return run_radio<c_dlg_radio_3>(name, parameter, selection);
}
