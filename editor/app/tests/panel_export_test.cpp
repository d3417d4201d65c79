// The panel picture as the relay gets it against the drawing as the device library's panel view
// shows it: every kind of shape the editor makes (the tools' rectangle, line and polyline,
// circle, semicircle and text, a text longer than its frame, the dimension line, a circle, a
// semicircle and a text grouped, every symbol of the toolbox's pages) alone and grouped with a
// line, turned 0, 90, 180 and 270 degrees by Rotate Right (a shape the commands do not group or
// turn, as a drawing file may hold it), written by the export command; each record of the file
// is compared with what the panel view paints for its shape, a text with what the relay writes
// from its record.

#include "editor/app/tests/device_library_fixture.h"

#include "binfile/dt_block_reader.h"
#include "binfile/dt_file_object_memory.h"
#include "devicelib/panel/c_qvd_view_dlg.h"
#include "devicelib/panel/xdv_view.h"
#include "editor/draw/shapes.h"
#include "editor/model/c_plonder_circe_shape.h"
#include "editor/model/sl_export.h"
#include "editor/model/switchgear.h"
#include "editor/view/pentrix_ids.h"
#include "platform/gui/modal_script.h"
#include "platform/gui/qt_convert.h"
#include "platform/gui/tests/recording_paint_device.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QTextItem>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>
#include <sstream>

namespace pentrix {
namespace {

using library_fixture::DeviceLibrary;

// One figure the panel view painted, in page units: the view shows the page at 100 % from its
// top-left corner, so its widget's coordinates are the page's.
struct PaintedFigure {
  enum Kind { box, ellipse, polyline, curve, text } kind = box;
  // box: its four corners; ellipse: its centre and the ends of its two half-axes; polyline and
  // curve: their points (a curve's control points among them).
  std::vector<QPointF> points;
  // text: where its line starts on its baseline and how high it reaches, in the text's own
  // (turned) coordinates, the turn, and what it says.
  QPointF baseline_start;
  QString written;
  qreal ascent = 0, descent = 0;
  QTransform transform;
};

const char* kind_name(PaintedFigure::Kind kind) {
  static const char* const names[] = {"rectangle", "ellipse", "line", "curve", "text"};
  return names[kind];
}

// A paint engine that keeps the outlines drawn through it; fills without a pen (the page, a
// text's background) are no figures.
class FigureRecordingEngine final : public QPaintEngine {
public:
  FigureRecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
  bool begin(QPaintDevice*) override { return true; }
  bool end() override { return true; }
  Type type() const override { return QPaintEngine::User; }
  void updateState(const QPaintEngineState& state) override {
    if (state.state() & QPaintEngine::DirtyTransform)
      m_transform = state.transform();
    if (state.state() & QPaintEngine::DirtyPen)
      m_pen_drawn = state.pen().style() != Qt::NoPen;
  }
  void drawRects(const QRectF* rects, int count) override {
    for (int i = 0; m_pen_drawn && i < count; ++i) {
      const QRectF& r = rects[i];
      add(PaintedFigure::box, {r.topLeft(), r.topRight(), r.bottomRight(), r.bottomLeft()});
    }
  }
  void drawRects(const QRect* rects, int count) override {
    for (int i = 0; i < count; ++i) {
      const QRectF r(rects[i]);
      drawRects(&r, 1);
    }
  }
  void drawEllipse(const QRectF& r) override {
    add(PaintedFigure::ellipse, {r.center(), r.center() + QPointF(r.width() / 2, 0), r.center() + QPointF(0, r.height() / 2)});
  }
  void drawEllipse(const QRect& r) override { drawEllipse(QRectF(r)); }
  void drawPath(const QPainterPath& path) override {
    std::vector<QPointF> points;
    bool curved = false;
    for (int i = 0; i < path.elementCount(); ++i) {
      const QPainterPath::Element e = path.elementAt(i);
      curved = curved || e.isCurveTo();
      points.emplace_back(e.x, e.y);
    }
    add(curved ? PaintedFigure::curve : PaintedFigure::polyline, points);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode) override {
    add(PaintedFigure::polyline, std::vector<QPointF>(points, points + count));
  }
  void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
  void drawTextItem(const QPointF& at, const QTextItem& item) override {
    PaintedFigure figure;
    figure.kind = PaintedFigure::text;
    figure.baseline_start = at;
    figure.ascent = item.ascent();
    figure.descent = item.descent();
    figure.transform = m_transform;
    figure.written = item.text();
    figures.push_back(figure);
  }

