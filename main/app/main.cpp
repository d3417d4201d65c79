/*
 * Passes the command line to halvane_main and returns its exit code.
 */
#include "main/app/halvane_process.h"

int main(int argc, char** argv) { return halvane_main(argc, argv); }
