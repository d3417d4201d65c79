/*
 * Reads, formats, edits and writes one device parameter, chosen by number, set and element. The
 * getters work on a cached info record (type, raw value, limits, factor) that ensure_info() loads
 * on first use and that a new selection or a failed read drops. Texts come from the device at each
 * request, except the unit, which is cached as well. edit() picks a dialog by type and sends its
 * answer through write_value() or write_choice(), which reload the record so that the cache shows
 * what the relay holds.
 */
#include "plugin/core/c_parameter.h"

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "platform/text/cp1252.h"
#include "platform/text/text_fill.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_parameter_dialogs.h"
#include "plugin/core/c_parameter_types.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_res_scope.h"
#include "plugin/core/device_text.h"

#include <algorithm>
#include <array>
#include <span>
#include <utility>

namespace {

// The switching mode of the switchable protection sets, which offers three choices.
constexpr uint32_t switching_mode_parameter = 298;
constexpr int switching_mode_choices = 3;

// Parameters whose change alters the relay's make-up, so it must restart.
constexpr int restart_parameters[] = {311, 449, 450, 451, 452};

// The values the select dialogs offer, in the order of their choices.
constexpr int32_t three_way_values[] = {0, 1, 2};
constexpr int32_t two_way_values[] = {6, 8};

// The choice whose value is value, or -1 for none.
int selection_of(int32_t value, std::span<const int32_t> values) {
  // The -1 for a value that is not offered is caught by is_choice() before it can be used as an
  // index.
  const auto found = std::ranges::find(values, value);
  return found == values.end() ? -1 : static_cast<int>(found - values.begin());
}

bool is_choice(int selection, std::size_t count) {
  return selection >= 0 && static_cast<std::size_t>(selection) < count;
}

} // namespace

void c_parameter::set_number(uint32_t number) {
  m_number = number;
  // A new number starts at element 1, so callers that want another element select it afterwards.
  m_index = 1;
  drop_cache();
}

void c_parameter::select_set(uint16_t set) {
  // Selecting the same set again keeps the cache and saves a device read.
  if (set == m_set)
    return;
  m_set = set;
  drop_cache();
}

void c_parameter::select_index(uint16_t index) {
  if (index == m_index)
    return;
  m_index = index;
  drop_cache();
}

void c_parameter::drop_cache() {
  m_valid = false;
  m_unit_cached = false;
}

dt_rpc_kuv* c_parameter::device_client() {
  c_exe_interface_v02* host = c_exe_interface_holder::get_interface_v02();
  return host ? host->get_rpc_kuv() : nullptr;
}

void c_parameter::load_info() {
  // Number 0 stands for no parameter: it is treated like a failed read and the device is not
  // asked.
  dt_rpc_kuv* client = m_number != 0 ? device_client() : nullptr;
  int32_t available = 0;
  int32_t type = 0;
  int32_t raw = 0;
  int32_t minimum = 0;
  int32_t maximum = 0;
  uint16_t factor = 0;
  if (!client || client->read_parameter_info(static_cast<int32_t>(m_number), m_set, m_index, &available, &type, &raw,
                                             &minimum, &maximum, &factor) != rpc_result::done) {
    drop_cache();
    return;
  }
  m_available = available != 0;
  m_type = static_cast<uint32_t>(type);
  const bool is_32_bit = raw_width(m_type) == 32;
  // Values of 16-bit types are held as their low 16 bits, so -1 is kept as 65535. Code that
  // compares cached values has to allow for this.
  m_raw = is_32_bit ? raw : raw & 0xFFFF;
  m_minimum = is_32_bit ? minimum : minimum & 0xFFFF;
  m_maximum = is_32_bit ? maximum : maximum & 0xFFFF;
  m_factor = factor;
  m_valid = true;
}

int c_parameter::read_info() {
  // Reads afresh even when the cache is valid, unlike ensure_info().
  load_info();
  return m_valid ? 1 : 0;
}

bool c_parameter::ensure_info() {
  if (!m_valid)
    load_info();
  return m_valid;
}

// call (client, buffer, length) asks the device for one text, which text receives as the
// plug-in shows it. A missing client or a failed call drops the description, so the next use
// reads again; text is left as it was then.
template <class Call> int c_parameter::read_text(Call call, std::string& text) {
  dt_rpc_kuv* client = device_client();
  std::string read;
  if (!client || !read_device_text([&](char* buffer, uint16_t length) { return call(*client, buffer, length); }, read)) {
    drop_cache();
    return 0;
  }
  text = shown_text(std::move(read));
  return 1;
}

