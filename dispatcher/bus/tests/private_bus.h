#pragma once
// Runs the calling program again under dbus-run-session unless it runs there already, so that
// it has a session bus of its own that ends with it and never touches the user's bus.
// Without a registry folder set it gets a fresh temporary one; the temporary folder is a
// fresh one of its own, and so is the data folder (where the bus looks for the service files of
// the programs it starts) unless data_home names the one prepared for it; the folders it made
// are removed when that run ends, and the calling program ends with the run's exit status. Qt
// programs run on the offscreen platform.

namespace dispatcher::bus::testing {

void ensure_private_bus(int argc, char** argv, const char* data_home = nullptr);

// Whether the dispatcher's name has an owner on the session bus.
bool name_owned();
// Waits until the name's ownership is as wanted. Each look is a round trip to the bus daemon,
// so the loop waits on the daemon, never on the clock; the limit only guards against a hang.
bool await_owned(bool wanted);

} // namespace dispatcher::bus::testing
