// Writes the seeds of the preferences' fuzz target: store files as the viewer's Save writes
// them, with the defaults and with every value changed. Usage: <program> <folder>

#include "platform/core/fuzz/fuzz_support.h"
#include "platform/registry/registry.h"
#include "viewer/core/c_prefs.h"

#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string store_file() {
  std::ifstream file(zov::registry_file(zov::HKEY_LOCAL_MACHINE), std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// Sets values through the setters only; nothing reaches the store until the caller saves.
void change_all(viewer::CPrefs& prefs) {
  prefs.SetChannelWidth(812);
  prefs.SetChannelHeight(96);
  prefs.SetMaxXAxis(1);
  prefs.SetToolTips(1);
  prefs.SetShowRuler(1);
  prefs.SetFilterExtension("cfg");
  prefs.SetSnapshotLoad(viewer::CPrefs::SnapshotAsk);
  prefs.SetSnapshotSave(viewer::CPrefs::SnapshotNo);
  prefs.SetAskOverwrite(0);
  // The four margins become 5, 6, 7 and 8, so a mix-up between sides would show.
  for (int i = 0; i < 4; ++i)
    prefs.SetPrintMargin(i, 5 + i);
  prefs.SetPrintChannelHeight(33);
  viewer::LOGFONT font{};
  // Starts from the current head font, so its other fields keep their values.
  prefs.GetHeadFont(font);
  font.lfHeight = -20;
  font.lfItalic = 1;
  prefs.SetHeadFont(font);
}

} // namespace

int main(int argc, char** argv) {
  return zov::fuzz::write_seeds(argc, argv, [](const std::string& folder) {
    // Has to come before the preferences are constructed and saved, so that the store used is the
    // one in the scratch folder.
    if (!zov::fuzz::point_at_scratch_folder("ZOV_REGISTRY"))
      return false;
    viewer::CPrefs prefs;
    prefs.Save();
    // The store is read here, before the second Save changes it.
    bool written = zov::fuzz::write_file(folder + "defaults.reg", store_file());
    change_all(prefs);
    prefs.Save();
    // The write stands before "&& written" so that the second seed is attempted even when the
    // first failed.
    return zov::fuzz::write_file(folder + "changed.reg", store_file()) && written;
  });
}
