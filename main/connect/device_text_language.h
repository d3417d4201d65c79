#pragma once
// The language of the device texts for the offline libraries, which read it from the shared
// preference "Language": the main program's language ("ENG" for English, "DEUTSCH" for
// German, "ENG" for any other), written by the rule of device_language_write.h before such a
// library is loaded. A failed write shows "Error : Language".

#include "main/connect/device_language_write.h"

void write_device_text_language(device_language_write rule);
