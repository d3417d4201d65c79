#pragma once
// What a shape shows on the page, answered in one place: the box a text, ellipse or rectangle
// is drawn in before its turn, the text's written lines, the rectangle a shape covers as shown,
// and whether a point or a band holds it. The painter draws in these places, and selection,
// band selection, group frames, the panel export and the panel view ask the same functions, so
// what a user sees is what a click or a band takes.

#include "editor/draw/shapes.h"

#include <string>

namespace draw {

struct PointF {
  double x = 0;
  double y = 0;
};

struct RectF {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;

  double width() const { return right - left; }
  double height() const { return bottom - top; }
  RectF united(const RectF& other) const;
  // Whether p lies inside the rectangle or within reach of it.
  bool holds(PointF p, double reach) const;
};

// The size of a text as the painter writes it: its widest line and the height of its lines, and
// the rectangle its glyphs cover, from the top-left corner of its first line.
struct TextExtent {
  double width = 0;
  double height = 0;
  RectF ink;
};

// Measures texts in a shape's font. The painter installs the measure of the fonts it draws
// with; without one, an estimate from the font's size answers (headless tools and tests).
class TextMeasure {
public:
  virtual TextExtent measure(const Font& font, const std::string& text) const = 0;

protected:
  ~TextMeasure() = default;
};

// measure is borrowed and must outlive its use; nullptr goes back to the estimate.
void install_text_measure(const TextMeasure* measure);
TextExtent measure_text(const Font& font, const std::string& text);

// A text's written lines before its turn: from the frame's left, centred in its height.
RectF text_lines(const Shape& text);
// The box a text, ellipse, rectangle or port is drawn in before its turn: its frame, and for a
// text what its glyphs cover of its written lines (with the frame where the text is filled).
RectF unturned_box(const Shape& shape);
// The centre a shape drawn in its frame turns about.
PointF turn_centre(const Shape& shape);

// The rectangle the shape covers as shown (its pen apart), rounded outwards to whole units: a
// box by its angle, an ellipse as the ellipse turned (a circle is its circle at any turn), a
// text as written, a path by its points and curves, a group as the union of its shapes.
Rect shown_bounds(const Shape& shape);
// Whether p lies on or inside the shape's shown outline, or within its pen's half width and
// reach of it; a group holds p where one of its shapes does.
bool shows_at(const Shape& shape, PointF p, double reach);
// Whether band holds all the shape shows.
bool shown_within(const Shape& shape, const Rect& band);

} // namespace draw
