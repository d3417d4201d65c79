#pragma once
// Calls into the user-interface thread from any thread.

#include <functional>

namespace zov::gui {

/// Queues call to run on the user-interface thread in its event loop; safe from any thread.
/// Without an application object the call is dropped.
void post_to_ui(std::function<void()> call);

/// True on the thread of the application object.
bool is_ui_thread();

} // namespace zov::gui
