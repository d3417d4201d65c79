#pragma once
// Calls into the user-interface thread from any thread.

#include <functional>

namespace zov::gui {

/// Queues call to run on the user-interface thread in its event loop; safe from any thread.
/// Without an application object the call is dropped.
void post_to_ui(std::function<void()> call);

/// Runs the calls queued on the user-interface thread so far (the boxes posted there too,
/// each to its end), on that thread: for a program without a message loop, which would
/// otherwise end before they run.
void run_posted_calls();

/// True on the thread of the application object.
bool is_ui_thread();

} // namespace zov::gui
