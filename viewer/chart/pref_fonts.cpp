/*
 * Converts fonts field by field between the record the preferences store and the one the canvas
 * draws with. Reading a font is a get followed by to_canvas_font. Writing one reads the stored
 * record first, merges the canvas font into it with to_stored_font and sets the result.
 */
#include "viewer/chart/pref_fonts.h"

#include <cstring>

namespace viewer {

zov::gui::LogFont to_canvas_font(const LOGFONT& stored) {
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
  // The bound keeps the read inside the array when the name fills it without a terminating zero.
  font.set_face(std::string_view(stored.lfFaceName, strnlen(stored.lfFaceName, sizeof stored.lfFaceName)));
  return font;
}

LOGFONT to_stored_font(const zov::gui::LogFont& font, LOGFONT stored) {
  stored.lfHeight = font.height;
  stored.lfWidth = font.width;
  stored.lfEscapement = font.escapement;
  stored.lfOrientation = font.orientation;
  stored.lfWeight = font.weight;
  stored.lfItalic = font.italic;
  stored.lfUnderline = font.underline;
  stored.lfStrikeOut = font.strike_out;
  stored.lfCharSet = font.char_set;
  // Clearing drops the tail of a longer old name. As at most the array's size minus one is copied,
  // the name also ends in a zero, and a longer one is cut.
  std::memset(stored.lfFaceName, 0, sizeof stored.lfFaceName);
  std::memcpy(stored.lfFaceName, font.face_name, strnlen(font.face_name, sizeof stored.lfFaceName - 1));
  return stored;
}

zov::gui::LogFont get_font(const CPrefs& prefs, pref_font which) {
  // Zeroed, so a value outside the three cases gives an empty font instead of random contents.
  LOGFONT stored{};
  switch (which) {
  case pref_font::display: prefs.GetDisplayFont(stored); break;
  case pref_font::head: prefs.GetHeadFont(stored); break;
  case pref_font::foot: prefs.GetFootFont(stored); break;
  }
  return to_canvas_font(stored);
}

void set_font(CPrefs& prefs, pref_font which, const zov::gui::LogFont& font) {
  LOGFONT stored{};
  switch (which) {
  case pref_font::display:
    prefs.GetDisplayFont(stored);
    prefs.SetDisplayFont(to_stored_font(font, stored));
    break;
  case pref_font::head:
    prefs.GetHeadFont(stored);
    prefs.SetHeadFont(to_stored_font(font, stored));
    break;
  case pref_font::foot:
    prefs.GetFootFont(stored);
    prefs.SetFootFont(to_stored_font(font, stored));
    break;
  }
}

} // namespace viewer
