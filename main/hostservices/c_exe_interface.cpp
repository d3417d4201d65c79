/*
 * Passes the plug-in's calls on to whichever client source and user interface are set at that
 * moment, dropping null text and out-of-range progress first. Nothing from them is cached, so a
 * client that has gone is answered as null at the next call. The state kept here is the mutex and
 * the wait-cursor depth.
 */
#include "main/hostservices/c_exe_interface.h"

#include "common/password/c_password_store.h"
#include "common/password/c_secret_text.h"
#include "main/hostservices/c_host_ui.h"
#include "main/hostservices/c_rpc_client_source.h"

#include <cstring>

namespace {
// The most UTF-8 bytes looked at: enough for 255 characters of any width, and one more.
constexpr std::size_t MaxTypedBytes = 4 * c_secret_text::Capacity + 1;
} // namespace

c_exe_interface::c_exe_interface() : m_mutex(std::make_unique<c_comm_mutex>()) {}

c_exe_interface::~c_exe_interface() {
  // The mutex goes with the object; a hold the user-interface thread still has ends here.
  while (m_mutex && m_mutex->release()) {
  }
}

dt_rpc_kuv* c_exe_interface::get_rpc_kuv() { return m_clients ? m_clients->get_rpc_kuv() : nullptr; }

dt_rpc_ffs* c_exe_interface::get_rpc_ffs() { return m_clients ? m_clients->get_rpc_ffs() : nullptr; }

void c_exe_interface::set_status_text(const char* text) {
  if (m_ui && text)
    m_ui->show_status_text(text);
}

void c_exe_interface::set_progress(int16_t value) {
  if (m_ui && value >= 0 && value <= 100)
    m_ui->show_progress(value);
}

// Begin, begin, end, end takes the depth through 1, 2, 1, 0 and switches only at the first and
// last step. A surplus end leaves -1, and the next begin then only restores 0.
void c_exe_interface::wait_cursor(int begin) {
  if (begin) {
    if (m_wait_depth == 0 && m_ui)
      m_ui->do_wait_cursor(1);
    ++m_wait_depth;
    return;
  }
  if (--m_wait_depth == 0 && m_ui)
    m_ui->do_wait_cursor(-1);
}

dt_comm_mutex* c_exe_interface::get_comm_mutex() { return m_mutex.get(); }

int c_exe_interface::check_password(const char* text) {
  if (!text)
    return 0;
  c_secret_text typed;
  // strnlen stops at the limit, so an overlong text is not scanned to its end.
  typed.assign_utf8(std::string_view(text, ::strnlen(text, MaxTypedBytes)));
  return password::check(typed) ? 1 : 0;
}

int c_exe_interface::is_parameter_mode() { return m_ui ? m_ui->parameter_mode() : 0; }
