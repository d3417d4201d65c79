#pragma once
// The window places the library's dialogs keep in the store, and where a window goes on the
// screen: a stored place kept whole on it, or beside its owner's window.

#include "platform/registry/stored_geometry.h"

#include <cstdint>
#include <optional>

namespace devicelib {

// HKEY_CURRENT_USER keys of the dialogs' places: each holds the four edges "top", "left",
// "right" and "bottom" as numbers.
inline constexpr const char* status_view_place_key = "Software\\ZOV\\pentrix\\ConfigStatusViewDialog";
inline constexpr const char* panel_view_place_key = "Software\\ZOV\\pentrix\\QVDViewPositions";

// The place stored under key, through the store's checks (the store is outside input); nothing
// when an edge is missing or the edges make no window. A missing key is made.
std::optional<zov::StoredPlace> read_window_place(const char* key);

struct StoredCorner {
  int32_t left = 0, top = 0;
  friend bool operator==(const StoredCorner&, const StoredCorner&) = default;
};

// The top-left corner stored under key ("left" and "top", each through the store's checks);
// nothing when either is missing or no coordinate. A missing key is made.
std::optional<StoredCorner> read_window_corner(const char* key);

// Stores the place's edges under key; false when the key cannot be made or a value not written.
bool store_window_place(const char* key, const zov::StoredPlace& place);

struct ScreenArea {
  int left = 0, top = 0, width = 0, height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
};

// The corner that keeps a width x height window on the screen as far as it fits (the suite's
// rule for stored places, zov::kept_within): moved left or up to end at the screen's far edges,
// never past its left or top edge. A place stored with another size (a window in another
// language) so stays on the screen.
StoredCorner kept_on_screen(StoredCorner corner, int width, int height, const ScreenArea& screen);

// Where a window of width x height opens when no place is stored: beside its owner's window
// (right of it, else left of it) where the screen has room, else over the owner's right edge,
// where the drawing's page (at the owner's left) is covered least; its top at the owner's top.
// The corner keeps the window on the screen as far as it fits.
StoredCorner place_beside_owner(const ScreenArea& owner, int width, int height, const ScreenArea& screen);

} // namespace devicelib
