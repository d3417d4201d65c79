/*
 * Copies preference values between the viewer's own structure and a CPrefs object that exists only
 * for the length of one call. Loading fills that object from the store and reads it out value by
 * value; saving loads it first, overwrites the values the viewer holds and stores the whole. Fonts
 * pass through a pair of converters between LOGFONT and the platform's font type, so a field added
 * to one direction is needed in the other too.
 */
#include "viewer/app/registry_prefs_store.h"

#include "viewer/core/c_prefs.h"

#include <cstring>

namespace viewer {
namespace {

zov::gui::LogFont to_log_font(const LOGFONT& stored) {
  zov::gui::LogFont font;
  font.height = stored.lfHeight;
  font.width = stored.lfWidth;
  font.escapement = stored.lfEscapement;
  font.orientation = stored.lfOrientation;
  font.weight = stored.lfWeight;
  font.italic = stored.lfItalic;
  font.underline = stored.lfUnderline;
  font.strike_out = stored.lfStrikeOut;
  font.char_set = stored.lfCharSet;
  // The length is bounded by the array, so a face name that fills it without a terminating zero is
  // not read past its end.
  font.set_face(std::string_view(stored.lfFaceName, strnlen(stored.lfFaceName, sizeof stored.lfFaceName)));
  return font;
}

// The fields the font object knows replace those of the stored record; the record's other
// fields (precision, quality, pitch) stay as they were.
LOGFONT to_stored(const zov::gui::LogFont& font, LOGFONT stored) {
  stored.lfHeight = font.height;
  stored.lfWidth = font.width;
  stored.lfEscapement = font.escapement;
  stored.lfOrientation = font.orientation;
  stored.lfWeight = font.weight;
  stored.lfItalic = font.italic;
  stored.lfUnderline = font.underline;
  stored.lfStrikeOut = font.strike_out;
  stored.lfCharSet = font.char_set;
  // Clearing the array and copying at most one byte less than its size leaves a zero at the end; a
  // longer face name is cut.
  std::memset(stored.lfFaceName, 0, sizeof stored.lfFaceName);
  std::strncpy(stored.lfFaceName, font.face_name, sizeof stored.lfFaceName - 1);
  return stored;
}

} // namespace

void registry_prefs_store::load(viewer_prefs& prefs) {
  CPrefs stored;
  stored.Load();
  prefs.chart_width = stored.GetChannelWidth();
  prefs.channel_height = stored.GetChannelHeight();
  prefs.follow_window = stored.GetMaxXAxis();
  prefs.channel_data = stored.GetToolTips();
  prefs.time_stamps = stored.GetShowRuler();
  prefs.filter_extension = stored.GetFilterExtension();
  prefs.snapshot_load = stored.GetSnapshotLoad();
  prefs.snapshot_save = stored.GetSnapshotSave();
  for (int index = 0; index < 4; ++index)
    prefs.print_margins[static_cast<size_t>(index)] = stored.GetPrintMargin(index);
  prefs.ask_overwrite = stored.GetAskOverwrite();
  prefs.print_channel_height = stored.GetPrintChannelHeight();
  // One buffer serves the three fonts in turn. Where a getter answers false, the font already in
  // prefs stays, so the caller's defaults survive.
  LOGFONT font{};
  if (stored.GetDisplayFont(font))
    prefs.display_font = to_log_font(font);
  if (stored.GetHeadFont(font))
    prefs.head_font = to_log_font(font);
  if (stored.GetFootFont(font))
    prefs.foot_font = to_log_font(font);
}

void registry_prefs_store::save(const viewer_prefs& prefs) {
  CPrefs stored;
  stored.Load(); // keeps what the viewer's values do not hold (the fonts' other fields)
  stored.SetChannelWidth(prefs.chart_width);
  stored.SetChannelHeight(prefs.channel_height);
  stored.SetMaxXAxis(prefs.follow_window);
  stored.SetToolTips(prefs.channel_data);
  stored.SetShowRuler(prefs.time_stamps);
  stored.SetFilterExtension(prefs.filter_extension);
  stored.SetSnapshotLoad(prefs.snapshot_load);
  stored.SetSnapshotSave(prefs.snapshot_save);
  // The index means the same margin here as in load; both loops must keep the same order and count
  // for a margin to return to its place.
  for (int index = 0; index < 4; ++index)
    stored.SetPrintMargin(index, prefs.print_margins[static_cast<size_t>(index)]);
  stored.SetAskOverwrite(prefs.ask_overwrite);
  stored.SetPrintChannelHeight(prefs.print_channel_height);
  LOGFONT font{};
  stored.GetDisplayFont(font);
  stored.SetDisplayFont(to_stored(prefs.display_font, font));
  stored.GetHeadFont(font);
  stored.SetHeadFont(to_stored(prefs.head_font, font));
  stored.GetFootFont(font);
  stored.SetFootFont(to_stored(prefs.foot_font, font));
  // Comes after the last setter, so that the fonts are stored along with the other values.
  stored.Save();
}

} // namespace viewer
