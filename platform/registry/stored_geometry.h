#pragma once
// Window places and font heights that programs keep in the store or a profile are outside
// input: every reader takes them through these checks, so no later sum or difference of
// them overflows, no window lands far out of reach and no font gets an absurd size.

#include <cstdint>
#include <optional>

namespace zov {

// A coordinate beyond this (either sign) is no place; a side longer than this is no window.
inline constexpr int32_t FarthestStoredCoordinate = 32767;
inline constexpr int32_t LargestStoredSide = 16384;
// A font height beyond this (either sign; the system's form, negative for the character
// height) is no font size.
inline constexpr int32_t LargestStoredFontHeight = 1000;

struct StoredPlace {
  int32_t left = 0, top = 0, right = 0, bottom = 0;
  int32_t width() const { return right - left; }
  int32_t height() const { return bottom - top; }
  friend bool operator==(const StoredPlace&, const StoredPlace&) = default;
};

// The value as a coordinate; nothing beyond FarthestStoredCoordinate.
std::optional<int32_t> checked_coordinate(int64_t value);

// The rectangle when every edge is a checked coordinate, right > left, bottom > top and
// neither side is longer than LargestStoredSide; nothing otherwise.
std::optional<StoredPlace> checked_place(int64_t left, int64_t top, int64_t right, int64_t bottom);

// The place of a window of window's size, moved as little as possible so that it stands whole
// within area (a screen's available area); a side longer than the area's is shrunk to it. A
// place stored with another size (another language, another screen) so opens on the screen.
StoredPlace kept_within(const StoredPlace& window, const StoredPlace& area);
// The same for a width x height window whose top-left corner is at left, top.
StoredPlace kept_within(int64_t left, int64_t top, int64_t width, int64_t height, const StoredPlace& area);

// The height when within LargestStoredFontHeight (0, the default size, included).
std::optional<int32_t> checked_font_height(int64_t height);

} // namespace zov
