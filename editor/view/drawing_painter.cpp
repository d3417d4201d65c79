#include "editor/view/drawing_painter.h"

#include "editor/draw/outline.h"
#include "editor/draw/shapes.h"
#include "platform/text/cp1252.h"

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QFontMetricsF>

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_map>

namespace pentrix {
namespace {

Qt::PenStyle pen_style(std::int32_t style) {
  switch (style) {
  case 1: return Qt::DashLine;
  case 2: return Qt::DotLine;
  case 3: return Qt::DashDotLine;
  case 4: return Qt::DashDotDotLine;
  case 5: return Qt::NoPen;
  default: return Qt::SolidLine;
  }
}

QPointF at(draw::Point p) { return QPointF(p.x, p.y); }

QRectF q_rect(const draw::RectF& r) { return QRectF(r.left, r.top, r.width(), r.height()); }

// Box shapes turn inside their frame about its centre (draw::turn_centre); paint gets the
// painter turned so and the place to draw at, a box of the page before the turn.
template <class Paint>
void in_turned_frame(QPainter& painter, const draw::Shape& shape, Paint paint) {
  if (shape.angle() == 0) { // most shapes: no turn, and no painter state to keep
    paint();
    return;
  }
  const draw::PointF centre = draw::turn_centre(shape);
  painter.save();
  painter.translate(centre.x, centre.y);
  painter.rotate(shape.angle() / 10.0);
  painter.translate(-centre.x, -centre.y);
  paint();
  painter.restore();
}

// The font of a text shape. Texts of a drawing mostly share one font: the last one made is
// kept, so that painting many texts neither builds nor resolves a font for each.
const QFont& font_of(const draw::Font& f) {
  struct Made {
    std::string face;
    std::int32_t size = -1;
    bool bold = false;
    QFont font;
  };
  static Made last;
  const std::int32_t size = std::max(1, f.point_size);
  const bool bold = f.weight >= 600;
  if (last.size != size || last.bold != bold || last.face != f.face) {
    last.font = QFont(QString::fromStdString(zov::cp1252_to_utf8(f.face)));
    last.font.setPixelSize(size);
    last.font.setWeight(bold ? QFont::Bold : QFont::Normal);
    // Unhinted glyphs are as wide at every zoom and on paper as the model measures them.
    last.font.setHintingPreference(QFont::PreferNoHinting);
    last.face = f.face;
    last.size = size;
    last.bold = bold;
  }
  return last.font;
}

QString text_of(const draw::Shape& shape) { return QString::fromStdString(zov::cp1252_to_utf8(shape.props().caption)); }

void set_text_look(QPainter& painter, const draw::Shape& shape) {
  const draw::Font& f = shape.props().font;
  const QFont& font = font_of(f);
  if (painter.font() != font)
    painter.setFont(font);
  painter.setPen(colour_of(f.colour));
}

constexpr int text_flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip;

// The text's lines where the drawing model places them (draw::text_lines).
void paint_text(QPainter& painter, const draw::Shape& shape) {
  set_text_look(painter, shape);
  const QString text = text_of(shape);
  const bool filled = shape.props().brush_type != 0;
  const QColor fill = colour_of(shape.props().fill_colour);
  const draw::Rect frame = shape.rect();
  in_turned_frame(painter, shape, [&] {
    if (filled)
      painter.fillRect(QRectF(frame.left, frame.top, frame.width(), frame.height()), fill);
    painter.drawText(q_rect(draw::text_lines(shape)), text_flags, text);
  });
}

// The measure of the texts as this painter writes them, for the drawing model's outlines. The
// glyphs' rectangle is measured in the font magnified (unhinted glyphs scale alike), as the
// font's own size rounds it to whole units.
class PainterTextMeasure final : public draw::TextMeasure {
public:
  // Selection and hovering ask for the same texts again and again: the answers are kept (a
  // bounded number of them).
  draw::TextExtent measure(const draw::Font& font, const std::string& text) const override {
    std::string key = font.face + '\0' + std::to_string(font.point_size) + (font.weight >= 600 ? "b" : "n") + '\0' + text;
    if (const auto known = m_known.find(key); known != m_known.end())
      return known->second;
    if (m_known.size() >= max_kept)
      m_known.clear();
    return m_known.emplace(std::move(key), measured(font, text)).first->second;
  }

private:
  static constexpr std::size_t max_kept = 4096;
  static constexpr int magnification = 16;

