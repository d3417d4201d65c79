// Selecting what the drawing shows, with the mouse on the program's window: every kind of shape
// (a text longer than its frame among them) alone, grouped with every other kind, and each of a
// turned group's shapes after Ungroup, at every quarter turn by Rotate Right. A click at each of
// its painted ends and inside each of its closed outlines selects it, and so does a rubber band
// just beyond what is painted; a click just beyond its painted ends, a band that leaves out a
// strip of what is painted on any side, and a click where it lay before the turn (and lies no
// more) do not. What is painted is what the program's painter puts on the view's pixels.

#include "editor/app/tests/device_library_fixture.h"

#include "editor/draw/shapes.h"
#include "editor/view/drawing_painter.h"
#include "editor/view/pentrix_ids.h"
#include "platform/gui/tests/event_pump.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sstream>

namespace pentrix {
namespace {

using library_fixture::DeviceLibrary;

// Page units beyond what is painted where a click or a band's corner must miss, and into it
// where a band must leave a strip out (the clicks' reach is a unit beyond the painted pen).
constexpr double outside = 3;
constexpr double strip = 2.0;

struct Kind {
  std::string name;
  // Makes the shape with its top left near at, as the program's tools and commands do.
  std::function<draw::ShapeId(CExtDataModel&, draw::Point at)> make;
};

draw::ShapeId text_saying(CExtDataModel& m, const draw::Rect& frame, const std::string& caption) {
  const draw::ShapeId id = m.DoCreateShapeByType(tool_type::text, frame);
  m.set_property({id}, draw::PropertyId::caption, caption);
  return id;
}

// The kinds: every shape the tools make, a text longer than its frame, the dimension
// line, and a group (a rectangle with a circle) as a drawing's symbol holds one.
std::vector<Kind> every_kind() {
  return {
      {"rectangle", [](CExtDataModel& m, draw::Point a) { return m.DoCreateShapeByType(tool_type::rectangle, {a.x, a.y, a.x + 40, a.y + 10}); }},
      {"line", [](CExtDataModel& m, draw::Point a) { return m.CreateLine(tool_type::line, {a, {a.x + 40, a.y + 20}}); }},
      {"polyline",
       [](CExtDataModel& m, draw::Point a) {
         return m.CreateLine(tool_type::line, {a, {a.x + 25, a.y}, {a.x + 25, a.y + 25}, {a.x + 40, a.y + 15}});
       }},
      {"circle", [](CExtDataModel& m, draw::Point a) { return m.DoCreateShapeByType(tool_type::circle, {a.x, a.y, a.x + 30, a.y + 30}); }},
      {"ellipse", [](CExtDataModel& m, draw::Point a) { return m.DoCreateShapeByType(tool_type::circle, {a.x, a.y, a.x + 40, a.y + 22}); }},
      {"semicircle", [](CExtDataModel& m, draw::Point a) { return m.DoCreateShapeByType(tool_type::semicircle, {a.x, a.y, a.x + 40, a.y + 40}); }},
      {"text", [](CExtDataModel& m, draw::Point a) { return text_saying(m, {a.x, a.y, a.x + 50, a.y + 20}, "Feeder1"); }},
      // (as long as the view's scene holds it at every turn)
      {"text longer than its frame",
       [](CExtDataModel& m, draw::Point a) {
         return text_saying(m, {a.x + 25, a.y, a.x + 65, a.y + 20}, "Outgoing feeder bay 12");
       }},
      {"dimension line", [](CExtDataModel& m, draw::Point a) { return m.CreateDimensionLine({a.x, a.y + 10}, {a.x + 40, a.y + 10}); }},
      {"group of a rectangle and a circle",
       [](CExtDataModel& m, draw::Point a) {
         const std::vector<draw::ShapeId> ids = {m.DoCreateShapeByType(tool_type::rectangle, {a.x, a.y, a.x + 30, a.y + 10}),
                                                 m.DoCreateShapeByType(tool_type::circle, {a.x + 5, a.y + 14, a.x + 25, a.y + 34})};
         auto group = std::make_unique<draw::CompositeShape>();
         for (const draw::ShapeId id : ids)
           group->add(m.find(id)->clone());
         m.remove(ids);
         return m.insert(std::move(group));
       }},
  };
}

// The pixels a shape's paint covers on the view's viewport.
struct Painted {
  QImage mask;
  QRect box; // empty when nothing is painted

