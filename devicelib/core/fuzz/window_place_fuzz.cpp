// libFuzzer target: the fuzzer's bytes are the HKEY_CURRENT_USER store file from which the
// device library's dialogs read their places (the status dialog's, which the interlocking
// editor takes its corner from, and the panel view's). Whatever the file holds, a place read
// is a window's rectangle within the store's bounds, a corner lies within them, and a place
// stored again reads back the same. A crash, a sanitizer report or a broken promise (trap) is
// a finding.

#include "devicelib/core/window_position.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using zov::fuzz::require;

namespace {

bool within_bounds(int32_t coordinate) { return std::abs(coordinate) <= zov::FarthestStoredCoordinate; }

bool is_window(const zov::StoredPlace& place) {
  return within_bounds(place.left) && within_bounds(place.top) && within_bounds(place.right) &&
         within_bounds(place.bottom) && place.width() > 0 && place.width() <= zov::LargestStoredSide &&
         place.height() > 0 && place.height() <= zov::LargestStoredSide;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  require(zov::fuzz::store_registry_file("HKEY_CURRENT_USER.reg", data, size));
  if (const auto corner = devicelib::read_window_corner(devicelib::status_view_place_key))
    require(within_bounds(corner->left) && within_bounds(corner->top));
  for (const char* key : {devicelib::status_view_place_key, devicelib::panel_view_place_key}) {
    const std::optional<zov::StoredPlace> place = devicelib::read_window_place(key);
    if (!place)
      continue;
    require(is_window(*place));
    const devicelib::StoredCorner kept =
        devicelib::kept_on_screen({place->left, place->top}, place->width(), place->height(), {0, 30, 1024, 738});
    require(kept.left >= 0 && kept.top >= 30 && kept.left <= 1024 && kept.top <= 768);
    if (devicelib::store_window_place(key, *place))
      require(devicelib::read_window_place(key) == place);
  }
  return 0;
}