// The device's text of raw for the parameter's type; selector is the element the type asks for.
int c_parameter::read_choice(uint16_t selector, int32_t raw, std::string& text) {
  return read_text(
      [&](dt_rpc_kuv& client, char* buffer, uint16_t length) {
        // The text is asked by type, not by parameter number, so the info must have been loaded
        // before.
        return client.get_parameter_choice_text(static_cast<int32_t>(m_type), selector, raw, buffer, length);
      },
      text);
}

int c_parameter::get_name_text(std::string& text) {
  if (!ensure_info())
    return 0;
  return read_text(
      [&](dt_rpc_kuv& client, char* buffer, uint16_t length) {
        return client.get_parameter_name_text(static_cast<int32_t>(m_number), m_index, buffer, length);
      },
      text);
}

int c_parameter::get_choice_text(int32_t raw, std::string& text) {
  return ensure_info() ? read_choice(m_index, raw, text) : 0;
}

int c_parameter::get_offered_choice_text(int32_t raw, std::string& text) {
  std::string read;
  // A text of nothing but spaces counts as no choice, which lets offered_choices() find the end of
  // the list.
  if (!get_choice_text(raw, read) || read.find_first_not_of(' ') == std::string::npos)
    return 0;
  text = std::move(read);
  return 1;
}

std::vector<offered_choice> c_parameter::offered_choices(const choice_list_reading& reading) {
  std::vector<offered_choice> choices;
  // element_of may select another element for each value, so the caller's own is kept here and
  // selected again after the loop.
  const uint16_t own_element = m_index;
  for (int32_t value = reading.first; static_cast<int>(choices.size()) < reading.limit; ++value) {
    if (reading.element_of)
      select_index(reading.element_of(value));
    std::string text;
    // The list ends at the first value without a text or with the text of the value before it:
    // "off", "on", "on" gives two choices even with a limit of 3.
    if (!get_offered_choice_text(value, text) || (!choices.empty() && text == choices.back().text))
      break;
    choices.push_back({value, std::move(text)});
    if (reading.after_each)
      reading.after_each(choices.size());
  }
  select_index(own_element);
  return choices;
}

int c_parameter::get_current_choice_text(uint16_t element, std::string& text) {
  if (!ensure_info())
    return 0;
  // A parameter that is not available gets a fixed text, and the device is not asked.
  if (!m_available) {
    text = not_in_use_text;
    return 1;
  }
  return read_choice(element, m_raw, text);
}

int c_parameter::get_unit_text(std::string& text) {
  if (!ensure_info())
    return 0;
  if (!m_unit_cached && !read_text(
                            [&](dt_rpc_kuv& client, char* buffer, uint16_t length) {
                              return client.get_parameter_unit_text(static_cast<int32_t>(m_number), buffer, length);
                            },
                            m_unit))
    return 0;
  // Set only after a successful read; a failed one drops the whole cache, so the next call starts
  // again with the info.
  m_unit_cached = true;
  text = m_unit;
  return 1;
}

// The text of a value, minimum or maximum: numbers from raw; every other type shows the
// text of the current value, whatever raw is.
int c_parameter::format_value(int32_t raw, std::string& text) {
  // A factor of 0 gives no text at all, not even the placeholder, and text stays as it was.
  if (m_factor == 0)
    return 0;
  switch (text_kind(m_type)) {
  case value_text_kind::signed16:
  case value_text_kind::unsigned16:
  case value_text_kind::signed32:
  case value_text_kind::unsigned32:
    text = *format_number(m_type, raw, m_factor);
    return 1;
  case value_text_kind::parameter_name:
    return get_name_text(text);
  case value_text_kind::choice_own_element:
    return get_current_choice_text(m_index, text);
  case value_text_kind::choice_element_1:
    return get_current_choice_text(1, text);
  case value_text_kind::none:
    break;
  }
  // text receives the placeholder although the answer is 0; join_unit() stops on that 0 and does
  // not pass it on.
  text = no_value_text;
  return 0;
}

int c_parameter::get_value_text(std::string& text) { return ensure_info() ? format_value(m_raw, text) : 0; }

int c_parameter::get_min_text(std::string& text) { return ensure_info() ? format_value(m_minimum, text) : 0; }

int c_parameter::get_max_text(std::string& text) { return ensure_info() ? format_value(m_maximum, text) : 0; }

int c_parameter::join_unit(int (c_parameter::*value_text)(std::string&), std::string& text) {
  std::string value;
  std::string unit;
  if (!(this->*value_text)(value) || !get_unit_text(unit))
    return 0;
  // Without a unit no space is added: "50.0" stays "50.0", while the unit "A" makes it "50.0 A".
  text = unit.empty() ? value : value + ' ' + unit;
  return 1;
}