  bool at(int x, int y) const { return qAlpha(reinterpret_cast<const QRgb*>(mask.constScanLine(y))[x]) != 0; }
  bool covers_near(QPoint p, int reach) const {
    const QRect around = QRect(p, p).adjusted(-reach, -reach, reach, reach).intersected(mask.rect());
    for (int y = around.top(); y <= around.bottom(); ++y)
      for (int x = around.left(); x <= around.right(); ++x)
        if (at(x, y))
          return true;
    return false;
  }
  void find_box() {
    box = {};
    for (int y = 0; y < mask.height(); ++y)
      for (int x = 0; x < mask.width(); ++x)
        if (at(x, y))
          box = box.united(QRect(x, y, 1, 1));
  }
};

// The painted pixel furthest in one direction (the first found along the edge of the box).
QPoint painted_end(const Painted& painted, int dx, int dy) {
  const QRect& b = painted.box;
  if (dx != 0) {
    const int x = dx < 0 ? b.left() : b.right();
    for (int y = b.top(); y <= b.bottom(); ++y)
      if (painted.at(x, y))
        return {x, y};
  } else {
    const int y = dy < 0 ? b.top() : b.bottom();
    for (int x = b.left(); x <= b.right(); ++x)
      if (painted.at(x, y))
        return {x, y};
  }
  return b.center();
}

std::string text_of(QPoint p) {
  std::ostringstream out;
  out << "(" << p.x() << ", " << p.y() << ")";
  return out.str();
}

std::string text_of(draw::Point p) { return text_of(QPoint(p.x, p.y)); }

std::string text_of(const QRect& r) { return text_of(r.topLeft()) + "-" + text_of(r.bottomRight()); }

class ShapeSelection : public DeviceLibrary {
protected:
  ShapeSelection() {
    frame.resize(1000, 900);
    frame.show();
    zov::gui::testing::process_pending();
    information = new_drawing_shapes();
  }

  CZOV_PlonderView& view() { return frame.view(); }
  QWidget* port() { return view().viewport(); }
  double pixels(double units) const { return units * frame.view().zoom() / 100.0; }

  Painted painted(const std::vector<const draw::Shape*>& shapes) {
    Painted out{QImage(port()->size(), QImage::Format_ARGB32), {}};
    out.mask.fill(Qt::transparent);
    QPainter painter(&out.mask);
    painter.setRenderHint(QPainter::Antialiasing, false); // as the view paints
    painter.setTransform(view().viewportTransform());
    for (const draw::Shape* shape : shapes)
      paint_shape(painter, *shape, false);
    painter.end();
    out.find_box();
    return out;
  }
  // What the shape shows: its paint where no shape drawn after it paints.
  Painted painted(draw::ShapeId id) {
    Painted own = painted({model().find(id)});
    std::vector<const draw::Shape*> above;
    bool after = false;
    for (const auto& shape : model().shapes()) {
      if (after)
        above.push_back(shape.get());
      after = after || shape->id() == id;
    }
    const Painted covering = painted(above);
    QPainter clear(&own.mask);
    clear.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    clear.drawImage(0, 0, covering.mask);
    clear.end();
    own.find_box();
    return own;
  }
  Painted painted_drawing() {
    std::vector<const draw::Shape*> all;
    for (const auto& shape : model().shapes())
      all.push_back(shape.get());
    return painted(all);
  }

  // A click with nothing selected before it (so that no handle is taken); answers the selection.
  view_rules::Selection click(QPoint at) {
    view().select({});
    QTest::mouseClick(port(), Qt::LeftButton, {}, at);
    return view().selection();
  }
  view_rules::Selection band(QPoint from, QPoint to) {
    view().select({});
    QTest::mousePress(port(), Qt::LeftButton, {}, from);
    QTest::mouseMove(port(), to);
    QTest::mouseRelease(port(), Qt::LeftButton, {}, to);
    return view().selection();
  }
  // A band over rect, dragged from a corner where nothing is painted (a press on a shape would
  // move it); nothing when every corner lies on a shape.
  std::optional<view_rules::Selection> band_over(const QRect& rect, const Painted& drawing) {
    const QPoint corners[] = {rect.topLeft(), rect.bottomRight(), rect.topRight(), rect.bottomLeft()};
    const int reach = int(std::ceil(pixels(2)));
    for (int i = 0; i < 4; ++i)
      if (!drawing.covers_near(corners[i], reach) && click(corners[i]).empty())
        return band(corners[i], corners[i ^ 1]);
    return std::nullopt;
  }

