/*
 * Decides whether a protection set may be overwritten and copies one set onto another by either of
 * two roads. The file road runs in one call and blocks until it ends. The command road is spread
 * over ticks, and its state, poll count and write result live in the object between them. Each
 * tick fetches the device client anew and ends the steps when there is none.
 */
#include "plugin/core/c_set_copy.h"

#include "interfaces/dt_rpc_kuv.h"
#include "platform/core/resource_scope_port.h"
#include "platform/core/ui_port.h"
#include "plugin/core/c_exe_interface_holder.h"
#include "plugin/core/c_para_file.h"
#include "plugin/core/c_parameter.h"
#include "plugin/core/plugin_ids.h"
#include "platform/text/text_fill.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <unistd.h>

namespace {

namespace text = plugin_ids::text;

constexpr uint32_t ActiveSetParameter = 297;
constexpr uint32_t SetSwitchingParameter = 298;
constexpr uint32_t ProgressScaleBytes = 1000000000;

// Fetches one parameter of the relay at set 1, index 1. The value is taken only after read_info
// answered 1; on failure the caller's variable keeps what it held.
bool read_value(uint32_t number, uint16_t& value) {
  c_parameter parameter(number);
  parameter.select_set(1);
  parameter.select_index(1);
  if (parameter.read_info() != 1)
    return false;
  // Rounding matters because a plain cast cuts off: 2.9999 becomes 3 here, not 2.
  value = static_cast<uint16_t>(std::lround(parameter.get_value()));
  return true;
}

// A new empty file of a name no other copy uses, in the system's temporary folder; its path,
// or nothing when none can be made.
std::optional<std::string> unique_temporary_file() {
  std::error_code error;
  const std::filesystem::path folder = std::filesystem::temp_directory_path(error);
  if (error) {
    errno = error.value();
    return std::nullopt;
  }
  std::string path = (folder / "zov-para-XXXXXX").string();
  // mkstemp replaces the six X in place, so it needs the writable buffer of path, and it creates
  // the file at once, which reserves the name. Only the name is used later, so the descriptor is
  // closed straight away.
  const int descriptor = mkstemp(path.data());
  if (descriptor < 0)
    return std::nullopt;
  ::close(descriptor);
  return path;
}

} // namespace

int c_active_set_query::read(uint16_t& active_set, uint16_t& switching) const {
  return read_value(ActiveSetParameter, active_set) && read_value(SetSwitchingParameter, switching) ? 1 : 0;
}

set_target_check check_set_target(uint16_t target, uint16_t& active_set) {
  uint16_t switching = 0;
  // If the active set cannot be read, the caller finds 0 here and no leftover value.
  active_set = 0;
  if (!c_active_set_query().read(active_set, switching))
    return set_target_check::not_read;
  if (active_set != target)
    return set_target_check::go;
  // Switching counts only when the target is active. With set 3 active, target 2 gives go whatever
  // the switching; target 3 gives active_not_switchable at switching 0 and warn_active otherwise.
  return switching == 0 ? set_target_check::active_not_switchable : set_target_check::warn_active;
}

bool copy_set_through_files(uint16_t source, uint16_t target) {
  const std::optional<std::string> temporary = unique_temporary_file();
  if (!temporary) {
    zov::message_box(zov::with_reason(zov::fill_placeholders(zov::load_string(text::PcFileNotWritten),
                                                             {std::filesystem::temp_directory_path().string()}),
                                     errno),
                     "", zov::mb::Ok | zov::mb::IconError);
    return false;
  }
  c_para_file file;
  // The target's file is written only if the source's file arrived on the PC; a failed first half
  // skips the second.
  const bool copied = file.copy_device_to_pc(c_para_file::set_record(source), *temporary, 0, ProgressScaleBytes) &&
                      file.copy_pc_to_device(*temporary, c_para_file::set_record(target));
  std::error_code ignored;
  std::filesystem::remove(*temporary, ignored);
  return copied;
}

unsigned c_copy_command_steps::tick() {
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  if (!client) {
    m_state = state::done;
    return NoFurtherTick;
  }
  int32_t ok = 0, corrected = 0;
  const int32_t user = plugin_ids::SessionUser;
  switch (m_state) {
  case state::wait_free:
    if (polled_for(rpc_edit_state::none))
      m_state = state::begin;
    break;
  case state::begin:
    // A refused or failed begin opens no session, so the steps end here with copied() still false.
    m_state = client->begin_edit(1, user, &ok) == rpc_result::done && ok == 1 ? state::wait_loaded : state::done;
    break;
  case state::wait_loaded:
    if (polled_for(rpc_edit_state::editing))
      m_state = state::write_source;
    break;
  case state::write_source:
    // The call must succeed and the relay must also report ok. Otherwise the state goes to finish
    // with m_writes_taken still false, so the open session is discarded rather than saved.
    if (client->write_parameter(user, CopySourceParameter, 1, m_source, &ok, &corrected) == rpc_result::done &&
        ok == 1)
      m_state = state::write_target;
    else
      m_state = state::finish;
    break;
  case state::write_target:
    m_writes_taken = client->write_parameter(user, CopyTargetParameter, 1, m_target, &ok, &corrected) ==
                         rpc_result::done && ok == 1;
    // Finish follows a refused write too, because the session has to be closed either way;
    // m_writes_taken alone decides between saving and discarding.
    m_state = state::finish;
    break;
  case state::finish:
    end(m_writes_taken);
    break;
  case state::wait_finished:
    if (polled_for(rpc_edit_state::none))
      m_state = state::done;
    break;
  case state::done:
    break;
  }
  return m_state == state::done ? NoFurtherTick : TickPeriod;
}

// One poll of the edit state; true (and the count starts again) when the relay reports the
// wanted state or after WaitPolls polls: the wait only gives the relay time.
bool c_copy_command_steps::polled_for(int32_t wanted) {
  // With WaitPolls at 10, nine misses answer false and the tenth answers true, so a relay that
  // never reports the wanted state holds a wait for ten ticks and the steps then go on.
  int32_t current = -1;
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  const bool seen = client && client->get_edit_state(plugin_ids::SessionUser, &current) == rpc_result::done &&
                    current == wanted;
  if (!seen && ++m_polls < WaitPolls)
    return false;
  m_polls = 0;
  return true;
}

void c_copy_command_steps::end(bool save) {
  int32_t ok = 0;
  dt_rpc_kuv* client = c_exe_interface_holder::device_client();
  const bool ended = client && client->finish_edit(save ? rpc_save : 0, plugin_ids::SessionUser, &ok) ==
                                   rpc_result::done && ok == 1;
  // Fixed before wait_finished starts, so a relay that is slow to close the session does not
  // change the result.
  m_copied = save && ended;
  m_state = ended ? state::wait_finished : state::done;
}

void c_copy_command_steps::abandon() {
  // These are the states between an accepted begin and the end of the session. Earlier there is
  // nothing to discard, and in wait_finished the session has already been ended.
  const bool session_open = m_state == state::wait_loaded || m_state == state::write_source ||
                            m_state == state::write_target || m_state == state::finish;
  if (session_open)
    end(false);
  // Overrides the wait_finished that end() may have set, so no further polls follow.
  m_state = state::done;
}
