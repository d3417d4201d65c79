/*
 * Passes the command line to brenlow_main, whose result becomes the exit status.
 */
#include "setup/ui/c_brenlow_app.h"

int main(int argc, char** argv) { return brenlow_main(argc, argv); }
