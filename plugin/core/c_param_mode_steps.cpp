/*
 * Moves the device into or out of parameter mode as a state machine that the dialog's timer
 * drives. Each tick runs the method of the current step, which advances m_step when the device
 * gives the awaited answer and otherwise leaves it, so that the next tick repeats the request.
 * Both directions share m_step, and m_enter decides how its numbers are read. The changed and
 * restart_dialog flags of the plug-in state decide whether leaving asks about saving and whether
 * the dialog closes by itself.
 */
#include "plugin/core/c_param_mode_steps.h"

#include "platform/text/text_fill.h"

#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_plugin_state.h"
#include "plugin/core/c_restart_watch.h"
#include "plugin/core/plugin_ids.h"

using plugin_ids::SessionUser;
namespace text = plugin_ids::text;

namespace {

// Steps of both directions.
constexpr int ReadFirstState = 0;
constexpr int ReadState = 1;
constexpr int OpenSession = 2;
constexpr int Offer = 3;
// The leaving steps reuse the numbers 0 and 1 of the entering ones. Number 2 has no leaving step,
// so leaving jumps from 0 or 1 to Offer.
constexpr int CloseSession = 0;
constexpr int WaitUntilTaken = 1;

constexpr int32_t StateLast = 4;

// The system set is edited in the session of protection set 1.
uint16_t session_set(uint16_t set) { return set == 0 ? 1 : set; }

// Ends the edit session, saving or discarding; true when the device confirms it ended.
bool finish_session(dt_rpc_kuv& client, bool save) {
  int32_t closed = 0;
  // A call that went through is not enough: the device must also have set closed to 1.
  return client.finish_edit(save ? rpc_save : 0, SessionUser, &closed) == rpc_result::done && closed == 1;
}

} // namespace

unsigned edit_state_text_id(int32_t state) {
  // The state texts need consecutive ids in state order: state 3 shows the text EditStateFirst +
  // 3.
  return state >= 0 && state <= StateLast ? text::EditStateFirst + unsigned(state) : text::UnknownEditState;
}

c_param_mode_steps::c_param_mode_steps(c_param_mode_view& view, bool enter, uint16_t set)
    : m_view(view), m_enter(enter), m_set(set) {}

unsigned c_param_mode_steps::start() {
  if (valid_set())
    return FirstDelay;
  m_view.set_status(zov::load_string(text::InternalError));
  return NoFurtherTick;
}

unsigned c_param_mode_steps::tick() {
  if (!valid_set() || m_step == DoneStep)
    return NoFurtherTick;
  // Without a client the step is skipped but the timer goes on, so work resumes once the host
  // offers one again.
  if (dt_rpc_kuv* client = c_exe_interface_holder::device_client())
    run_step(*client);
  return m_step == DoneStep ? NoFurtherTick : NextDelay;
}

void c_param_mode_steps::run_step(dt_rpc_kuv& client) {
  if (m_enter) {
    switch (m_step) {
    case ReadFirstState: return read_first_state(client);
    case ReadState: return read_state(client);
    case OpenSession: return open_session(client);
    case Offer: return show_mode_on();
    }
  } else {
    switch (m_step) {
    case CloseSession: return close_session(client);
    case WaitUntilTaken: return wait_until_taken(client);
    case Offer: return show_finished();
    }
  }
}

std::optional<int32_t> c_param_mode_steps::show_state(dt_rpc_kuv& client) {
  int32_t state = 0;
  // A failed request leaves the status line with its earlier text.
  if (client.get_edit_state(SessionUser, &state) != rpc_result::done)
    return std::nullopt;
  m_view.set_status(zov::load_string(edit_state_text_id(state)));
  return state;
}

// Entering.

void c_param_mode_steps::read_first_state(dt_rpc_kuv& client) {
  m_view.set_status(zov::load_string(text::ReadingInfo));
  int32_t state = 0;
  // With no session on the device the state display is skipped and the session opened next; any
  // other state is read again and shown by read_state.
  if (client.get_edit_state(SessionUser, &state) == rpc_result::done)
    m_step = state == rpc_edit_state::none ? OpenSession : ReadState;
}

// States 1, 3 and 4 keep the step: the device is still busy, or another user edits.
void c_param_mode_steps::read_state(dt_rpc_kuv& client) {
  const std::optional<int32_t> state = show_state(client);
  // An empty optional equals neither state, so a failed read also keeps the step. In the editing
  // state no session is opened here, m_session_opened stays false and abandon() leaves that
  // session alone.
  if (state == rpc_edit_state::none)
    m_step = OpenSession;
  else if (state == rpc_edit_state::editing)
    m_step = Offer;
}

