#pragma once
// The language of the device texts for the offline libraries, which read it from the shared
// preference "Language": the main program's language ("ENG" for English, "DEUTSCH" for
// German, "ENG" for any other), written before such a library is loaded. A failed write
// shows "Error : Language".

// The libraries of F3, F5 and L before the 3.00 generation take the program's language at
// every connect; every other offline library gets it only where no value is stored, so a
// value the set-up tool or the language commands stored stays, and a store that never saw the
// set-up tool does not make the library ask about it in a box.
enum class device_language_write { always, when_missing };

void write_device_text_language(device_language_write rule);