int c_parameter::get_value_unit_text(std::string& text) { return join_unit(&c_parameter::get_value_text, text); }

int c_parameter::get_min_unit_text(std::string& text) { return join_unit(&c_parameter::get_min_text, text); }

int c_parameter::get_max_unit_text(std::string& text) { return join_unit(&c_parameter::get_max_text, text); }

// The texts of the values 0, 1, ... in turn; those read are kept when the list ends early.
int c_parameter::read_choices(std::initializer_list<std::string*> texts) {
  // The limit equals the number of targets, so the loop below cannot run past the last one.
  std::vector<offered_choice> choices = offered_choices({0, static_cast<int>(texts.size())});
  auto text = texts.begin();
  for (offered_choice& choice : choices)
    **text++ = std::move(choice.text);
  return choices.size() == texts.size() ? 1 : 0;
}

int c_parameter::get_choice_texts2(std::string& first, std::string& second) {
  if (!ensure_info() || !offers_two_choices(m_type))
    return 0;
  return read_choices({&first, &second});
}

int c_parameter::get_choice_texts3(std::string& first, std::string& second, std::string& third) {
  if (!ensure_info() || !offers_three_choices(m_type))
    return 0;
  return read_choices({&first, &second, &third});
}

int c_parameter::get_choice_count() {
  if (!ensure_info())
    return 0;
  // Only the switching mode has a count here; 0 for other parameters does not mean that they offer
  // no choices.
  return m_number == switching_mode_parameter ? switching_mode_choices : 0;
}

double c_parameter::get_value() { return ensure_info() ? display_value(m_type, m_raw, m_factor) : 0.0; }

double c_parameter::get_min() { return ensure_info() ? display_limit(m_type, m_minimum, m_factor) : 0.0; }

unsigned c_parameter::get_decimals() { return ensure_info() ? stored_decimals(m_factor) : 0; }

double c_parameter::get_max() { return ensure_info() ? display_limit(m_type, m_maximum, m_factor) : 0.0; }

int c_parameter::write_value(double value, int* adjusted) {
  if (!ensure_info())
    return 0;
  // A value that cannot be expressed in the parameter's type is given up before the device is
  // asked.
  const std::optional<int32_t> raw = to_raw(m_type, value, m_factor);
  if (!raw)
    return 0;
  dt_rpc_kuv* client = device_client();
  if (!client) {
    drop_cache();
    return 0;
  }
  // The set is not named: the value goes into the set of the device's open edit session.
  int32_t written = 0;
  int32_t altered = 0;
  if (client->write_parameter(plugin_ids::SessionUser, static_cast<int32_t>(m_number), m_index, *raw, &written, &altered) !=
          rpc_result::done ||
      written != 1)
    return 0;
  // This flag makes leaving the parameter mode ask whether the changes are to be saved.
  plugin_state().changed = 1;
  // The relay may have stored another value than the one sent, so the record is read back. The
  // write still counts as done when this read fails; m_valid is then false.
  drop_cache();
  load_info();
  if (adjusted)
    *adjusted = altered == 1 ? 1 : 0;
  return 1;
}

choice_write c_parameter::write_choice(int32_t value) {
  if (!ensure_info())
    return choice_write::failed;
  // Both are noted before the write, because write_value() replaces m_raw and sets the changed
  // flag.
  const int32_t before = m_raw;
  const int changed_before = plugin_state().changed;
  std::string chosen_text;
  get_choice_text(value, chosen_text);
  if (write_value(value) != 1)
    return choice_write::failed;
  // The value is masked like the cache: for a 16-bit type -1 is compared as 65535. When the read
  // back failed there is nothing to compare, and the write counts as stored.
  if (!m_valid || m_raw == (raw_width(m_type) == 32 ? value : (value & 0xFFFF)))
    return choice_write::stored;
  // Fetched before the old value is written back, since that replaces m_raw.
  std::string stored_text;
  get_choice_text(m_raw, stored_text);
  // A relay that simply kept its old value needs no second write.
  if (m_raw != before)
    write_value(before);
  // Must follow the write back, which sets the flag again; a refused choice is not to count as a
  // change.
  plugin_state().changed = changed_before;
  zov::message_box(zov::fill_placeholders(zov::load_string(plugin_ids::text::ChoiceNotHeld),
                                          {zov::cp1252_to_utf8(chosen_text), zov::cp1252_to_utf8(stored_text)}),
                   "", zov::mb::Ok | zov::mb::IconWarning);
  return choice_write::refused;
}

