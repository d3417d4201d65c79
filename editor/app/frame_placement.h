#pragma once
// The main window's rectangle as the registry keeps it (HKEY_CURRENT_USER
// "Software\ZOV\pentrix": "top", "left", "right", "bottom"). Without the key the window opens
// maximised (the first start); a stored rectangle is kept whole on the screen and at least
// half its size.

#include "platform/registry/stored_geometry.h"

#include <optional>

namespace pentrix {

struct FrameRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const FrameRect&, const FrameRect&) = default;
};

struct StoredFrame {
  int left = 0, top = 0;
  std::optional<int> right, bottom; // values that could not be read are missing
};

// The rectangle for stored values on a screen whose available area is area: a size missing or
// outside half to all of the area's width (and its height - 10) is that whole width (height -
// 10; integer halves toward zero); the place is moved as little as possible to stand whole
// within the area.
FrameRect clamp_frame(const StoredFrame& stored, const zov::StoredPlace& area);

// The stored values; nothing when the key does not exist (which it then creates).
std::optional<StoredFrame> read_frame();
void write_frame(int left, int top, int right, int bottom);

} // namespace pentrix
