#pragma once
// Whether a window rectangle stored in the registry may be used on a screen of the given
// size: its top-left corner must stay within reach of the screen.

namespace devicelib {

struct StoredRect {
  int top = 0, left = 0, right = 0, bottom = 0;
};

inline bool stored_rect_usable(const StoredRect& r, int screen_width, int screen_height) {
  return r.left <= screen_width - 10 && r.top <= screen_height - 10 && r.left >= -10 && r.bottom >= -20;
}

} // namespace devicelib
