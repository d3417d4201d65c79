/*
 * Remembers where windows stood, in the registry under the current user, and works out where one
 * should open. Reading gives nothing until a place has been stored, and the caller can then use
 * place_beside_owner. Both placing functions end in zov::kept_within, which keeps the window on
 * the screen.
 */
#include "devicelib/core/window_position.h"

#include "common/registry/registry.h"
#include "common/registry/stored_place.h"

namespace devicelib {

namespace {

// Opens key for reading; a missing key is made, and answers false.
bool open_place_key(CRegistry& registry, const char* key) {
  if (registry.Open(HKEY_CURRENT_USER, key))
    return true;
  registry.CreateKey(HKEY_CURRENT_USER, key);
  return false;
}

} // namespace

std::optional<zov::StoredPlace> read_window_place(const char* key) {
  CRegistry registry(HKEY_CURRENT_USER);
  return open_place_key(registry, key) ? ReadStoredPlace(registry) : std::nullopt;
}

std::optional<StoredCorner> read_window_corner(const char* key) {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!open_place_key(registry, key))
    return std::nullopt;
  const std::optional<int32_t> left = ReadStoredCoordinate(registry, "left");
  const std::optional<int32_t> top = ReadStoredCoordinate(registry, "top");
  // One coordinate alone is no corner, so a half-stored place counts as none.
  if (!left || !top)
    return std::nullopt;
  return StoredCorner{*left, *top};
}

bool store_window_place(const char* key, const zov::StoredPlace& place) {
  CRegistry registry(HKEY_CURRENT_USER);
  if (!registry.OpenOrCreate(HKEY_CURRENT_USER, key))
    return false;
  // Writing stops at the first failure and earlier values stay, so false can leave a partly
  // updated place.
  return registry.Write("top", place.top) != 0 && registry.Write("left", place.left) != 0 &&
         registry.Write("right", place.right) != 0 && registry.Write("bottom", place.bottom) != 0;
}

StoredCorner place_beside_owner(const ScreenArea& owner, int width, int height, const ScreenArea& screen) {
  // Falls back to overlapping the owner's right edge. With width 440 on a 1920 wide screen, an
  // owner from 800 to 1800 has no room on the right (2240) but has on the left, giving 360.
  int left = owner.right() - width;
  if (owner.right() + width <= screen.right())
    left = owner.right();
  else if (owner.left - width >= screen.left)
    left = owner.left - width;
  return kept_on_screen({left, owner.top}, width, height, screen);
}

StoredCorner kept_on_screen(StoredCorner corner, int width, int height, const ScreenArea& screen) {
  const zov::StoredPlace kept =
      zov::kept_within(corner.left, corner.top, width, height, {screen.left, screen.top, screen.right(), screen.bottom()});
  return {kept.left, kept.top};
}

} // namespace devicelib