  std::vector<PaintedFigure> figures;

private:
  void add(PaintedFigure::Kind kind, const std::vector<QPointF>& points) {
    PaintedFigure figure;
    figure.kind = kind;
    for (const QPointF& p : points)
      figure.points.push_back(m_transform.map(p));
    figures.push_back(figure);
  }

  QTransform m_transform;
  bool m_pen_drawn = true;
};

// The records of the written file, read block by block as the relay reads them.
struct PanelRecords {
  std::vector<sl_line> lines;
  std::vector<sl_arc> arcs;
  std::vector<sl_rect> rects;
  std::vector<sl_text> texts;
  std::vector<std::string> text_strings;
  std::vector<sl_insert_point> points;
};

template <class Record>
std::vector<Record> read_records(const std::string& file, std::uint16_t subtype) {
  dt_file_object_memory memory(file);
  dt_block_reader reader;
  std::vector<Record> records;
  std::uint32_t length = 0;
  if (reader.attach(&memory) != 0 || reader.find_block(sl_block_type, subtype, &length) != 0)
    return records;
  std::vector<std::uint8_t> bytes(length);
  std::uint32_t got = 0;
  if (length == 0 || reader.read(length, bytes.data(), &got) != 0 || got != length)
    return records;
  constexpr std::size_t words = sizeof(Record) / 2;
  for (std::size_t at = 0; at + sizeof(Record) <= bytes.size(); at += sizeof(Record)) {
    std::uint16_t fields[words];
    for (std::size_t i = 0; i < words; ++i)
      fields[i] = binfile::get_u16(bytes.data() + at + 2 * i);
    Record record;
    std::memcpy(&record, fields, sizeof record);
    records.push_back(record);
  }
  return records;
}

// The strings of a block of NUL-ended strings.
std::vector<std::string> read_strings(const std::string& file, std::uint16_t subtype) {
  dt_file_object_memory memory(file);
  dt_block_reader reader;
  std::uint32_t length = 0;
  if (reader.attach(&memory) != 0 || reader.find_block(sl_block_type, subtype, &length) != 0 || length == 0)
    return {};
  std::string bytes(length, '\0');
  std::uint32_t got = 0;
  if (reader.read(length, bytes.data(), &got) != 0 || got != length)
    return {};
  std::vector<std::string> strings;
  for (std::size_t at = 0; at < bytes.size();) {
    const std::size_t end = std::min(bytes.find('\0', at), bytes.size());
    strings.push_back(bytes.substr(at, end - at));
    at = end + 1;
  }
  return strings;
}

PanelRecords read_panel_records(const std::string& file) {
  return {read_records<sl_line>(file, 1), read_records<sl_arc>(file, 2),   read_records<sl_rect>(file, 3),
          read_records<sl_text>(file, 4), read_strings(file, 5), read_records<sl_insert_point>(file, 6)};
}

// A coordinate of a record: the low 16 bits of a page coordinate.
double coordinate(std::uint16_t word) { return static_cast<std::int16_t>(word); }

bool near(double record, double painted, double within) { return std::abs(record - painted) <= within + 1e-9; }

std::string point_text(QPointF p) {
  std::ostringstream out;
  out << "(" << p.x() << ", " << p.y() << ")";
  return out.str();
}

template <std::size_t n>
std::string words_text(const std::uint16_t (&words)[n]) {
  std::ostringstream out;
  out << "[";
  for (std::size_t i = 0; i < n; ++i)
    out << (i ? ", " : "") << coordinate(words[i]);
  out << "]";
  return out.str();
}

// Compares the records with the figures the panel view painted, shape by shape in the order
// both walk the drawing (the drawing's order, a group's children in theirs): one line for each
// record that is not where its shape is shown, and for each record or figure left over.
class RecordCheck {
public:
  RecordCheck(PanelRecords records, std::vector<PaintedFigure> figures)
      : m_records(std::move(records)), m_figures(std::move(figures)) {}

  void walk(const draw::Shape& shape) {
    switch (shape.kind()) {
    case draw::ShapeKind::text: text(static_cast<const draw::TextShape&>(shape)); break;
    case draw::ShapeKind::rectangle: rectangle(); break;
    case draw::ShapeKind::ellipse: circle(); break;
    case draw::ShapeKind::line: line(static_cast<const draw::LineShape&>(shape)); break;
    case draw::ShapeKind::bezier: curve(shape); break;
    case draw::ShapeKind::composite:
      for (const draw::Shape* child : shape.children())
        walk(*child);
      break;
    case draw::ShapeKind::port: break;
    }
  }

