/*
 * Drives the recorder dialog as a state machine over the record list. Each tick in an idle or
 * active state reads the records again and lets the list evaluate the next state; a failed count
 * read leads to stopped. Stopped does no more polling until trigger() or start() sets another
 * state. The screen tree is redrawn only when a phase changes or a record was deleted, while the
 * polls in between refresh just the list.
 */
#include "plugin/core/c_dist_recorder_poll.h"

#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/dist_record_files.h"
#include "plugin/core/plugin_ids.h"

namespace {
namespace text = plugin_ids::text;
using dist_recorder::state;
} // namespace

c_dist_recorder_poll::c_dist_recorder_poll(c_dist_recorder_device& device, c_dist_recorder_screen& screen)
    : m_device(device), m_screen(screen) {}

void c_dist_recorder_poll::start() {
  show_status(true);
  // Must come before evaluate, which judges the list that this call fills.
  fill_tree();
  m_state = m_records.evaluate(m_state);
}

void c_dist_recorder_poll::tick() {
  switch (m_state) {
  case state::idle:
    // A time other than 0 means an active phase has just ended, so this runs once: it shows the
    // final status and records and releases the wait cursor.
    if (m_active_ms != 0) {
      m_active_ms = 0;
      show_status(true);
      fill_tree();
      m_active_wait.reset();
    }
    ++m_idle_polls;
    m_state = poll_records() ? m_records.evaluate(m_state) : state::stopped;
    return;
  case state::triggered:
  case state::recording:
    m_active_ms += poll_interval_ms;
    // Idle polls were counted, so this is the first active tick after them; redrawing the tree
    // brings in the new record.
    if (m_idle_polls != 0) {
      fill_tree();
      m_idle_polls = 0;
    }
    if (!m_active_wait)
      m_active_wait.emplace();
    show_status(m_blink);
    m_blink = !m_blink;
    // The limit itself still polls: 600 ticks make 600000 ms, and the 601st ends the phase.
    if (m_active_ms > time_out_ms) {
      end_active_phase();
      return;
    }
    m_state = poll_records() ? m_records.evaluate(m_state) : state::stopped;
    if (m_state == state::stopped)
      end_active_phase();
    return;
  case state::stopped:
    return;
  }
}

// The polling stops: the wait cursor goes with it, as it would otherwise stay until the
// dialog closes.
void c_dist_recorder_poll::end_active_phase() {
  m_state = state::stopped;
  m_active_ms = 0;
  m_active_wait.reset();
}

bool c_dist_recorder_poll::trigger() {
  bool triggered = false;
  {
    // The inner block releases the wait cursor before a message box opens.
    const c_exe_wait_cursor wait;
    triggered = m_device.trigger();
  }
  if (!triggered) {
    zov::message_box(zov::load_string(text::TriggerFailed), "", zov::mb::Ok);
    return false;
  }
  zov::message_box(zov::load_string(text::TriggerDone), "", zov::mb::Ok);
  m_state = state::triggered;
  show_status(true);
  return true;
}

// The item text is parsed back into a record and the file name is built from that, so a text that
// does not parse never reaches the relay.
bool c_dist_recorder_poll::delete_record(const std::string& item_text) {
  const std::optional<dist_records::record_text> record = dist_records::parse_item_text(item_text);
  if (!record)
    return false;
  const std::string name = dist_records::file_name(*record);
  if (!m_device.remove(name)) {
    zov::message_box(zov::load_string(text::DeleteFailed), "", zov::mb::Ok);
    return false;
  }
  zov::message_box(zov::load_string(text::DeleteDone), "", zov::mb::Ok);
  fill_tree();
  return true;
}

void c_dist_recorder_poll::show_status(bool with_text) {
  if (!with_text) {
    m_screen.show_status(zov::load_string(text::StatusBlank));
    return;
  }
  std::optional<std::string> status;
  {
    const c_exe_wait_cursor wait;
    status = m_device.status();
  }
  m_screen.show_status(status ? *status : zov::load_string(text::StatusUnknown));
}

void c_dist_recorder_poll::fill_tree() {
  const c_exe_wait_cursor wait;
  const std::optional<uint16_t> count = m_device.record_count();
  if (!count)
    return;
  // Cleared only once the count is known; after a failed count the old list and tree remain.
  m_records.clear();
  std::vector<std::string> items;
  const std::string unit = zov::load_string(text::RecordUnit);
  for (uint16_t index = 0; index < *count; ++index) {
    const std::optional<c_dist_recorder_device::record> record = m_device.read_record(index);
    if (!record)
      continue;
    m_records.add(record->name, record->value);
    items.push_back(dist_records::item_text(record->name, record->value, record->clock, unit));
  }
  m_screen.show_records(items);
}

// Reads like fill_tree but leaves the screen alone. A record that cannot be read is left out and
// so does not count as unfinished in evaluate.
bool c_dist_recorder_poll::poll_records() {
  const std::optional<uint16_t> count = m_device.record_count();
  if (!count)
    return false;
  m_records.clear();
  for (uint16_t index = 0; index < *count; ++index)
    if (const std::optional<c_dist_recorder_device::record> record = m_device.read_record(index))
      m_records.add(record->name, record->value);
  return true;
}
