/*
 * Passes the call on to the pump the port holds at that moment, or returns at once.
 */
#include "plugin/core/transfer_pump.h"

void pump_between_blocks() {
  if (c_transfer_pump* pump = c_port<c_transfer_pump>::get())
    pump->between_blocks();
}
