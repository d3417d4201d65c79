#pragma once
// c_view_interface: the second base of every view of the plug-in, through which the plug-in
// interface reaches the view the user works in: the host's commands to store the window's
// settings and to print the sheet go to the active view. The active view is a borrowed
// pointer that the views keep valid themselves: a view sets it when it becomes active, and
// clears it when it stops being active or goes while it is still the active one.

class c_view_interface {
public:
  virtual ~c_view_interface() = default;

  /// Stores the view's settings (column widths, frame size) under its settings key; a view
  /// without settings does nothing.
  virtual void save_settings() = 0;

  /// Prints the view's contents; a view that prints nothing does nothing.
  virtual void print() = 0;
};

/// The interface of the active view, or null when no view is active.
c_view_interface* active_view();

/// Makes view (null: none) the active view.
void set_active_view(c_view_interface* view);

/// Clears the active view when it is view; any other active view stays.
void release_active_view(const c_view_interface* view);
