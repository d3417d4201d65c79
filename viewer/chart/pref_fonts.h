#pragma once
// The three fonts of the preferences as the canvas draws with them. The preferences keep the
// system's 60-byte font record; the canvas's LogFont holds the fields a font is made of. A
// font written back replaces those fields and leaves the record's others (precisions,
// quality, pitch and family) as they were stored.

#include "platform/gui/gdi_types.h"
#include "viewer/core/c_prefs.h"

namespace viewer {

enum class pref_font { display, head, foot };

zov::gui::LogFont to_canvas_font(const LOGFONT& stored);
LOGFONT to_stored_font(const zov::gui::LogFont& font, LOGFONT stored);

zov::gui::LogFont get_font(const CPrefs& prefs, pref_font which);
void set_font(CPrefs& prefs, pref_font which, const zov::gui::LogFont& font);

} // namespace viewer