void c_param_mode_steps::open_session(dt_rpc_kuv& client) {
  int32_t opened = 0;
  if (client.begin_edit(session_set(m_set), SessionUser, &opened) != rpc_result::done)
    return;
  if (opened == 1) {
    m_session_opened = true;
    m_step = Offer;
    return;
  }
  m_view.set_status(zov::load_string(text::DeviceRefusesParametrising));
  // m_step stays at OpenSession, so the next tick asks the device again.
  finish_session(client, false); // the half-opened session
}

// The step is not advanced, so later ticks set the same status and buttons again until the dialog
// ends.
void c_param_mode_steps::show_mode_on() {
  m_view.set_status(zov::load_string(text::ParameterModeOn));
  m_view.enable_ok(true);
  m_view.enable_cancel(false);
}

void c_param_mode_steps::abandon() {
  if (!m_enter || !m_session_opened)
    return;
  // Cleared before the device is asked, so a second call does nothing even if this discard fails.
  m_session_opened = false;
  if (dt_rpc_kuv* client = c_exe_interface_holder::device_client())
    if (finish_session(*client, false))
      client->send_session_command(rpc_session_discarded, SessionUser);
}

// Leaving.

// A refused or failed close repeats at the next tick with the answer the user gave once.
void c_param_mode_steps::close_session(dt_rpc_kuv& client) {
  // The question is asked only when something was changed; an unchanged session takes the
  // discarding branch without one.
  if (plugin_state().changed && ask_save()) {
    m_save = true;
    if (finish_session(client, true)) {
      if (plugin_state().restart_dialog)
        c_restart_watch::restart_asked();
      m_session_closed = true;
      m_step = WaitUntilTaken;
      return;
    }
  } else {
    m_save = false;
    // With the flag cleared, show_finished() leaves the dialog open until the user presses OK.
    plugin_state().restart_dialog = 0;
    if (finish_session(client, false)) {
      m_session_closed = true;
      // Nothing was saved that the device would have to take, so the waiting step is passed over.
      m_step = Offer;
      client.send_session_command(rpc_session_discarded, SessionUser);
      return;
    }
  }
  m_view.set_second_status(zov::load_string(text::DeviceRefusesParametrising));
}

bool c_param_mode_steps::ask_save() {
  if (!m_save_answer)
    m_save_answer = zov::message_box(save_question(), "", zov::mb::YesNo | zov::mb::IconQuestion) == zov::IdYes;
  return *m_save_answer;
}

std::string c_param_mode_steps::save_question() const {
  const std::string set_name = m_set == 0 ? zov::load_string(text::SystemParameterSet)
                                          : zov::load_string(text::ProtectionParameterSet) + " " + std::to_string(m_set);
  return zov::fill_placeholders(zov::load_string(text::SaveChangesQuestion), {set_name});
}

// The device takes the saved set; a device that never reports it taken is given up after
// LeavePollLimit ticks, so that the dialog can close. A device that falls silent while its
// restart is pending has begun restarting: the restart wait takes over from here.
void c_param_mode_steps::wait_until_taken(dt_rpc_kuv& client) {
  // Failed reads count too, but ticks without a client do not, as they never get here. At 750 ms a
  // tick, 40 polls last about 30 seconds.
  ++m_leave_polls;
  const std::optional<int32_t> state = show_state(client);
  if (!state && plugin_state().restart_dialog) {
    m_step = Offer;
  } else if (state == rpc_edit_state::none || state == rpc_edit_state::plausible) {
    m_step = Offer;
  } else if (m_leave_polls >= LeavePollLimit) {
    zov::message_box(zov::load_string(text::EndNotConfirmed), "", zov::mb::Ok | zov::mb::IconWarning);
    m_step = Offer;
  }
}

void c_param_mode_steps::show_finished() {
  m_view.set_status(zov::load_string(text::ParametrisingFinished));
  m_view.enable_ok(true);
  m_view.enable_cancel(false);
  // Set before the dialog may close, so that tick() answers NoFurtherTick and the timer is not
  // started again.
  m_step = DoneStep;
  if (plugin_state().restart_dialog)
    m_view.close_as_ok();
}
