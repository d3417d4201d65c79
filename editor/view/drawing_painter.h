#pragma once
// Paints a drawing with QPainter in page units: the page, its margins and grid, and the
// shapes in drawing order. The view and the printout share it.

#include "editor/draw/draw_model.h"

#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <string>

class QPainter;
class QColor;
class QFont;

namespace pentrix {

struct PageLook {
  bool grid = true;
  bool margins = true;
  bool ports = false;
};

QColor colour_of(std::uint32_t colorref);
// The font a text shape of font f is painted in, for a view that shows the page at scale.
QFont text_font(const draw::Font& f, double scale);
void paint_shape(QPainter& painter, const draw::Shape& shape, bool ports);
// A text shape's caption written on one horizontal line from top_left (its line's top-left
// corner), in its font and colour, unfilled: as the relay's panel writes a text record.
void paint_text_upright(QPainter& painter, const draw::Shape& text, QPointF top_left);
// The page: white, with margins and grid as look asks.
void paint_page(QPainter& painter, const draw::DrawModel& model, const PageLook& look);
// The page and every shape.
void paint_drawing(QPainter& painter, const draw::DrawModel& model, const PageLook& look);

// Appends to key everything paint_shape paints of a shape, its places taken from origin: two
// shapes with equal keys paint alike, apart by the difference of their origins.
void append_look(std::string& key, const draw::Shape& shape, draw::Point origin, bool ports);
// The page area paint_shape may paint a shape in.
QRectF painted_bounds(const draw::Shape& shape, bool ports);
// The page united with the painted bounds of every shape: shapes may lie beyond the page (a
// new drawing's information lines begin left of it), and a printout holds them whole.
QRectF drawing_extent(const draw::DrawModel& model, bool ports);

} // namespace pentrix
