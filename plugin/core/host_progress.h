#pragma once
// The host's progress display as the documents use it while they read the device.

/// Shows percent (0 to 100) in the host's progress pane; 100 empties the pane. Without a host
/// nothing happens.
void set_host_progress(int percent);
