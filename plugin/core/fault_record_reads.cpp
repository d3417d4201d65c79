/*
 * Fetches one fault record from the relay and turns it into lines and rows for display.
 * read_fault_heading needs a single event read; read_fault_values walks the value indexes and asks
 * for each value's name, then its unit, by the number stored with it. Each helper takes the
 * communication lock for itself, so the lock is not held across the whole list. Device texts stay
 * Windows-1252 while symbols are expanded and units cut, and become UTF-8 last.
 */
#include "plugin/core/fault_record_reads.h"

#include "platform/core/resource_scope_port.h"
#include "platform/text/cp1252.h"
#include "platform/text/plain_numbers.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_device_identity.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/device_text.h"
#include "plugin/core/measured_value_texts.h"
#include "plugin/core/plugin_ids.h"
#include "plugin/core/record_clock.h"
#include "platform/text/text_fill.h"

#include <cstring>

namespace {

using namespace plugin_ids::text;

// Stands for a whole value without a scale, and for the unit alone when only that text cannot be
// read.
constexpr const char* FaultUnreadable = plugin_ids::fixed_text::Unreadable;
constexpr std::size_t UnitCharacters = 4;
constexpr uint16_t NameLength = 256;
constexpr uint16_t UnitLength = 32;

std::string line(unsigned format, std::string_view value) { return zov::fill_placeholders(zov::load_string(format), {value}); }

// A text of a record buffer, which the device leaves unterminated when it fills it.
std::string record_field(const char* buffer, std::size_t size) { return {buffer, strnlen(buffer, size)}; }

struct stored_value {
  int32_t number = 0;
  dt_kuv_measured_value value{};
};

// Value index of record, or none past the last one the device gives.
std::optional<stored_value> read_stored_value(uint16_t record, uint16_t index) {
  const c_comm_lock lock;
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  stored_value stored;
  int32_t valid = 0;
  // A completed call is not enough: the device must also set valid, which starts at 0, to 1.
  if (!client ||
      client->read_measured_values(rpc_recorder::faults, record, index, &stored.number, &stored.value, &valid) !=
          rpc_result::done ||
      valid != 1)
    return std::nullopt;
  return stored;
}

// Runs call with the lock held and only after a device client was found. The calls passed in use
// the client without testing it, so they depend on this check.
std::optional<std::string> read_text(const device_text_call& call, uint16_t length) {
  const c_comm_lock lock;
  std::string text;
  if (!c_exe_interface_holder::device_client() || !read_device_text(call, text, length))
    return std::nullopt;
  return text;
}

std::optional<std::string> read_name(int32_t number) {
  return read_text(
      [number](char* buffer, uint16_t length) {
        dt_rpc_kuv* client = c_exe_interface_holder::device_client();
        return client->get_measured_name_text(number, buffer, length);
      },
      NameLength);
}

std::optional<std::string> read_unit(int32_t number) {
  return read_text(
      [number](char* buffer, uint16_t length) {
        dt_rpc_kuv* client = c_exe_interface_holder::device_client();
        return client->get_measured_value_text(number, rpc_display_mode::absolute, buffer, length);
      },
      UnitLength);
}

} // namespace

std::optional<fault_record_heading> read_fault_heading(uint16_t record) {
  const c_comm_lock lock;
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  if (!client)
    return std::nullopt;
  constexpr uint16_t size = device_text_length;
  // The device is told size, one byte less than each buffer holds, so the last zero stays even
  // when a text fills its field.
  char module[size + 1] = {};
  char code[size + 1] = {};
  char information[size + 1] = {};
  uint16_t entry_number = 0;
  uint16_t fault_number = 0;
  dt_kuv_time_stamp time{};
  int32_t valid = 0;
  if (client->read_event(rpc_recorder::faults, record, &entry_number, &fault_number, &time, module, code,
                         information, size, &valid) != rpc_result::done ||
      valid != 1)
    return std::nullopt;
  fault_record_heading heading;
  heading.fault_number = line(FaultNumberLine, std::to_string(fault_number));
  dt_kuv_clock clock{};
  // A stamp that cannot be converted leaves date and time empty; the heading is still returned
  // with its other lines.
  if (stamp_to_clock(&time, &clock) == 0) {
    heading.date = line(DateLine, clock_date_text(clock));
    heading.time = line(TimeLine, record_time_text(clock));
  }
  heading.module = line(ModuleLine, zov::cp1252_to_utf8(record_field(module, size)));
  heading.code = line(CodeLine, zov::cp1252_to_utf8(expand_symbol_text(record_field(code, size))));
  return heading;
}

std::vector<fault_value_row> read_fault_values(uint16_t record) {
  std::vector<fault_value_row> rows;
  // The counter is wider than the index it passes on: a uint16_t would wrap from 65535 to 0 and
  // never fail the loop's condition.
  for (uint32_t index = 0; index <= UINT16_MAX; ++index) {
    const std::optional<stored_value> stored = read_stored_value(record, uint16_t(index));
    if (!stored)
      break;
    const std::optional<std::string> name = read_name(stored->number);
    // A missing value ends the list, but a missing name drops only its own row.
    if (!name)
      continue;
    fault_value_row row{zov::cp1252_to_utf8(shown_text(*name)), FaultUnreadable};
    // With scale 0 the row keeps the unreadable mark, and the exchange for the unit is saved.
    if (stored->value.scale != 0) {
      const std::optional<std::string> unit = read_unit(stored->number);
      row.value = fault_value_text(stored->value.value, stored->value.scale, unit ? fault_unit_text(*unit) : FaultUnreadable);
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

std::string fault_value_text(int32_t raw, uint16_t factor, const std::string& unit) {
  if (factor == 0)
    return FaultUnreadable;
  // The conversion to double comes before the division, which would otherwise drop the decimals:
  // raw 1234 with factor 100 gives 12.34.
  return zov::fixed(double(raw) / factor, 2, 7) + " " + unit;
}

// A Windows-1252 character is one byte: the cut never splits the UTF-8 of a character.
std::string fault_unit_text(std::string_view device_unit) {
  // The cut comes before the expansion, so the limit counts the characters the device sent, not
  // those shown.
  return zov::cp1252_to_utf8(expand_symbol_text(device_unit.substr(0, UnitCharacters)));
}