  // The faults, with what is left over of either side.
  std::vector<std::string> faults() {
    leftover("line", m_records.lines.size(), m_line);
    leftover("circle or arc", m_records.arcs.size(), m_arc);
    leftover("rectangle", m_records.rects.size(), m_rect);
    leftover("text", m_records.texts.size(), m_text);
    leftover("insertion point", m_records.points.size(), m_point);
    if (m_figure < m_figures.size())
      m_faults.push_back(std::to_string(m_figures.size() - m_figure) + " painted figures have no shape");
    return m_faults;
  }

private:
  const PaintedFigure* next_figure(PaintedFigure::Kind kind) {
    if (m_figure >= m_figures.size() || m_figures[m_figure].kind != kind) {
      m_faults.push_back(std::string("the panel view painted no ") + kind_name(kind) + " here");
      return nullptr;
    }
    return &m_figures[m_figure++];
  }
  template <class Record>
  const Record* next_record(const std::vector<Record>& records, std::size_t& at, const char* what) {
    if (at >= records.size()) {
      m_faults.push_back(std::string("no ") + what + " record for a shown " + what);
      return nullptr;
    }
    return &records[at++];
  }
  void leftover(const char* what, std::size_t count, std::size_t used) {
    if (used < count)
      m_faults.push_back(std::to_string(count - used) + " " + what + " records of no shown shape");
  }
  void fault(const std::string& what, const std::string& record, const std::string& shown) {
    m_faults.push_back(what + " record " + record + ", shown " + shown);
  }

  // A rectangle's record holds its box (right and bottom one beyond).
  void rectangle() {
    const PaintedFigure* figure = next_figure(PaintedFigure::box);
    const sl_rect* r = next_record(m_records.rects, m_rect, "rectangle");
    if (!figure || !r)
      return;
    const QRectF shown = QPolygonF(QList<QPointF>(figure->points.begin(), figure->points.end())).boundingRect();
    // A turned frame of an odd side stands on half units; the record takes a whole one.
    if (!near(coordinate(r->left), shown.left(), 0.5) || !near(coordinate(r->top), shown.top(), 0.5) ||
        !near(coordinate(r->right) - 1, shown.right(), 0.5) || !near(coordinate(r->bottom) - 1, shown.bottom(), 0.5))
      fault("rectangle", words_text({r->left, r->top, r->right, r->bottom}),
            point_text(shown.topLeft()) + "-" + point_text(shown.bottomRight()));
  }

  // A circle's record: its centre and its largest radius.
  void circle() {
    const PaintedFigure* figure = next_figure(PaintedFigure::ellipse);
    const sl_arc* a = next_record(m_records.arcs, m_arc, "circle or arc");
    if (!figure || !a)
      return;
    const QPointF centre = figure->points[0];
    const double radius = std::max(QLineF(centre, figure->points[1]).length(), QLineF(centre, figure->points[2]).length());
    if (!near(coordinate(a->centre_x), centre.x(), 0.5) || !near(coordinate(a->centre_y), centre.y(), 0.5) ||
        !near(a->radius, radius, 0.5) || a->start_angle != 0 || a->end_angle != 360)
      fault("circle", words_text({a->centre_x, a->centre_y, a->start_angle, a->end_angle, a->radius}),
            "centre " + point_text(centre) + ", radius " + std::to_string(radius));
  }

