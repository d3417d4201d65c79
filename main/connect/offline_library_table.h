#pragma once
// The offline device libraries and plug-ins by model code (2 F3, 3 F5, 4 L, 6 T; the plug-in
// also for 1 F1) and data version (1 "02.08.xx", 2 "02.09.xx", 3 "03.00.xx"; model T has
// only its 3.00 library, as data version 1).

namespace offline_library_table {

// The offline device library of the pair, or null when there is none.
const char* library_name(int model_code, int version_index);
// The plug-in library of the model, or null.
const char* plugin_name(int model_code);
// True when the language of the device texts must be stored before the library is loaded
// (the libraries of F3, F5 and L before the 3.00 generation read it from the preferences).
bool needs_language_preference(int model_code, int version_index);

} // namespace offline_library_table
