#include "plugin/core/c_switchable_sets.h"

#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_exe_wait_cursor.h"
#include "plugin/core/plugin_ids.h"

#include <cmath>
#include <utility>

using plugin_ids::SessionUser;

namespace {

constexpr int mode_by_command = 1;
constexpr int mode_by_input = 2;
// The set whose edit session carries the mode and input sets (system parameters belong to
// every set's session).
constexpr uint16_t switch_session_set = 1;

int read_int(c_parameter& parameter) { return static_cast<int>(std::lround(parameter.get_value())); }

// The list position of set number, -1 outside 1..4.
int set_position(int set) { return set >= 1 && set <= c_switchable_sets::set_count ? set - 1 : -1; }

void show_switching_failed() { zov::message_box(zov::load_string(plugin_ids::text::SwitchingFailed), "", zov::mb::Ok); }

bool edit_state(dt_rpc_kuv& client, int32_t& state) {
  return client.get_edit_state(SessionUser, &state) == rpc_result::done;
}

bool finish_switch_session(dt_rpc_kuv& client, int32_t save) {
  int32_t ended = 0;
  return client.finish_edit(save, SessionUser, &ended) == rpc_result::done && ended == 1;
}

} // namespace

c_switchable_sets::c_switchable_sets(poll_wait wait) : m_wait(std::move(wait)) {}

const c_switchable_sets::opening& c_switchable_sets::open() {
  c_exe_wait_cursor wait_cursor;
  for (c_parameter* parameter : {&m_active_set, &m_mode, &m_set_input_active, &m_set_input_inactive})
    parameter->load_info();
  m_opening = opening{};
  m_opening.shown.active_set = set_position(read_int(m_active_set));
  for (offered_choice& choice : m_mode.offered_choices({0, m_mode.get_choice_count()}))
    m_opening.mode_texts.push_back(std::move(choice.text));
  const int mode = read_int(m_mode);
  if (mode >= 0 && mode < static_cast<int>(m_opening.mode_texts.size())) {
    m_opening.shown.mode = mode;
    if (mode == mode_by_command)
      m_opening.switchable_active_set = m_opening.shown.active_set + 1;
    m_opening.switching_by_input = mode == mode_by_input;
  }
  m_opening.shown.set_input_active = set_position(read_int(m_set_input_active));
  m_opening.shown.set_input_inactive = set_position(read_int(m_set_input_inactive));
  return m_opening;
}

c_switchable_sets::outcome c_switchable_sets::apply(const selection& chosen) {
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  if (!client)
    return outcome::no_device;
  c_exe_wait_cursor wait_cursor;
  int32_t state = 0;
  if (!edit_state(*client, state)) {
    show_switching_failed();
    return outcome::failed;
  }
  // Another user's session: the user is told at once (once), and the set switch below may
  // still go through.
  const bool told = state == rpc_edit_state::other_user;
  if (told)
    show_switching_failed();

  bool failed = false;
  session open = state == rpc_edit_state::editing ? session::loaded_before : session::none;
  if (open == session::none && differs_from_device(chosen)) {
    open = open_session(*client);
    failed = open == session::none;
  }
  if (open != session::none) {
    const bool written = write_choice(chosen);
    // Only a session opened here is ended here: saved when every value went in, else
    // discarded, so that the relay never keeps half of the choice.
    const bool ended = open == session::opened_here ? finish_switch_session(*client, written ? rpc_save : 0) : true;
    failed = failed || !written || !ended;
  }
  if (!switch_active_set(*client, chosen))
    failed = true;

  if (!failed)
    return outcome::done;
  if (!told)
    show_switching_failed();
  return outcome::failed;
}

bool c_switchable_sets::differs_from_device(const selection& chosen) {
  // The accessors hold the stored values: as read at opening, or as read again after an
  // accepted write.
  const auto differs = [](int chosen_position, int device_position) {
    return chosen_position >= 0 && chosen_position != device_position;
  };
  return differs(chosen.mode, read_int(m_mode)) || differs(chosen.set_input_active, read_int(m_set_input_active) - 1) ||
         differs(chosen.set_input_inactive, read_int(m_set_input_inactive) - 1);
}

c_switchable_sets::session c_switchable_sets::open_session(dt_rpc_kuv& client) {
  int32_t opened = 0;
  if (client.begin_edit(switch_session_set, SessionUser, &opened) != rpc_result::done || opened != 1)
    return session::none;
  for (int poll = 0; poll < poll_limit; ++poll) {
    m_wait(poll_interval_ms);
    int32_t state = 0;
    if (edit_state(client, state) && state == rpc_edit_state::editing)
      return session::opened_here;
  }
  finish_switch_session(client, 0); // it never loaded: leave no session behind
  return session::none;
}

bool c_switchable_sets::write_choice(const selection& chosen) {
  // Only a mode the list offered goes to the relay.
  if (chosen.mode >= static_cast<int>(m_opening.mode_texts.size()))
    return false;
  if (chosen.mode >= 0 && m_mode.write_choice(chosen.mode) != choice_write::stored)
    return false;
  if (!m_opening.switching_by_input)
    return true;
  if (chosen.set_input_active >= 0 && !m_set_input_active.write_value(chosen.set_input_active + 1))
    return false;
  return chosen.set_input_inactive < 0 || m_set_input_inactive.write_value(chosen.set_input_inactive + 1);
}

bool c_switchable_sets::switch_active_set(dt_rpc_kuv& client, const selection& chosen) {
  const int wanted = chosen.active_set + 1;
  if (m_opening.switchable_active_set < 0 || wanted == m_opening.switchable_active_set || set_position(wanted) < 0)
    return true;
  int32_t accepted = 0;
  return client.switch_active_set(static_cast<uint16_t>(wanted), SessionUser, &accepted) == rpc_result::done &&
         accepted == 1;
}