  static bool holds(const view_rules::Selection& selection, draw::ShapeId id) {
    return std::find(selection.begin(), selection.end(), id) != selection.end();
  }
  void fault(const std::string& what) { faults.push_back(where + ": " + what); }

  // The checks of one top-level shape; before: what it painted before its turn, if it turned.
  void check_selects(draw::ShapeId id, const std::optional<Painted>& before) {
    const Painted shown = painted(id);
    if (shown.box.isEmpty())
      return fault("nothing painted");
    const Painted drawing = painted_drawing();
    const int out = int(std::ceil(pixels(outside)));
    const struct {
      int dx, dy;
    } sides[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& side : sides) {
      const QPoint end = painted_end(shown, side.dx, side.dy);
      if (const view_rules::Selection got = click(end); got != view_rules::Selection{id}) {
        std::string what = "a click at its painted end " + text_of(end) + " did not select it";
        for (const draw::ShapeId other : got) {
          const draw::Rect r = model().find(other)->rect();
          what += " but " + std::string(model().find(other)->props().name) + " " + text_of(QRect(r.left, r.top, r.width(), r.height()));
        }
        const draw::Rect r = model().find(id)->rect();
        fault(what + " (its frame " + text_of(QRect(r.left, r.top, r.width(), r.height())) + ", at page " +
              text_of(view().page_point(end)) + ")");
      }
      const QPoint beyond = end + QPoint(side.dx * out, side.dy * out);
      if (holds(click(beyond), id))
        fault("a click just beyond its painted end at " + text_of(beyond) + " selected it");
    }
    for (const QPoint inside : closed_outline_centres(*model().find(id)))
      if (click(inside) != view_rules::Selection{id})
        fault("a click inside its outline at " + text_of(inside) + " did not select it");
    check_bands(id, shown, drawing);
    if (before)
      check_old_place(id, shown.box, *before, drawing);
  }

  // The middle of every closed outline the shape paints (rectangle, ellipse, semicircle, text).
  std::vector<QPoint> closed_outline_centres(const draw::Shape& shape) {
    std::vector<QPoint> centres;
    switch (shape.kind()) {
    case draw::ShapeKind::composite:
      for (const draw::Shape* child : shape.children())
        for (const QPoint p : closed_outline_centres(*child))
          centres.push_back(p);
      break;
    case draw::ShapeKind::line:
    case draw::ShapeKind::port: break;
    default:
      if (const QRect box = painted({&shape}).box; !box.isEmpty())
        centres.push_back(box.center());
    }
    return centres;
  }

  void check_bands(draw::ShapeId id, const Painted& shown, const Painted& drawing) {
    const int out = int(std::ceil(pixels(outside))), in = int(std::ceil(pixels(strip)));
    const QRect around = shown.box.adjusted(-out, -out, out, out);
    const std::optional<view_rules::Selection> all = band_over(around, drawing);
    if (!all)
      fault("no corner of a band " + text_of(around) + " lies off the drawing");
    else if (!holds(*all, id))
      fault("a band " + text_of(around) + " just beyond what it paints did not select it");
    const QRect short_of[] = {around.adjusted(out + in, 0, 0, 0), around.adjusted(0, 0, -out - in, 0),
                              around.adjusted(0, out + in, 0, 0), around.adjusted(0, 0, 0, -out - in)};
    for (const QRect& rect : short_of)
      if (const std::optional<view_rules::Selection> some = band_over(rect, drawing); some && holds(*some, id))
        fault("a band " + text_of(rect) + " that leaves a strip of it out selected it");
  }

