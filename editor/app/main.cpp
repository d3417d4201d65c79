/*
 * Hands the arguments to pentrix_main and exits with its result.
 */
#include "editor/app/c_zov_plonder_app.h"

int main(int argc, char** argv) { return pentrix::pentrix_main(argc, argv); }
