#pragma once
// What the windows do between two blocks of a flash-file transfer: on a slow bus a copy takes
// many seconds, and the copy window keeps painting and its animation moving meanwhile. The
// dialogs' side installs a pump (c_port<c_transfer_pump>) for the length of a copy; without
// one a transfer runs straight through.

#include "plugin/core/c_interface_ports.h"

class c_transfer_pump {
public:
  virtual ~c_transfer_pump() = default;
  /// Runs between two blocks of a transfer.
  virtual void between_blocks() = 0;
};

/// The installed pump's between_blocks; nothing without one.
void pump_between_blocks();
