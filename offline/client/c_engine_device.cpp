/*
 * Forwards the session calls to whatever engine() returns and hands back its answer unchanged, so
 * a derived device can call these versions and add its own steps before or after them.
 */
#include "offline/client/c_engine_device.h"

bool c_engine_device::begin_edit(uint16_t set, int32_t user) {
  return engine().pe_begin(set, user);
}

fw::par_write_result c_engine_device::write_parameter(int32_t user, int32_t code, uint16_t element, int32_t value) {
  return engine().pe_write(user, code, element, value);
}

bool c_engine_device::finish_edit(int32_t save, int32_t user) {
  return engine().pe_finsh(save, user);
}

bool c_engine_device::begin_transfer(int32_t user) {
  return engine().po_begin(user);
}

int32_t c_engine_device::download(int32_t user, uint16_t set, std::span<const fw::par_item> items) {
  return engine().download(user, set, items);
}

bool c_engine_device::finish_transfer(int32_t save, int32_t user) {
  return engine().po_finsh(save, user);
}
