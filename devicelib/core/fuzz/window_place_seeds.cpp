// Writes the seeds of the dialogs' places' fuzz target: store files as the dialogs write their
// places when they close, on the first screen and on one left of it. Usage: <program> <folder>

#include "devicelib/core/window_position.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <string>

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    const auto seed = [&](const char* key, const zov::StoredPlace& place, const char* name) {
      return devicelib::store_window_place(key, place) &&
             zov::fuzz::write_registry_seed("HKEY_CURRENT_USER.reg", folder + name);
    };
    return zov::fuzz::point_at_scratch_folder("ZOV_REGISTRY") &&
           seed(devicelib::status_view_place_key, {120, 80, 620, 560}, "status.reg") &&
           seed(devicelib::panel_view_place_key, {-700, -50, -59, 433}, "both.reg");
  });
}
