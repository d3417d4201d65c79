#pragma once
// What a load asks of the program around the chart model: the application's display toggles
// and recent files, the channel tree, the chart view and the snapshot. The windows implement
// it; without them (tests, tools) the base does nothing there.

#include <string>

#include "viewer/core/load_progress.h"

namespace viewer {

class CLoadHost {
public:
  virtual ~CLoadHost() = default;

  /// Grid, Points, Timestamps and Cursors off; at the start of every load.
  virtual void ResetDisplayToggles() {}
  /// A load succeeded: the path joins the recent files, the display toggles are reset.
  virtual void RememberLoadedFile(const std::string& /*path*/) {}
  /// Hands the loaded path to the chart view.
  virtual void ShowInChartView(const std::string& /*path*/) {}
  /// The folders of analog, digital and logical channels, after every load.
  virtual void RebuildChannelTree() {}
  /// Loads the snapshot that belongs to the record just loaded.
  virtual void LoadSnapshot() {}
  /// The end of a successful load: the "Display" folder, repaints, the Timestamps setting.
  virtual void CompleteLoad() {}
  /// Whether the workspace of the loaded record changed since it was loaded or saved.
  virtual bool WorkspaceChanged() { return false; }
  /// Saves the snapshot of the workspace.
  virtual void SaveSnapshot() {}
  /// Where a load shows its progress and may be stopped; none by default.
  virtual CLoadProgress* LoadProgress() { return nullptr; }
};

} // namespace viewer
