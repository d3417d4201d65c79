/*
 * Passes the command line to kelvara_main, whose result becomes the exit code.
 */
#include "viewer/app/c_kelvara_app.h"

int main(int argc, char** argv) { return viewer::kelvara_main(argc, argv); }