  // A line's records, one per segment, in the relay's places of its ends: a horizontal line one
  // unit higher and its right end one unit in, a vertical one one unit further left, any other
  // both ends one unit up and left; a line of two points runs left to right or top to bottom. A
  // line captioned as the insertion point gives that point first.
  void line(const draw::LineShape& shape) {
    const PaintedFigure* figure = next_figure(PaintedFigure::polyline);
    if (!figure)
      return;
    std::vector<QPoint> p;
    for (const QPointF& point : figure->points)
      p.push_back(point.toPoint());
    if (p.size() >= 2 && trim_blanks(shape.props().caption) == "INSERT_POINT") {
      if (const sl_insert_point* ip = next_record(m_records.points, m_point, "insertion point"))
        if (coordinate(ip->x) != p[0].x() || coordinate(ip->y) != std::min(p[0].y(), p[1].y()))
          fault("insertion point", words_text({ip->x, ip->y}), point_text(p[0]) + "-" + point_text(p[1]));
    }
    for (std::size_t i = 0; i + 1 < p.size(); ++i) {
      const sl_line* l = next_record(m_records.lines, m_line, "line");
      if (!l)
        return;
      QPoint a = p[i], b = p[i + 1];
      if (p.size() == 2 && ((a.y() == b.y() && a.x() > b.x()) || (a.x() == b.x() && a.y() > b.y())))
        std::swap(a, b);
      const bool horizontal = a.y() == b.y(), vertical = a.x() == b.x();
      const QPoint from = a + QPoint(horizontal ? 0 : -1, vertical ? 0 : -1);
      const QPoint to = b + QPoint(-1, vertical ? 0 : -1);
      if (coordinate(l->x1) != from.x() || coordinate(l->y1) != from.y() || coordinate(l->x2) != to.x() ||
          coordinate(l->y2) != to.y())
        fault("line", words_text({l->x1, l->y1, l->x2, l->y2}), point_text(p[i]) + "-" + point_text(p[i + 1]));
    }
  }

  // A semicircle's record: its centre, radius and the half from the start angle anticlockwise
  // to the end angle (degrees, 0 to the right, 90 up). The half's ends and its middle must lie
  // where the panel view draws the curve's ends and middle (within the truncation of the
  // record's centre and radius and the curve's whole-unit points).
  void curve(const draw::Shape& shape) {
    const PaintedFigure* figure = next_figure(PaintedFigure::curve);
    if (!figure || !dynamic_cast<const CPlonderCirceShape*>(&shape))
      return; // a Bezier figure of another kind has no record
    const sl_arc* a = next_record(m_records.arcs, m_arc, "circle or arc");
    if (!a)
      return;
    if (figure->points.size() != 7) {
      m_faults.push_back("a semicircle painted with " + std::to_string(figure->points.size()) + " points");
      return;
    }
    const QPointF centre(coordinate(a->centre_x), coordinate(a->centre_y));
    const auto on_arc = [&](double degrees) {
      const double radians = degrees * std::numbers::pi / 180;
      return centre + QPointF(a->radius * std::cos(radians), -a->radius * std::sin(radians));
    };
    const auto close = [](QPointF x, QPointF y) { return QLineF(x, y).length() <= 2.0; };
    const QPointF start = on_arc(a->start_angle), end = on_arc(a->end_angle), middle = on_arc(a->start_angle + 90.0);
    const QPointF first = figure->points.front(), last = figure->points.back(), shown_middle = figure->points[3];
    const bool ends = (close(start, first) && close(end, last)) || (close(start, last) && close(end, first));
    if (!ends || !close(middle, shown_middle) || (a->end_angle + 360 - a->start_angle) % 360 != 180)
      fault("semicircle", words_text({a->centre_x, a->centre_y, a->start_angle, a->end_angle, a->radius}),
            "from " + point_text(first) + " through " + point_text(shown_middle) + " to " + point_text(last));
  }

  // A text's record as the relay writes it: its string on one horizontal line whose top-left
  // corner stands one unit right of and one unit above the record's place. The panel view must
  // write the same string there, unturned, whatever the turn of the text in the drawing.
  void text(const draw::TextShape& shape) {
    const bool comment = shape.props().name == comment_text_name;
    const PaintedFigure* figure = shape.props().caption.empty() ? nullptr : next_figure(PaintedFigure::text);
    if (comment)
      return;
    const std::size_t index = m_text;
    const sl_text* t = next_record(m_records.texts, m_text, "text");
    if (!figure || !t)
      return;
    const std::string record_string = index < m_records.text_strings.size() ? m_records.text_strings[index] : "";
    const QPointF relay_top_left(coordinate(t->x) + 1, coordinate(t->y) - 1);
    const QPointF shown_top_left = figure->transform.map(figure->baseline_start - QPointF(0, figure->ascent));
    const bool upright = figure->transform.m12() == 0 && figure->transform.m21() == 0 && figure->transform.m11() > 0 &&
                         figure->transform.m22() > 0;
    if (!upright || !near(relay_top_left.x(), shown_top_left.x(), 1.0) || !near(relay_top_left.y(), shown_top_left.y(), 1.0) ||
        figure->written != zov::gui::from_cp1252(record_string))
      fault("text", words_text({t->x, t->y}) + " \"" + record_string + "\"",
            std::string(upright ? "upright" : "turned") + " from " + point_text(shown_top_left) + " \"" +
                figure->written.toStdString() + "\"");
  }

