#pragma once
// The size of a view's window, kept under the window's settings key (window_key in
// plugin/core/c_window_sizes.h): stored when the view stores its settings, given back when the
// view opens. A window without a usable stored size stays as the framework placed it.

namespace zov::gui {
class View;
}

/// Stores the outer size of the frame that holds view under key, creating the key when it is
/// missing. Without a view, a key or a frame nothing happens.
void save_frame_size(const zov::gui::View* view, const char* key);

/// Gives the frame that holds view the outer size stored under key; its left and top stay.
/// @return 1 when a stored size was applied; 0 without a view, a key or a frame, or when the
/// key, a value or a size within 11..1000 is missing (nothing changes, nothing is created).
int restore_window_placement(const zov::gui::View* view, const char* key);
