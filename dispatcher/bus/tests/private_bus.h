#pragma once
// Runs the calling program again under dbus-run-session unless it runs there already, so that
// it has a session bus of its own that ends with it and never touches the user's bus.
// Without a registry folder set it gets a fresh temporary one.

namespace dispatcher::bus::testing {

void ensure_private_bus(int argc, char** argv);

} // namespace dispatcher::bus::testing
