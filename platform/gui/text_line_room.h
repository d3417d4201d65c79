#pragma once
// The room a line of text needs to show its letters whole. In common fonts the marks above
// capitals (the dots of Ä, Ö, Ü, the ring of Å) reach above the font's ascent, so a row or cell
// that gives the line only the font's height cuts them off or lets a grid line cover them.

class QFontMetrics;

namespace zov::gui {

/// How many pixels the marks of capitals reach above the ascent of metrics' font (0 where they
/// stay within it).
int marks_above_ascent(const QFontMetrics& metrics);

/// The height of a text line with the marks of its capitals whole: the font's height and what
/// the marks reach above its ascent.
int line_height_with_marks(const QFontMetrics& metrics);

/// The height of a room a text line stands centred in (as a view item's or a header section's
/// text stands) with the marks of its capitals whole: the font's height and what the marks reach
/// above its ascent, above and below the line alike.
int centred_line_height_with_marks(const QFontMetrics& metrics);

} // namespace zov::gui
