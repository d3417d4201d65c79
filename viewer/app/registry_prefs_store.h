#pragma once
// The preference values kept between runs in the viewer's store (CPrefs): what the chart, the
// printout and the preferences sheet read at start and write back at exit.

#include "viewer/chart/viewer_prefs.h"

namespace viewer {

class registry_prefs_store final : public prefs_store {
public:
  void load(viewer_prefs& prefs) override;
  void save(const viewer_prefs& prefs) override;
};

} // namespace viewer
