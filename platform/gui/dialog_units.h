#pragma once
// Dialog units: the measure of the dialog templates. Across, a quarter of the font's average
// character width (of the 52 letters); down, an eighth of its height.

#include <QFont>
#include <QRect>

namespace zov::gui {

/// The rectangle given in dialog units of font, in pixels (each edge rounded to nearest).
QRect dialog_units_to_pixels(const QFont& font, const QRect& units);

} // namespace zov::gui
