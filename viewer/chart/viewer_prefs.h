#pragma once
// The record viewer's preference values as the chart, the printout and the preferences sheet
// read and change them, and the port through which they are loaded and stored. The program
// installs the store it keeps them in; the chart only sees the values.

#include "platform/gui/gdi_types.h"

#include <array>
#include <string>

namespace viewer {

struct viewer_prefs {
  int chart_width = 400;       // pixels at zoom 1
  int fitted_width = 400;      // pixels while the chart follows the window (not stored)
  int channel_height = 200;    // pixels of an analog row at zoom 1
  int follow_window = 0;       // "Max width"
  int channel_data = 0;        // value tips ("Data")
  int time_stamps = 0;         // "Timestamps"
  std::string filter_extension;
  double zoom = 1.0;           // never below 1 (not stored)
  int snapshot_load = 1;       // 0 no, 1 automatic, 2 ask
  int snapshot_save = 1;
  std::array<int, 4> print_margins = {10, 20, 10, 10}; // mm: top, left, bottom, right
  int ask_overwrite = 1;
  int print_channel_height = 50; // mm
  zov::gui::LogFont display_font = default_font(-11);
  zov::gui::LogFont head_font = default_font(-11);
  zov::gui::LogFont foot_font = default_font(-8);

  static zov::gui::LogFont default_font(int height) {
    zov::gui::LogFont font;
    font.height = height;
    font.weight = 400;
    font.set_face("Arial");
    return font;
  }
  double zoom_factor() const { return zoom < 1.0 ? 1.0 : zoom; }
  int scaled_width() const { return static_cast<int>(chart_width * zoom_factor()); }
  int scaled_height() const { return static_cast<int>(channel_height * zoom_factor()); }
};

// Where the preference values live between runs.
class prefs_store {
public:
  virtual ~prefs_store() = default;
  /// Reads the stored values into prefs; values not stored keep theirs.
  virtual void load(viewer_prefs& prefs) = 0;
  /// Writes the values that are kept between runs.
  virtual void save(const viewer_prefs& prefs) = 0;
};

} // namespace viewer
