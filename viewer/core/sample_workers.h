#pragma once
// Work on a record's channels shared among the cores: run_on_cores(parts, work) calls work(0)
// .. work(parts - 1), each once, on the calling thread and on helper threads kept for the rest
// of the program, and returns when every call has returned. A load stores and summarises its
// channels this way; each part touches only channels of its own.
//
// One run at a time: a second caller waits for the first, and a run asked for from inside a
// part runs its parts there, one after the other. What a part throws is carried to the calling
// thread: every part still runs, and the first exception thrown is thrown again there.

#include <cstddef>
#include <functional>

namespace viewer {

void run_on_cores(size_t parts, const std::function<void(size_t part)>& work);
// Threads a run uses at the most (the calling one and its helpers).
size_t sample_worker_count();

} // namespace viewer
