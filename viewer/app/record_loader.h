#pragma once
// Loading a file into the chart model: the one place the program hands a file to the loading
// road of the core (a disturbance record through its converter library, a ".cfg" through the
// COMTRADE reader), which shows its own messages when a load fails.

#include <string>

namespace viewer {

class CPrefs;
class CRecorder;

/// Loads path into the model and completes the load (window, alignment, summaries); a failed
/// load leaves the model empty; the zoom factor of prefs starts again at 1. True when the
/// file was loaded.
bool load_record(const std::string& path, CRecorder& recorder, CPrefs& prefs);

} // namespace viewer
