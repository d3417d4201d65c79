#include "viewer/app/record_loader.h"

#include "viewer/core/c_load_host.h"
#include "viewer/core/c_prefs.h"
#include "viewer/core/c_record_loader.h"

namespace viewer {

bool load_record(const std::string& path, CRecorder& recorder, CPrefs& prefs) {
  // The program does what follows a load itself (toggles, tree, title), so the road reports
  // to a host that does nothing.
  CLoadHost host;
  return CRecordLoader(recorder, prefs, host).OpenByExtension(path) == 1;
}

} // namespace viewer