  const PanelRecords m_records;
  const std::vector<PaintedFigure> m_figures;
  std::size_t m_figure = 0, m_line = 0, m_arc = 0, m_rect = 0, m_text = 0, m_point = 0;
  std::vector<std::string> m_faults;
};

struct ShapeCase {
  std::string name;
  // Makes the shape in the drawing as the program does; answers its id.
  std::function<draw::ShapeId(CExtDataModel&)> make;
};

std::vector<ShapeCase> every_kind_of_shape() {
  std::vector<ShapeCase> cases = {
      {"rectangle", [](CExtDataModel& m) { return m.DoCreateShapeByType(tool_type::rectangle, {20, 60, 60, 90}); }},
      {"odd rectangle", [](CExtDataModel& m) { return m.DoCreateShapeByType(tool_type::rectangle, {21, 60, 60, 93}); }},
      {"line", [](CExtDataModel& m) { return m.CreateLine(tool_type::line, {{20, 110}, {80, 130}}); }},
      {"horizontal line", [](CExtDataModel& m) { return m.CreateLine(tool_type::line, {{70, 100}, {30, 100}}); }},
      {"polyline", [](CExtDataModel& m) { return m.CreateLine(tool_type::line, {{20, 90}, {50, 90}, {50, 130}, {70, 120}}); }},
      {"circle", [](CExtDataModel& m) { return m.DoCreateShapeByType(tool_type::circle, {30, 70, 60, 100}); }},
      {"ellipse", [](CExtDataModel& m) { return m.DoCreateShapeByType(tool_type::circle, {30, 70, 70, 92}); }},
      {"semicircle", [](CExtDataModel& m) { return m.DoCreateShapeByType(tool_type::semicircle, {30, 70, 70, 110}); }},
      {"small semicircle", [](CExtDataModel& m) { return m.DoCreateShapeByType(tool_type::semicircle, {40, 80, 40, 80}); }},
      {"text", [](CExtDataModel& m) { return m.DoCreateShapeByType(tool_type::text, {20, 60, 90, 80}); }},
      {"text longer than its frame",
       [](CExtDataModel& m) {
         const draw::ShapeId id = m.DoCreateShapeByType(tool_type::text, {20, 60, 90, 80});
         m.set_property({id}, draw::PropertyId::caption, std::string("Outgoing feeder bay number twelve"));
         return id;
       }},
      {"circle, semicircle and text grouped",
       [](CExtDataModel& m) {
         const std::vector<draw::ShapeId> ids = {m.DoCreateShapeByType(tool_type::circle, {40, 110, 60, 130}),
                                                 m.DoCreateShapeByType(tool_type::semicircle, {40, 130, 60, 150}),
                                                 m.DoCreateShapeByType(tool_type::text, {70, 120, 120, 135})};
         m.set_property({ids[2]}, draw::PropertyId::caption, std::string("Feeder1"));
         auto group = std::make_unique<draw::CompositeShape>();
         for (const draw::ShapeId id : ids)
           group->add(m.find(id)->clone());
         m.remove(ids);
         return m.insert(std::move(group));
       }},
      {"dimension line", [](CExtDataModel& m) { return m.CreateDimensionLine({20, 150}, {80, 150}); }},
  };
  for (const AuthoredPage& page : authored_toolbox_pages())
    for (const auto& item : page.page.items) {
      std::shared_ptr<const draw::Shape> symbol = item->clone();
      cases.push_back({page.file + ": " + item->props().name, [symbol](CExtDataModel& m) {
                         const draw::ShapeId id = m.insert(symbol->clone());
                         const draw::Rect r = m.find(id)->rect(); // into the page's middle
                         m.move({id}, 64 - (r.left + r.right) / 2, 120 - (r.top + r.bottom) / 2);
                         return id;
                       }});
    }
  return cases;
}

class PanelExport : public DeviceLibrary {
protected:
  PanelExport() {
    install_editor_hooks(frame);
    information = new_drawing_shapes();
  }

  void clear_case() { back_to(information); }

