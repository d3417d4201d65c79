/*
 * Reads a relay recorder, faults or events by m_kind, into memory and tells the observing views.
 * load and reread both go through read_all, which asks for the last number and the count and then
 * has read_records fetch the records one by one. m_valid becomes true only after a complete read,
 * and views are refreshed only then.
 */
#include "plugin/core/c_recorder_data.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_device_identity.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/plugin_ids.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

// One text as the device copies it: unterminated when it fills the buffer.
std::string_view device_field(const char (&buffer)[c_record_text::size + 1]) {
  // The extra byte of the buffer is never counted, so a text has at most size characters.
  return {buffer, strnlen(buffer, c_record_text::size)};
}

} // namespace

void c_record_text::assign(std::string_view text) {
  // Longer texts are cut to size - 1 characters; zeroing the rest removes what remains of an
  // earlier, longer text.
  const std::size_t length = std::min(text.size(), size - 1);
  std::fill(std::copy_n(text.begin(), length, m_text.begin()), m_text.end(), '\0');
}

c_recorder_data::c_recorder_data(uint16_t kind) : m_kind(kind) {}

const c_recorder_record* c_recorder_data::get_record(uint16_t index) const {
  return index < m_records.size() ? &m_records[index] : nullptr;
}

void c_recorder_data::read_all() {
  // Declared outside the if so that the cursor lasts until the function returns.
  std::optional<c_exe_wait_cursor> wait;
  if (m_kind == rpc_recorder::faults)
    wait.emplace();
  const c_comm_lock lock;
  // Cleared first, so each early return leaves the data invalid. Without a client that happens
  // without a message.
  m_valid = false;
  m_records.clear();
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  if (!client)
    return;
  uint16_t last = 0;
  uint16_t count = 0;
  if (client->get_event_count(m_kind, &last, &count) != rpc_result::done) {
    report_failure();
    return;
  }
  // The cast wraps below 0: last 3 with count 5 gives 65535, and the records are 65535, 0, 1, 2,
  // 3.
  const uint16_t first = uint16_t(last - count + 1);
  // An empty recorder skips the reading and counts as a valid, empty list.
  if (count > 0 && read_records(*client, first, count) != rpc_result::done) {
    report_failure();
    return;
  }
  m_valid = true;
}

// The numbers run from first up to last modulo 65536.
int32_t c_recorder_data::read_records(dt_rpc_kuv& client, uint16_t first, uint16_t count) {
  m_records.reserve(count);
  int32_t result = rpc_result::done;
  for (int calls = 1; calls <= count; ++calls) {
    c_recorder_record record;
    record.record_number = uint16_t(first + calls - 1);
    char module[c_record_text::size + 1] = {};
    char code[c_record_text::size + 1] = {};
    char information[c_record_text::size + 1] = {};
    int32_t record_valid = 0;
    result = client.read_event(m_kind, record.record_number, &record.entry_number, &record.fault_number, &record.time,
                               module, code, information, c_record_text::size, &record_valid);
    // Whole percent, rounded down: call 3 of 8 reports 37.
    set_host_progress(calls * 100 / count);
    if (result == rpc_result::done && record_valid != 1)
      result = rpc_result::refused; // the recorder changed since it was counted
    if (result != rpc_result::done)
      break;
    record.module.assign(device_field(module));
    record.code.assign(expand_symbol_text(device_field(code)));
    record.information.assign(device_field(information));
    m_records.push_back(record);
  }
  // Also reached after a failed record, so the progress ends at 100 either way.
  set_host_progress(100);
  return result;
}

void c_recorder_data::report_failure() const {
  const unsigned text = m_kind == rpc_recorder::faults ? plugin_ids::text::FaultRecorderReadFailed
                                                       : plugin_ids::text::EventRecorderReadFailed;
  zov::message_box(zov::load_string(text), "", zov::mb::Ok);
}

// Does nothing once a read has succeeded; after a failure the next call tries again.
void c_recorder_data::load() {
  if (m_valid)
    return;
  read_all();
  if (m_valid)
    refresh_views();
}

// Reads even when the data is valid, replacing the records held so far.
void c_recorder_data::reread() {
  read_all();
  if (m_valid)
    refresh_views();
}

void c_recorder_data::refresh_views() {
  notify([](c_record_observer& view) { view.refresh_list(); });
}
