/*
 * Keeps point texts and a state mask for the state windows and passes the states to every
 * registered view. Loading fills both under one lock; polling normally renews only the mask. The
 * m_valid flag links the two: it guards the texts and decides whether a load has work to do.
 */
#include "plugin/core/c_state_data.h"

#include "interfaces/dt_rpc_kuv.h"
#include "plugin/core/c_comm_lock.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/host_progress.h"
#include "plugin/core/plugin_ids.h"

#include <algorithm>

// The number of columns is fixed here; texts() and text_at() index by column without a check, so
// derived classes must stay below text_columns.
c_state_data::c_state_data(mask_operation read_mask, std::size_t text_columns, bool reads_texts_when_polled)
    : m_read_mask(read_mask), m_texts(text_columns), m_reads_texts_when_polled(reads_texts_when_polled) {}

c_state_data::~c_state_data() = default;

// The progress display is emptied at the end whether the reading succeeded or not.
void c_state_data::read_all() {
  const c_exe_wait_cursor wait;
  const c_comm_lock lock;
  // Cleared before anything can fail, so after an early return the getters answer missing_text
  // instead of old texts.
  m_valid = false;
  for (std::vector<std::string>& column : m_texts)
    column.clear();
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  if (!client)
    return;
  set_host_progress(0);
  // The mask is not requested when the texts failed; the data becomes valid only with both.
  m_valid = read_texts(*client) && read_mask(*client);
  set_host_progress(100);
}

void c_state_data::load() {
  if (m_valid)
    return;
  read_all();
  show_to_views(m_valid);
}

// The lock is taken again by read_all on the same thread, which the host's mutex allows.
int c_state_data::poll() {
  const c_comm_lock lock;
  if (!m_valid && m_reads_texts_when_polled)
    read_all();
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  if (!client)
    return 1;
  // Data that reads its texts when polled shows unknown states until they are there. Other data
  // shows its mask even while not valid.
  const bool may_read_mask = m_valid || !m_reads_texts_when_polled;
  show_to_views(may_read_mask && read_mask(*client));
  return 1;
}

bool c_state_data::read_mask(dt_rpc_kuv& client) {
  uint32_t mask = 0;
  if ((client.*m_read_mask)(&mask) != rpc_result::done)
    return false;
  // Stored only after a good read, so a failed poll leaves the last known mask in place.
  m_mask = mask;
  return true;
}

void c_state_data::show_to_views(bool states_known) {
  if (states_known)
    notify([mask = m_mask](c_state_observer& view) { view.show_states(mask); });
  else
    notify([](c_state_observer& view) { view.show_unknown(); });
}

std::string c_state_data::text_at(std::size_t column, uint16_t index) const {
  const std::vector<std::string>& texts = m_texts[column];
  return m_valid && index < texts.size() ? texts[index] : missing_text;
}

bool c_state_data::read_point_name(const device_text_call& call, std::string& name) {
  constexpr uint16_t point_name_length = 256;
  std::string read;
  if (!read_device_text(call, read, point_name_length))
    return false;
  name = shown_text(read);
  return true;
}

std::string c_state_data::text_or_unreadable(const std::function<int(std::string&)>& read) {
  std::string text;
  return read(text) ? text : plugin_ids::fixed_text::Unreadable;
}

void c_state_data::show_point_progress(int index, int count) {
  // Point 8 of 32 shows 25 percent; the check on count prevents a division by zero.
  if (count > 0)
    set_host_progress(index * 100 / count);
}

int c_state_data::bounded_point_count(int32_t configured) {
  // A mask has 32 bits: a configured 40 becomes 32, and -1 becomes 0.
  return std::clamp(configured, 0, 32);
}
