#pragma once
// The main window's placement as the framework profile keeps it (section "Frame": "Status",
// "Top", "Left", "Bottom", "Right"; the normal-position rectangle in coordinates of the
// desktop work area) and the rule that brings a stored placement back onto the screen.

#include <cstdint>
#include <optional>

namespace window_placement {

inline constexpr char Section[] = "Frame";

// The system's show commands kept in "Status".
inline constexpr int ShowNormal = 1;
inline constexpr int ShowMinimized = 2;
inline constexpr int ShowMaximized = 3;

struct box {
  int left = 0;
  int top = 0;
  int right = 0;
  int bottom = 0;
  int width() const { return right - left; }
  int height() const { return bottom - top; }
};

// What the profile holds; -1 (or nothing) for an entry that is missing.
struct stored {
  int32_t status = -1;
  int32_t top = -1;
  int32_t left = -1;
  int32_t bottom = -1;
  int32_t right = -1;
};

// Where the window goes, in screen coordinates.
struct placement {
  int show = ShowNormal;
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The placement of a stored record on a desktop whose work area is work_area, or nothing
// (the framework's default) when any entry is missing or the rectangle is empty. The size is
// at most the work area's; the place is moved as little as possible to stand whole within it.
std::optional<placement> restore(const stored& record, const box& work_area);

// The record for a window whose normal (restored) rectangle is normal, in screen coordinates.
stored record_of(int show, const box& normal, const box& work_area);

// Reads and writes the record in the framework profile.
stored read_profile();
bool write_profile(const stored& record);

} // namespace window_placement