void c_parameter::note_tree_change(int number) {
  c_exe_interface_v02* host = c_exe_interface_holder::get_interface_v02();
  if (!host || plugin_state().offline != 0 || std::ranges::find(restart_parameters, number) == std::end(restart_parameters))
    return;
  // The flag is only ever set here, and only with a host present, online and in parameter mode.
  if (host->is_parameter_mode())
    plugin_state().restart_needed = 1;
}

int c_parameter::edit() {
  c_parameter_dialogs* dialogs = parameter_dialogs();
  if (!dialogs)
    return 0;
  // Read afresh, so that the dialog starts from the relay's present value and not from an older
  // cache.
  if (!read_info())
    return 0;
  const parameter_dialog_kind kind = dialog_kind(m_type, m_index);
  std::string name;
  if (kind == parameter_dialog_kind::none || !get_name_text(name))
    return 0;
  const c_res_scope language;
  switch (kind) {
  case parameter_dialog_kind::value_range:
    return edit_value_range(*dialogs, name);
  case parameter_dialog_kind::spin_value:
    // The spin dialog works on this object itself; nothing is written here after it closes.
    return dialogs->run_spin_value(name, *this) ? 1 : 0;
  case parameter_dialog_kind::select_3:
  case parameter_dialog_kind::select_2:
    return edit_select(*dialogs, name);
  case parameter_dialog_kind::radio_2:
  case parameter_dialog_kind::radio_3:
    return edit_radio(*dialogs, name, kind == parameter_dialog_kind::radio_3);
  case parameter_dialog_kind::none:
    break;
  }
  return 0;
}

// The value range dialog keeps the user within the limits and the parameter's decimals; a
// value outside them, or one the relay would store rounded, is not written whatever the
// dialog answers.
bool c_parameter::within_limits(double value) const {
  const std::optional<int32_t> raw = to_raw(m_type, value, m_factor);
  if (!raw || !stored_exactly(m_type, value, m_factor))
    return false;
  // All three pass through raw_number() because the cache is masked: a 16-bit minimum of -5 is
  // held as 65531 and would otherwise lie above a maximum of 5.
  const int64_t number = raw_number(m_type, *raw);
  return raw_number(m_type, m_minimum) <= number && number <= raw_number(m_type, m_maximum);
}

int c_parameter::edit_value_range(c_parameter_dialogs& dialogs, const std::string& name) {
  c_value_range_fields fields;
  fields.name = name;
  // If the unit or a limit has no text, the dialog is not opened.
  if (!get_unit_text(fields.unit) || !get_min_text(fields.minimum_text) || !get_max_text(fields.maximum_text))
    return 0;
  fields.value = get_value();
  fields.minimum = get_min();
  fields.maximum = get_max();
  fields.decimals = get_decimals();
  if (!dialogs.run_value_range(fields) || !within_limits(fields.value))
    return 0;
  return write_value(fields.value);
}

// The choices of the select dialogs are the device's texts of their values, asked as the
// value text of these types is (element 1); the device session is not touched until OK.
int c_parameter::edit_select(c_parameter_dialogs& dialogs, const std::string& name) {
  // Type 13 offers the values 0, 1 and 2; the other type that reaches this method offers 6 and 8.
  const bool three = m_type == 13;
  const std::span<const int32_t> values = three ? std::span<const int32_t>(three_way_values) : two_way_values;
  std::array<std::string, 3> choices;
  for (std::size_t at = 0; at < values.size(); ++at)
    if (!read_choice(1, values[at], choices[at]))
      return 0;
  // A current value that is not among those offered gives -1, so the dialog starts without a
  // matching choice.
  int selection = selection_of(static_cast<int32_t>(get_value()), values);
  const bool ok = three ? dialogs.run_select_3(name, choices, selection)
                        : dialogs.run_select_2(name, {choices[0], choices[1]}, selection);
  if (!ok || !is_choice(selection, values.size()))
    return 0;
  // The position is turned back into its value: the second choice of the two-way dialog writes 8,
  // not 1.
  return write_choice(values[selection]) == choice_write::stored ? 1 : 0;
}

int c_parameter::edit_radio(c_parameter_dialogs& dialogs, const std::string& name, bool three) {
  // Here the position is the raw value itself. The cast restores the sign lost by masking, so a
  // held 65535 becomes -1, which is_choice() rejects if the dialog returns it unchanged.
  int selection = static_cast<int16_t>(m_raw);
  const bool ok = three ? dialogs.run_radio_3(name, *this, selection) : dialogs.run_radio_2(name, *this, selection);
  if (!ok || !is_choice(selection, three ? 3 : 2))
    return 0;
  return write_choice(selection) == choice_write::stored ? 1 : 0;
}