  // Clicks where the shape was painted before its turn, beyond what it paints now and off every
  // other shape.
  void check_old_place(draw::ShapeId id, const QRect& shown, const Painted& before, const Painted& drawing) {
    const int reach = int(std::ceil(pixels(outside)));
    const QRect now = shown.adjusted(-reach, -reach, reach, reach);
    Painted left{QImage(before.mask.size(), QImage::Format_ARGB32), {}};
    left.mask.fill(Qt::transparent);
    for (int y = before.box.top(); y <= before.box.bottom(); ++y)
      for (int x = before.box.left(); x <= before.box.right(); ++x)
        if (before.at(x, y) && !now.contains(x, y) && !drawing.covers_near({x, y}, reach)) {
          left.mask.setPixel(x, y, qRgba(0, 0, 0, 255));
          left.box = left.box.united(QRect(x, y, 1, 1));
        }
    if (left.box.isEmpty())
      return; // it covers its old place (a half turn of a symmetric shape)
    for (const auto& [dx, dy] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
      const QPoint at = painted_end(left, dx, dy);
      if (holds(click(at), id))
        fault("a click at " + text_of(at) + ", where it lay before the turn, selected it");
    }
  }

  // Turns the selection a quarter to the right by the command, or (a shape the command keeps
  // as it is) as a drawing read from a file may hold it.
  void turn_right() {
    frame.update_commands();
    if (view().can_rotate()) {
      frame.run_command(cmd::rotate_right);
      return;
    }
    const draw::ShapeId id = view().selection().at(0);
    const draw::Rect r = model().find(id)->rect();
    model().reshape({id}, [&r](draw::Shape& s) { s.rotate(900, (r.left + r.right) / 2.0, (r.top + r.bottom) / 2.0); });
  }

  void clear_case() { back_to(information); }

  void expect_no_faults() {
    std::string all;
    for (const std::string& f : faults)
      all += f + "\n";
    EXPECT_EQ(faults.size(), 0u) << all;
  }

  std::vector<draw::ShapeId> information;
  std::vector<std::string> faults;
  std::string where;
};

const draw::Point first_place{20, 100}, second_place{30, 148};

TEST_F(ShapeSelection, EveryKindAloneIsSelectedWhereItIsShownAtEveryTurn) {
  for (const Kind& kind : every_kind())
    for (int quarters = 0; quarters < 4; ++quarters) {
      where = kind.name + ", turned " + std::to_string(90 * quarters);
      const draw::ShapeId id = kind.make(model(), first_place);
      ASSERT_NE(id, 0u) << where;
      const Painted before = painted(id);
      view().select({id});
      for (int i = 0; i < quarters; ++i)
        turn_right();
      check_selects(id, quarters ? std::optional<Painted>(before) : std::nullopt);
      clear_case();
    }
  expect_no_faults();
}

TEST_F(ShapeSelection, EveryKindGroupedWithEveryOtherAndUngroupedAfterTheTurnIsSelectedWhereItIsShown) {
  const std::vector<Kind> kinds = every_kind();
  for (std::size_t a = 0; a < kinds.size(); ++a)
    for (std::size_t b = a + 1; b < kinds.size(); ++b) {
      for (int quarters = 0; quarters < 4; ++quarters) {
        const std::string pair = kinds[a].name + " grouped with " + kinds[b].name + ", turned " + std::to_string(90 * quarters);
        const std::vector<draw::ShapeId> parts = {kinds[a].make(model(), first_place), kinds[b].make(model(), second_place)};
        view().select(parts);
        frame.update_commands();
        ASSERT_TRUE(frame.run_command(cmd::group)) << pair;
        const draw::ShapeId group = view().selection().at(0);
        const Painted before = painted(group);
        std::vector<Painted> children_before;
        for (const draw::Shape* child : model().find(group)->children())
          children_before.push_back(painted({child}));
        for (int i = 0; i < quarters; ++i)
          turn_right();
        where = pair;
        check_selects(group, quarters ? std::optional<Painted>(before) : std::nullopt);
        view().select({group});
        frame.update_commands();
        ASSERT_TRUE(frame.run_command(cmd::ungroup)) << pair;
        const view_rules::Selection made = view().selection();
        ASSERT_EQ(made.size(), children_before.size()) << pair;
        for (std::size_t i = 0; i < made.size(); ++i) {
          where = pair + ", ungrouped, its " + (i == 0 ? kinds[a].name : kinds[b].name);
          check_selects(made[i], quarters ? std::optional<Painted>(children_before[i]) : std::nullopt);
        }
        clear_case();
      }
    }
  expect_no_faults();
}

} // namespace
} // namespace pentrix
