#include "plugin/core/c_exe_wait_cursor.h"

#include "interfaces/c_exe_interface.h"
#include "plugin/core/c_exe_interface_holder.h"

c_exe_wait_cursor::c_exe_wait_cursor() : m_host(c_exe_interface_holder::get_interface_v01()) {
  if (m_host)
    m_host->wait_cursor(1);
}

// The host taken at the start gets the end, even when a log-out came in between.
c_exe_wait_cursor::~c_exe_wait_cursor() {
  if (m_host)
    m_host->wait_cursor(0);
}
