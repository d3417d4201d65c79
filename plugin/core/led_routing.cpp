#include "plugin/core/led_routing.h"

#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_dll_module.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/c_parameter_spin.h"
#include "plugin/core/plugin_entry.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"

#include <algorithm>

bool parameter_editing_allowed() {
  const c_dll_module* module = device_module();
  return !module || module->get_mode_flag() != 0;
}

uint16_t parameter_view_set() {
  const c_dll_module* module = device_module();
  return module && module->get_mode_flag() != 0 ? 0 : 1;
}

namespace led_routing {

namespace {

constexpr std::size_t label_column = 12; // the name and its padding reach this width, at most 10 blanks
constexpr std::size_t max_padding = 10;

} // namespace

std::string led_name(int led) { return zov::fill_placeholders(zov::load_string(plugin_ids::text::LedLabel), {std::to_string(led)}); }

// The tree shows its labels in a proportional font, where a blank is narrower than a digit: a
// number shorter than the longest LED number is filled with figure spaces (each as wide as a
// digit), so that "Quit:" stands in one column for LED 1 to LED 11.
std::string led_label(int led, const std::string& acknowledgement_text) {
  constexpr char FigureSpace[] = "\xE2\x80\x87";
  const std::size_t widest = std::to_string(led_count).size();
  const std::size_t missing_digits = widest - std::min(widest, std::to_string(led).size());
  std::string name = led_name(led);
  const std::size_t name_size = name.size() + missing_digits; // in characters
  for (std::size_t digit = 0; digit < missing_digits; ++digit)
    name += FigureSpace;
  const std::size_t padding = std::min(max_padding, label_column - std::min(label_column, name_size));
  return name + "  " + std::string(padding, ' ') + zov::load_string(plugin_ids::text::Quit) + ":  " + acknowledgement_text;
}

acknowledgement read_acknowledgement(uint16_t set) {
  const c_comm_lock lock;
  c_parameter parameter(acknowledgement_parameter);
  parameter.select_set(set);
  acknowledgement read;
  read.value = static_cast<int>(parameter.get_value());
  std::string text;
  if (parameter.get_value_unit_text(text))
    read.text = zov::cp1252_to_utf8(text);
  return read;
}

bool write_acknowledgement(int value) {
  if (value < 0 || value >= static_cast<int>(acknowledgement_texts().size()))
    return false;
  const c_comm_lock lock;
  c_parameter parameter(acknowledgement_parameter);
  parameter.select_set(0);
  return parameter.write_choice(value) == choice_write::stored;
}

std::vector<std::string> acknowledgement_texts() {
  const c_comm_lock lock;
  c_parameter parameter(acknowledgement_parameter);
  parameter.select_set(0);
  parameter.select_index(1);
  std::vector<std::string> texts;
  for (const offered_choice& choice : parameter.offered_choices({0, max_acknowledgements}))
    texts.push_back(zov::cp1252_to_utf8(choice.text));
  return texts;
}

} // namespace led_routing

using namespace led_routing;

namespace {

// The relay names a slot's function from one of two lists, input functions for kind 1 and
// messages for kind 2; the kind is the list the text is asked from.
std::optional<std::string> slot_function_text(c_parameter& function, int kind) {
  std::string text;
  if (function.get_value() < 0 || !function.get_current_choice_text(static_cast<uint16_t>(kind), text))
    return std::nullopt;
  return zov::cp1252_to_utf8(text);
}

} // namespace

void c_led_routing::select_set(uint16_t set) {
  m_kind.select_set(set);
  m_function.select_set(set);
}

void c_led_routing::point(int led, int slot) {
  if (m_kind.number() != kind_parameter(led))
    m_kind.set_number(kind_parameter(led));
  if (m_function.number() != function_parameter(led))
    m_function.set_number(function_parameter(led));
  m_kind.select_index(static_cast<uint16_t>(slot));
  m_function.select_index(static_cast<uint16_t>(slot));
}

std::optional<led_slot> c_led_routing::read_slot(int led, int slot) {
  if (!is_led(led) || !is_slot(slot))
    return std::nullopt;
  const c_comm_lock lock;
  const c_exe_wait_cursor wait;
  point(led, slot);
  m_kind.read_info();
  m_function.read_info();
  led_slot read;
  read.kind = static_cast<int>(m_kind.get_value());
  read.function = static_cast<int>(m_function.get_value());
  read.text = slot_function_text(m_function, read.kind);
  return read;
}

bool c_led_routing::write_kind(int led, int slot, int kind) { return is_changeable(led) && write_slot_kind(led, slot, kind); }

bool c_led_routing::write_slot_kind(int led, int slot, int kind) {
  if (!is_led(led) || !is_slot(slot) || !is_kind(kind))
    return false;
  const c_comm_lock lock;
  select_set(0);
  point(led, slot);
  return m_kind.write_value(kind) == 1;
}

std::optional<std::string> c_led_routing::step_function(int led, int slot, int change) {
  if (!is_changeable(led) || !is_slot(slot) || change == 0)
    return std::nullopt;
  const c_comm_lock lock;
  select_set(0);
  point(led, slot);
  if (!step_routing_slot(m_function, change))
    return std::nullopt;
  m_kind.read_info();
  return slot_function_text(m_function, static_cast<int>(m_kind.get_value())).value_or(unreadable_value_text);
}

std::optional<led_slot> c_led_routing::write_routing(int led, int slot, int kind, int function) {
  if (!write_slot_kind(led, slot, kind))
    return std::nullopt;
  {
    const c_comm_lock lock;
    m_function.write_choice(function);
  }
  // The slot shows what the relay holds, also after a refused function.
  return read_slot(led, slot);
}
