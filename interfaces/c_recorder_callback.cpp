/*
 * Gives the readiness query a constant answer, reading no recorder state.
 */
#include "interfaces/c_recorder_callback.h"

int32_t CRecorderCallback::IsReady() { return 1; }
