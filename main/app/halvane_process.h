#pragma once
// The main program's process: the GUI layer's application, the process-wide objects in their
// order (made before start-up, destroyed in the reverse order after the program's end), the
// start-up, the event loop and the end.

int halvane_main(int argc, char** argv);
