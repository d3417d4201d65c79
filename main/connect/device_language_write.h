#pragma once
// When the connect stores the language of the device texts before an offline library is
// loaded (every offline library reads it from the shared preference "Language"): the
// libraries of F3, F5 and L before the 3.00 generation take the program's language at every
// connect; every other offline library gets it only where no value is stored, so a value the
// set-up tool or the language commands stored stays, and a store that never saw the set-up
// tool does not make the library ask about it in a box.

enum class device_language_write { always, when_missing };
