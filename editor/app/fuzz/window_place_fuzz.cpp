// Fuzz target of the window places the editor and the device library keep in the store: the
// bytes become the four edge values (any type and size, or missing) under the editor's key;
// the editor's frame and the checked place the device library's dialogs read from them stay
// on the screen and overflow nothing (the sanitizers watch every difference).

#include "common/registry/stored_place.h"
#include "devicelib/core/window_position.h"
#include "editor/app/frame_placement.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <vector>

namespace {

constexpr const char* FrameKey = "Software\\ZOV\\pentrix";

void store_edges(const uint8_t* data, size_t size) {
  zov::HKEY key = nullptr;
  zov::fuzz::require(zov::reg_create_key(zov::HKEY_CURRENT_USER, FrameKey, &key) == zov::ERROR_SUCCESS);
  size_t at = 0;
  for (const char* name : {"top", "left", "right", "bottom"}) {
    const uint8_t head = at < size ? data[at++] : 0;
    if (head & 0x80)
      continue; // missing
    const uint32_t type = head & 0x40 ? zov::REG_SZ : zov::REG_DWORD;
    const size_t length = std::min<size_t>(head % 9, size - std::min(at, size));
    zov::reg_set_value(key, name, type, data + at, uint32_t(length));
    at += length;
  }
  zov::reg_close_key(key);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  zov::fuzz::require(zov::fuzz::empty_registry_file("HKEY_CURRENT_USER.reg"));
  store_edges(data, size);

  const int screen_width = 640 + (size > 0 ? data[size - 1] : 0) * 16;
  const int screen_height = 480 + (size > 1 ? data[size - 2] : 0) * 8;
  if (const std::optional<pentrix::StoredFrame> stored = pentrix::read_frame()) {
    const pentrix::FrameRect frame = pentrix::clamp_frame(*stored, {0, 0, screen_width, screen_height});
    zov::fuzz::require(frame.width > 0 && frame.height > 0);
    zov::fuzz::require(frame.left >= 0 && frame.left + frame.width <= screen_width);
    zov::fuzz::require(frame.top >= 0 && frame.top + frame.height <= screen_height);
  }

  CRegistry registry(HKEY_CURRENT_USER);
  zov::fuzz::require(registry.VerifyKey(HKEY_CURRENT_USER, FrameKey));
  if (const std::optional<zov::StoredPlace> place = ReadStoredPlace(registry)) {
    zov::fuzz::require(place->width() > 0 && place->width() <= zov::LargestStoredSide);
    zov::fuzz::require(place->height() > 0 && place->height() <= zov::LargestStoredSide);
  }
  return 0;
}