  static draw::TextExtent measured(const draw::Font& font, const std::string& text) {
    const QFont& face = font_of(font);
    const QFontMetricsF metrics(face);
    const QString written = QString::fromStdString(zov::cp1252_to_utf8(text));
    const QSizeF size = metrics.size(0, written);
    draw::RectF ink{0, 0, size.width(), size.height()};
    if (!written.contains(QLatin1Char('\n'))) { // one line: its glyphs from its baseline
      QFont magnified = face;
      magnified.setPixelSize(face.pixelSize() * magnification);
      const QRectF glyphs = QFontMetricsF(magnified).tightBoundingRect(written);
      ink = {glyphs.left() / magnification, metrics.ascent() + glyphs.top() / magnification,
             glyphs.right() / magnification, metrics.ascent() + glyphs.bottom() / magnification};
    }
    return {size.width(), size.height(), ink};
  }

  mutable std::unordered_map<std::string, draw::TextExtent> m_known;
};

// Wherever the painter is loaded, the model measures texts as it writes them.
const PainterTextMeasure painter_text_measure;
const bool measure_installed = (draw::install_text_measure(&painter_text_measure), true);

void paint_path(QPainter& painter, const std::vector<draw::Point>& points, bool bezier) {
  if (points.size() < 2)
    return;
  QPainterPath path(at(points.front()));
  if (bezier) {
    for (std::size_t i = 1; i + 2 < points.size(); i += 3)
      path.cubicTo(at(points[i]), at(points[i + 1]), at(points[i + 2]));
  } else {
    for (std::size_t i = 1; i < points.size(); ++i)
      path.lineTo(at(points[i]));
  }
  painter.drawPath(path);
}

} // namespace

QFont text_font(const draw::Font& f, double scale) {
  QFont font = font_of(f);
  font.setPixelSize(std::max(1, int(std::lround(font.pixelSize() * scale))));
  return font;
}

QColor colour_of(std::uint32_t colorref) {
  return QColor(colorref & 0xFF, (colorref >> 8) & 0xFF, (colorref >> 16) & 0xFF);
}

void paint_shape(QPainter& painter, const draw::Shape& shape, bool ports) {
  const draw::ShapeProperties& p = shape.props();
  QPen pen(colour_of(p.pen_colour), std::max(1, p.line_width), pen_style(p.pen_style), Qt::SquareCap, Qt::MiterJoin);
  painter.setPen(pen);
  painter.setBrush(p.brush_type == 0 ? QBrush(Qt::NoBrush) : QBrush(colour_of(p.fill_colour)));
  switch (shape.kind()) {
  case draw::ShapeKind::text: paint_text(painter, shape); break;
  case draw::ShapeKind::ellipse:
    in_turned_frame(painter, shape, [&] { painter.drawEllipse(q_rect(draw::unturned_box(shape))); });
    break;
  case draw::ShapeKind::rectangle:
    in_turned_frame(painter, shape, [&] { painter.drawRect(q_rect(draw::unturned_box(shape))); });
    break;
  case draw::ShapeKind::line: paint_path(painter, static_cast<const draw::LineShape&>(shape).points(), false); break;
  case draw::ShapeKind::bezier:
    painter.setBrush(Qt::NoBrush);
    paint_path(painter, static_cast<const draw::BezierShape&>(shape).points(), true);
    break;
  case draw::ShapeKind::composite:
    for (const auto& child : static_cast<const draw::CompositeShape&>(shape).shapes())
      paint_shape(painter, *child, ports);
    break;
  case draw::ShapeKind::port:
    if (ports) {
      painter.setPen(QPen(QColor(0x80, 0x80, 0x80), 0));
      painter.setBrush(Qt::NoBrush);
      const draw::Rect r = shape.rect();
      painter.drawRect(QRectF(r.left, r.top, r.width(), r.height()));
    }
    break;
  }
  if (ports && shape.kind() != draw::ShapeKind::port)
    for (const auto& port : shape.ports())
      paint_shape(painter, *port, ports);
}

void paint_text_upright(QPainter& painter, const draw::Shape& text, QPointF top_left) {
  set_text_look(painter, text);
  const draw::TextExtent extent = draw::measure_text(text.props().font, text.props().caption);
  painter.drawText(QRectF(top_left, QSizeF(extent.width, extent.height)), text_flags, text_of(text));
}

void paint_page(QPainter& painter, const draw::DrawModel& model, const PageLook& look) {
  const draw::ModelSettings& s = model.settings();
  const QRectF page(s.page.left, s.page.top, s.page.width(), s.page.height());
  painter.fillRect(page, Qt::white);
  if (look.grid && s.grid_x > 0 && s.grid_y > 0) {
    painter.setPen(QPen(QColor(0xC0, 0xC0, 0xC0), 0));
    for (std::int32_t x = s.page.left; x <= s.page.right; x += s.grid_x)
      for (std::int32_t y = s.page.top; y <= s.page.bottom; y += s.grid_y)
        painter.drawPoint(QPointF(x, y));
  }
  if (look.margins) {
    painter.setPen(QPen(QColor(0x80, 0x80, 0xFF), 0, Qt::DotLine));
    painter.setBrush(Qt::NoBrush);
    const draw::Margins& m = s.margins;
    painter.drawRect(page.adjusted(m.left, m.top, -m.right, -m.bottom));
  }
  painter.setPen(QPen(Qt::black, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(page);
}

void paint_drawing(QPainter& painter, const draw::DrawModel& model, const PageLook& look) {
  paint_page(painter, model, look);
  for (const auto& shape : model.shapes())
    paint_shape(painter, *shape, look.ports);
}

// What paint_shape reads of a shape, with every place taken from origin: keep the two in step.
void append_look(std::string& key, const draw::Shape& shape, draw::Point origin, bool ports) {
  const auto add = [&key](auto number) {
    const auto value = static_cast<std::uint32_t>(number); // page units, colours and counts fit
    for (int byte = 0; byte < 4; ++byte) // push_back stays inline where append does not
      key.push_back(static_cast<char>(value >> (8 * byte)));
  };
  const auto add_text = [&](const std::string& text) {
    add(text.size());
    key += text;
  };
  const draw::ShapeProperties& p = shape.props();
  const draw::Rect r = shape.rect();
  add(static_cast<int>(shape.kind()));
  add(r.left - origin.x);
  add(r.top - origin.y);
  add(r.width());
  add(r.height());
  add(shape.angle());
  add(p.line_width);
  add(p.pen_style);
  add(p.pen_colour);
  add(p.brush_type);
  add(p.fill_colour);
  switch (shape.kind()) {
  case draw::ShapeKind::text:
    add_text(p.caption);
    add_text(p.font.face);
    add(p.font.point_size);
    add(p.font.weight);
    add(p.font.colour);
    break;
  case draw::ShapeKind::line:
  case draw::ShapeKind::bezier: {
    const auto& points = static_cast<const draw::PathShape&>(shape).points();
    add(points.size());
    for (const draw::Point& point : points) {
      add(point.x - origin.x);
      add(point.y - origin.y);
    }
    break;
  }
  case draw::ShapeKind::composite:
    add(shape.children().size());
    for (const draw::Shape* child : shape.children())
      append_look(key, *child, origin, ports);
    break;
  default: break;
  }
  add(ports ? shape.ports().size() + 1 : 0);
  if (ports && shape.kind() != draw::ShapeKind::port)
    for (const auto& port : shape.ports())
      append_look(key, *port, origin, ports);
}

namespace {

// How far paint_shape may paint beyond what a shape shows: a square cap reaches half the pen
// beyond a line's end, a mitred corner up to the pen; a text's glyphs reach a little beyond its
// measured lines at other scales (hinting).
double paint_margin(const draw::Shape& shape) {
  double margin = std::max(1, shape.props().line_width) + 1.0;
  if (shape.kind() == draw::ShapeKind::text)
    margin += std::max(2.0, shape.props().font.point_size / 4.0);
  for (const draw::Shape* child : shape.children())
    margin = std::max(margin, paint_margin(*child));
  return margin;
}

// The ports of a shape and of its children, as paint_shape draws them.
void unite_ports(QRectF& bounds, const draw::Shape& shape) {
  for (const auto& port : shape.ports()) {
    const draw::Rect r = port->rect();
    bounds = bounds.united(QRectF(r.left, r.top, r.width(), r.height()).adjusted(-1, -1, 1, 1));
  }
  for (const draw::Shape* child : shape.children())
    unite_ports(bounds, *child);
}

} // namespace

// The page area paint_shape may paint in: what the shape shows (draw::shown_bounds), the ports
// where they are painted, and the margin of its pen and glyphs.
QRectF painted_bounds(const draw::Shape& shape, bool ports) {
  const draw::Rect r = draw::shown_bounds(shape);
  QRectF bounds(r.left, r.top, r.width(), r.height());
  if (ports && shape.kind() != draw::ShapeKind::port)
    unite_ports(bounds, shape);
  const double margin = paint_margin(shape);
  return bounds.adjusted(-margin, -margin, margin, margin);
}

QRectF drawing_extent(const draw::DrawModel& model, bool ports) {
  const draw::Rect& page = model.settings().page;
  QRectF extent(page.left, page.top, page.width(), page.height());
  for (const auto& shape : model.shapes())
    extent = extent.united(painted_bounds(*shape, ports));
  return extent;
}

} // namespace pentrix
