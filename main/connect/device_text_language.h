#pragma once
// The language of the device texts for the offline libraries that read it from the shared
// preference "Language": the main program's language ("ENG" for English, "DEUTSCH" for
// German, "ENG" for any other), written before such a library is loaded. A failed write
// shows "Error : Language".

void write_device_text_language();
