#include "editor/app/frame_placement.h"

#include "common/registry/registry.h"
#include "common/registry/stored_place.h"

namespace pentrix {
namespace {

constexpr const char* frame_key = "Software\\ZOV\\pentrix";

} // namespace

FrameRect clamp_frame(const StoredFrame& stored, int screen_width, int screen_height) {
  const int full_height = screen_height - 10;
  FrameRect r{stored.left, stored.top, screen_width, full_height};
  if (stored.right)
    r.width = *stored.right - stored.left;
  if (stored.bottom)
    r.height = *stored.bottom - stored.top;
  if (r.left < -30 || r.left > screen_width - 250)
    r.left = 0;
  if (r.top < 0 || r.top > full_height - 250)
    r.top = 0;
  if (r.height < full_height / 2 || r.height > full_height)
    r.height = full_height;
  if (r.width < screen_width / 2 || r.width > screen_width)
    r.width = screen_width;
  return r;
}

std::optional<StoredFrame> read_frame() {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.Open(HKEY_CURRENT_USER, frame_key)) {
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
