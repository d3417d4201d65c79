#pragma once
// How the simulator tells the program that uses it about a problem with its own files (the
// bus description, a relay's damaged flash files): written to standard error and, on the
// program's main thread, shown in a message box with the library's name as its caption.
// Callers hold no lock of the simulator: the box runs the program's event loop.

#include <string>

namespace relay_sim {

void report(const std::string& caption, const std::string& error);

} // namespace relay_sim