  // Turns the selection by quarters to the right: by the command where it turns the shapes,
  // else (a shape the command keeps as it is) as a drawing read from a file may hold it.
  void turn(int quarters) {
    for (int i = 0; i < quarters; ++i) {
      frame.update_commands();
      if (frame.view().can_rotate()) {
        frame.run_command(cmd::rotate_right);
        continue;
      }
      const draw::ShapeId id = frame.view().selection().at(0);
      const draw::Rect r = model().find(id)->rect();
      model().reshape({id}, [&r](draw::Shape& s) { s.rotate(900, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0); });
    }
  }

  // The file the export command writes.
  std::string exported() {
    const std::string path = dir.filePath("panel.sl").toStdString();
    std::remove(path.c_str());
    ui.answer_path(path);
    frame.update_commands();
    frame.run_command(cmd::export_device);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }

  // What the panel view, opened by its command, paints.
  std::vector<PaintedFigure> panel_figures() {
    std::vector<PaintedFigure> figures;
    frame.view().set_zoom(100);
    frame.update_commands();
    parts.clear();
    zov::gui::ModalScripts::expect(devicelib::CQvdViewDlg::IddQvdView, [this, &figures](QDialog& dialog) {
      devicelib::XDVView* view = static_cast<devicelib::CQvdViewDlg&>(dialog).view();
      if (view) {
        for (const zov::gui::AccessiblePart& part : view->accessible_parts())
          parts.push_back(part.rect);
        zov::gui::testing::RecordingPaintDevice<FigureRecordingEngine> device(view->size());
        QPainter painter(&device);
        view->render(&painter);
        painter.end();
        figures = device.engine().figures;
      }
      return int(zov::IdCancel);
    });
    frame.run_command(cmd::panel_view);
    EXPECT_FALSE(zov::gui::ModalScripts::pending(devicelib::CQvdViewDlg::IddQvdView)) << "the panel view did not open";
    return figures;
  }

  // The painted texts that lie in no accessible part of the panel view (an assistive tool finds
  // a shape where the view paints it).
  std::vector<std::string> texts_outside_parts(const std::vector<PaintedFigure>& figures) const {
    std::vector<std::string> faults;
    for (const PaintedFigure& figure : figures) {
      if (figure.kind != PaintedFigure::text)
        continue;
      const QPointF top_left = figure.transform.map(figure.baseline_start - QPointF(0, figure.ascent));
      const bool inside = std::any_of(parts.begin(), parts.end(), [&](const QRect& part) {
        return QRectF(part).adjusted(-1, -1, 1, 1).contains(top_left);
      });
      if (!inside)
        faults.push_back("the text \"" + figure.written.toStdString() + "\" painted from " + point_text(top_left) +
                         " lies in no accessible part of the panel view");
    }
    return faults;
  }

  std::vector<draw::ShapeId> information;
  std::vector<QRect> parts; // of the panel view, as last opened
};

TEST_F(PanelExport, EveryShapeAloneAndGroupedAtEveryQuarterTurnIsExportedWhereThePanelViewShowsIt) {
  std::vector<std::string> faults;
  for (const ShapeCase& c : every_kind_of_shape())
    for (const bool grouped : {false, true})
      for (int quarters = 0; quarters < 4; ++quarters) {
        const std::string where = c.name + (grouped ? ", grouped" : ", alone") + ", turned " + std::to_string(90 * quarters) + ": ";
        const draw::ShapeId id = c.make(model());
        ASSERT_NE(id, 0u) << where;
        frame.view().select({id});
        if (grouped) {
          const draw::ShapeId partner = model().CreateLine(tool_type::line, {{10, 200}, {30, 196}});
          frame.view().select({id, partner});
          frame.update_commands();
          if (frame.action(cmd::group)->isEnabled())
            frame.run_command(cmd::group);
          else // a switchgear symbol, which the command never groups: as a drawing file may hold it
            frame.view().group();
          ASSERT_EQ(frame.view().selection().size(), 1u) << where << "not grouped";
        }
        turn(quarters);
        const std::string file = exported();
        ASSERT_FALSE(file.empty()) << where << "nothing exported";
        const std::vector<PaintedFigure> figures = panel_figures();
        for (const std::string& fault : texts_outside_parts(figures))
          faults.push_back(where + fault);
        RecordCheck check(read_panel_records(file), figures);
        for (const auto& shape : model().shapes())
          check.walk(*shape);
        for (const std::string& fault : check.faults())
          faults.push_back(where + fault);
        clear_case();
      }
  std::string all;
  for (const std::string& fault : faults)
    all += fault + "\n";
  EXPECT_EQ(faults.size(), 0u) << all;
}

} // namespace
} // namespace pentrix
