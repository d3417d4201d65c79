/*
 * Restores and stores the main window's rectangle. read_frame supplies raw edges, clamp_frame
 * turns them into a size and place that fit the screen, and write_frame stores edges again.
 */
#include "editor/app/frame_placement.h"

#include "common/registry/registry.h"
#include "common/registry/stored_place.h"

namespace pentrix {
namespace {

constexpr const char* frame_key = "Software\\ZOV\\pentrix";

} // namespace

// Size is settled before place, because the shift into the area depends on it. With an area 1920
// wide and 1080 high, full height is 1070: a stored height of 535 is kept, 534 becomes 1070.
FrameRect clamp_frame(const StoredFrame& stored, const zov::StoredPlace& area) {
  const int full_width = area.width();
  const int full_height = area.height() - 10;
  int width = stored.right ? *stored.right - stored.left : full_width;
  int height = stored.bottom ? *stored.bottom - stored.top : full_height;
  if (height < full_height / 2 || height > full_height)
    height = full_height;
  if (width < full_width / 2 || width > full_width)
    width = full_width;
  const zov::StoredPlace kept = zov::kept_within(stored.left, stored.top, width, height, area);
  return {kept.left, kept.top, kept.width(), kept.height()};
}

std::optional<StoredFrame> read_frame() {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.Open(HKEY_CURRENT_USER, frame_key)) {
    // Once the key exists, the next read returns a frame even if no values were written: left and
    // top are 0 and the missing edges give full size.
    registry.CreateKey(HKEY_CURRENT_USER, frame_key);
    registry.Close();
    return std::nullopt;
  }
  // Values that are no checked coordinate count as not read, so no difference of them overflows.
  StoredFrame stored;
  stored.top = ReadStoredCoordinate(registry, "top").value_or(0);
  stored.left = ReadStoredCoordinate(registry, "left").value_or(0);
  stored.right = ReadStoredCoordinate(registry, "right");
  stored.bottom = ReadStoredCoordinate(registry, "bottom");
  registry.Close();
  return stored;
}

// Takes edges, not a width and height, to match what clamp_frame subtracts.
void write_frame(int left, int top, int right, int bottom) {
  CRegistry registry(HKEY_CURRENT_USER);
  registry.OpenOrCreate(HKEY_CURRENT_USER, frame_key);
  registry.Write("top", top);
  registry.Write("left", left);
  registry.Write("right", right);
  registry.Write("bottom", bottom);
  registry.Close();
}

} // namespace pentrix
