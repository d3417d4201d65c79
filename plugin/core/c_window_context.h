#pragma once
// What a window of the plug-in is opened for. The device module hands it to the document
// that the window's template makes, before the window is shown, and again each time the
// open window is asked for: the parameter-group node that a group window lists, the relay or
// logic function that a routing window shows. Nothing is parked for the document to fetch.

#include <memory>

struct c_para_tree_item;

struct c_window_context {
  c_window_context();
  ~c_window_context();
  c_window_context(c_window_context&&) noexcept;
  c_window_context& operator=(c_window_context&&) noexcept;

  std::unique_ptr<c_para_tree_item> group; // null when the window lists no group
  int item = -1;                           // the relay or logic function of a routing window
};
