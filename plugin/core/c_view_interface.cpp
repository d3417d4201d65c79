/*
 * Keeps one borrowed pointer to the active view; releasing compares first, so a late release
 * cannot clear a newer view.
 */
#include "plugin/core/c_view_interface.h"

namespace {
c_view_interface* g_active_view = nullptr; // not owned; UI thread only
} // namespace

c_view_interface* active_view() { return g_active_view; }

void set_active_view(c_view_interface* view) { g_active_view = view; }

void release_active_view(const c_view_interface* view) {
  if (g_active_view == view)
    g_active_view = nullptr;
}
