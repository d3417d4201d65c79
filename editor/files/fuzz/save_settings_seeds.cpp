// Writes the seeds of the save settings' fuzz target: store files as the editor's options
// write them, with nothing set and with every setting changed. Usage: <program> <folder>

#include "editor/files/write_lock.h"
#include "platform/core/fuzz/fuzz_support.h"

#include <string>

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    const auto seed = [&](const pentrix::SaveSettings& settings, const char* name) {
      return pentrix::store_save_settings(settings) &&
             zov::fuzz::write_registry_seed("HKEY_CURRENT_USER.reg", folder + name);
    };
    const pentrix::SaveSettings changed{true, "M\xfcller, Inbetriebnahme", true, "Feld 3: Sammelschiene \"A\""};
    return zov::fuzz::point_at_scratch_folder("ZOV_REGISTRY") && seed({}, "defaults.reg") &&
           seed(changed, "changed.reg");
  });
}
