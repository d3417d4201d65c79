#include "plugin/core/c_comm_lock.h"

#include "interfaces/c_exe_interface.h"
#include "interfaces/dt_comm_mutex.h"
#include "plugin/core/c_exe_interface_holder.h"

namespace {

dt_comm_mutex* cached_mutex = nullptr;

dt_comm_mutex* comm_mutex() {
  if (!cached_mutex)
    if (c_exe_interface_v01* host = c_exe_interface_holder::get_interface_v01())
      cached_mutex = host->get_comm_mutex();
  return cached_mutex;
}

} // namespace

c_comm_lock::c_comm_lock() : m_mutex(comm_mutex()) {
  if (m_mutex)
    m_held = m_mutex->wait(0);
}

// Gives back only a hold this lock took: a failed wait left nothing to release.
c_comm_lock::~c_comm_lock() {
  if (m_held)
    m_mutex->release();
}

void c_comm_lock::forget_mutex() { cached_mutex = nullptr; }
