// The drawing view's behaviour driven without a window, through a recording view port: the
// tools with the in-place editor, moving on the grid, the handles and their reach at each
// zoom, the rubber band and Shift clicks, and the device library's calls.

#include "editor/interaction/drawing_interaction.h"

#include "editor/draw/shapes.h"
#include "editor/model/tests/view_fixtures.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pentrix {
namespace {

// The view as the interaction sees it: what it was asked to show, and an in-place editor
// whose text the test types.
class RecordingView final : public DrawingViewPort {
public:
  void show_changes() override { ++shown; }
  void state_changed() override { ++states; }
  void drawing_changed(int) override { ++drawings; }
  void page_changed() override { ++pages; }
  void show_pointer(Pointer shown) override {
    pointer = shown;
    cross = shown != Pointer::arrow;
  }
  void show_label(const std::optional<std::string>& shown_label) override { label = shown_label; }
  void show_caption(const std::string& excerpt) override { caption = excerpt; }
  void open_text_editor(const draw::Rect& at, const std::string& text, const draw::Font&) override {
    editor_open = true;
    editor_area = at;
    typed = text;
  }
  std::string close_text_editor() override {
    editor_open = false;
    return typed;
  }
  void keep_in_sight(draw::Point p) override { kept_in_sight.push_back(p); }
  void open_line_width_dialog(draw::ShapeId line) override { line_width_for = line; }
  void open_fill_dialog(const view_rules::Selection& shapes) override { fill_for = shapes; }
  void zoom_to(const draw::Rect& area) override { zoomed_to.push_back(area); }

  int shown = 0, states = 0, drawings = 0, pages = 0;
  bool cross = false;
  Pointer pointer = Pointer::arrow;
  std::optional<std::string> label;
  std::string caption;
  bool editor_open = false;
  draw::Rect editor_area;
  std::string typed;
  std::vector<draw::Point> kept_in_sight;
  draw::ShapeId line_width_for = 0;
  view_rules::Selection fill_for;
  std::vector<draw::Rect> zoomed_to;
};

class EditorInteraction : public ::testing::Test {
protected:
  EditorInteraction() { interaction.initial_update(); }

  void drag(draw::Point from, draw::Point to, bool adding = false) {
    interaction.press(from, adding);
    interaction.move(to);
    interaction.release(to);
  }
  void click(draw::Point at, bool adding = false) { drag(at, at, adding); }
  const draw::Shape& last() const { return *model.shapes().back(); }

  CExtDataModel model;
  RecordingView view;
  DrawingInteraction interaction{model, view};
};

TEST_F(EditorInteraction, EachToolDrawsOnTheGridAndHandsBackToSelect) {
  struct Case {
    Tool tool;
    draw::ShapeKind kind;
    draw::Rect made;
  } const cases[] = {{Tool::rectangle, draw::ShapeKind::rectangle, {10, 50, 40, 70}},
                     {Tool::circle, draw::ShapeKind::ellipse, {10, 80, 40, 110}},
                     {Tool::line, draw::ShapeKind::line, {10, 110, 40, 130}}};
  std::int32_t y = 50;
  for (const Case& c : cases) {
    interaction.set_tool(c.tool);
    EXPECT_TRUE(view.cross);
    interaction.press({11, y + 1}, false);
    interaction.move({39, y + 19});
    EXPECT_NE(interaction.outline().kind, DrawingInteraction::Outline::Kind::none);
    interaction.release({41, y + 21});
    ASSERT_EQ(last().kind(), c.kind);
    EXPECT_EQ(last().rect(), c.made);
    EXPECT_EQ(interaction.tool(), Tool::select);
    EXPECT_FALSE(view.cross);
    EXPECT_EQ(interaction.selection(), view_rules::Selection{last().id()});
    EXPECT_EQ(interaction.outline().kind, DrawingInteraction::Outline::Kind::none);
    y += 30;
  }
}

// A new text opens the in-place editor; its text becomes the caption as one undo step. A tool
// chosen while the editor is open ends the editing, and its first click draws.
TEST_F(EditorInteraction, ANewTextIsEditedInPlaceAndTheNextToolDrawsAtOnce) {
  interaction.set_tool(Tool::text);
  click({60, 60});
  ASSERT_TRUE(interaction.is_editing());
  ASSERT_TRUE(view.editor_open);
  const draw::ShapeId text = last().id();
  EXPECT_GE(view.editor_area.width(), 30);
  view.typed = "Feld \xC4";
  interaction.set_tool(Tool::rectangle);
  EXPECT_FALSE(view.editor_open);
  EXPECT_EQ(model.find(text)->props().caption, "Feld \xC4");
  EXPECT_EQ(interaction.tool(), Tool::rectangle);
  click({60, 150});
  EXPECT_EQ(last().kind(), draw::ShapeKind::rectangle);
  model.undo(); // the rectangle
  model.undo(); // the caption
  EXPECT_EQ(model.find(text)->props().caption, "Text");
}

TEST_F(EditorInteraction, DraggingMovesTheSelectionOnTheGridAndLockedShapesStay) {
  const draw::ShapeId a = model.insert(testing::line({10, 50}, {30, 50}));
  interaction.press({20, 50}, false);
  interaction.move({33, 62});
  EXPECT_EQ(interaction.drag(), DrawingInteraction::Drag::move);
  EXPECT_EQ(interaction.move_offset(), (draw::Point{13, 12}));
  interaction.release({33, 62});
  EXPECT_EQ(model.find(a)->rect(), (draw::Rect{25, 60, 45, 60}));
  EXPECT_EQ(interaction.move_offset(), (draw::Point{}));
  ASSERT_TRUE(interaction.set_locked(true));
  drag({30, 60}, {50, 80});
  EXPECT_EQ(model.find(a)->rect(), (draw::Rect{25, 60, 45, 60}));
  EXPECT_FALSE(interaction.nudge(1, 0));
}

// A single box offers eight handles, a line its ends, a symbol none; a handle is within reach
// of four pixels, so the reach in page units shrinks as the zoom grows.
TEST_F(EditorInteraction, HandlesResizeAndReachFourPixelsAtEveryZoom) {
  auto box = std::make_unique<draw::RectShape>(draw::Rect{20, 60, 40, 80});
  const draw::ShapeId b = model.insert(std::move(box));
  interaction.select({b});
  EXPECT_EQ(interaction.handles().size(), 8u);
  interaction.set_zoom(100);
  drag({43, 83}, {51, 91}); // 3 units from the corner: in reach at 100 %
  EXPECT_EQ(model.find(b)->rect(), (draw::Rect{20, 60, 50, 90}));
  interaction.set_zoom(400);
  drag({53, 93}, {61, 101}); // 3 units away is out of reach at 400 %: a rubber band instead
  EXPECT_EQ(model.find(b)->rect(), (draw::Rect{20, 60, 50, 90}));

  const draw::ShapeId l = model.insert(testing::line({10, 150}, {30, 150}));
  interaction.select({l});
  EXPECT_EQ(interaction.handles(), (std::vector<draw::Point>{{10, 150}, {30, 150}}));
  drag({30, 150}, {41, 171});
  const auto& points = static_cast<const draw::LineShape*>(model.find(l))->points();
  EXPECT_EQ(points.back(), (draw::Point{40, 170}));

  const draw::ShapeId s = model.insert(testing::switchgear_symbol(60, 120));
  interaction.select({s});
  EXPECT_TRUE(interaction.handles().empty());
}

TEST_F(EditorInteraction, TheBandSelectsWhatItHoldsAndShiftClicksAddAndRemove) {
  const draw::ShapeId a = model.insert(testing::line({10, 50}, {20, 50}));
  const draw::ShapeId b = model.insert(testing::line({10, 60}, {20, 60}));
  const draw::ShapeId c = model.insert(testing::line({10, 100}, {20, 100}));
  drag({5, 45}, {25, 65});
  EXPECT_EQ(interaction.selection(), (view_rules::Selection{a, b}));
  click({15, 100}, true);
  EXPECT_EQ(interaction.selection(), (view_rules::Selection{a, b, c}));
  click({15, 50}, true);
  EXPECT_EQ(interaction.selection(), (view_rules::Selection{b, c}));
  click({90, 200});
  EXPECT_TRUE(interaction.selection().empty());
}

// The device library follows: a click on a symbol selects its status rows while the status
// view is shown, and a label renamed in place is handed on with its symbol's name.
// The zoom tool's band (drawn in any direction, also in a read-only drawing) asks the view to
// show its rectangle, changes neither drawing nor selection, and hands back to select.
TEST_F(EditorInteraction, TheZoomBandAsksForItsRectangleOnce) {
  const draw::ShapeId line = model.insert(testing::line({10, 60}, {70, 60}));
  interaction.select({line});
  model.set_design_mode(false);
  ASSERT_TRUE(interaction.can_use_tool(Tool::zoom));
  EXPECT_FALSE(interaction.can_use_tool(Tool::rectangle));
  interaction.set_tool(Tool::zoom);
  EXPECT_TRUE(view.cross);
  const std::size_t shapes = model.shapes().size();
  interaction.press({80, 120}, false);
  interaction.move({20, 50});
  EXPECT_EQ(interaction.outline().kind, DrawingInteraction::Outline::Kind::rectangle);
  EXPECT_EQ(interaction.outline().rect, (draw::Rect{20, 50, 80, 120}));
  EXPECT_TRUE(view.zoomed_to.empty());
  interaction.release({21, 51}); // not on the grid: the band is where the pointer was
  ASSERT_EQ(view.zoomed_to.size(), 1u);
  EXPECT_EQ(view.zoomed_to[0], (draw::Rect{21, 51, 80, 120}));
  EXPECT_EQ(interaction.tool(), Tool::select);
  EXPECT_FALSE(view.cross);
  EXPECT_EQ(interaction.selection(), (view_rules::Selection{line}));
  EXPECT_EQ(model.shapes().size(), shapes);
  click({100, 200}); // the select tool again: a click elsewhere zooms no more
  EXPECT_EQ(view.zoomed_to.size(), 1u);
}

TEST_F(EditorInteraction, TheDeviceLibraryHearsOfClickedAndRenamedSymbols) {
  std::vector<std::string> rows;
  std::vector<std::pair<std::string, std::string>> renamed;
  interaction.library.select_rows = [&](const std::string& name) { rows.push_back(name); };
  interaction.library.set_display_string = [&](const std::string& symbol, const std::string& text) {
    renamed.emplace_back(symbol, text);
  };
  const draw::ShapeId s = model.insert(testing::switchgear_symbol(40, 80));
  EXPECT_EQ(interaction.status_view_shown(), 1); // a symbol entered: the status view is to be shown
  interaction.set_status_view_shown(0);
  click({45, 85});
  EXPECT_TRUE(rows.empty());
  interaction.set_status_view_shown(1);
  click({45, 85});
  EXPECT_EQ(rows, std::vector<std::string>{"Breaker"});
  EXPECT_EQ(interaction.selection(), view_rules::Selection{s});
  ASSERT_TRUE(interaction.double_click());
  ASSERT_TRUE(view.editor_open);
  view.typed = "Q9";
  interaction.end_text_editing();
  EXPECT_EQ(renamed, (std::vector<std::pair<std::string, std::string>>{{"Breaker", "Q9"}}));
  EXPECT_TRUE(model.is_modified());
}

TEST_F(EditorInteraction, DoubleClicksOpenTheLineWidthAndFillDialogs) {
  const draw::ShapeId l = model.insert(testing::line({10, 50}, {30, 50}));
  const draw::ShapeId r = model.insert(std::make_unique<draw::RectShape>(draw::Rect{40, 60, 60, 80}));
  EXPECT_FALSE(interaction.double_click()); // nothing selected: the view's own handling
  interaction.select({l});
  interaction.double_click();
  EXPECT_EQ(view.line_width_for, l);
  interaction.select({r});
  interaction.double_click();
  EXPECT_EQ(view.fill_for, view_rules::Selection{r});
  model.set_design_mode(false);
  view.fill_for.clear();
  interaction.double_click();
  EXPECT_TRUE(view.fill_for.empty());
}

// The dimension tool draws a line with its length above its middle, one group and one undo
// step; a click without dragging draws the tool's default length.
TEST_F(EditorInteraction, TheDimensionToolWritesTheLengthOfItsLine) {
  struct Case {
    draw::Point from, to;
    const char* length;
  };
  const Case cases[] = {{{10, 60}, {70, 60}, "60"}, {{20, 100}, {50, 140}, "50"}, {{40, 180}, {40, 180}, "20"}};
  for (const Case& c : cases) {
    const std::size_t before = model.shapes().size();
    interaction.set_tool(Tool::dimension);
    drag(c.from, c.to);
    EXPECT_EQ(interaction.tool(), Tool::select);
    ASSERT_EQ(model.shapes().size(), before + 1);
    const draw::Shape& group = last();
    ASSERT_EQ(group.kind(), draw::ShapeKind::composite);
    EXPECT_EQ(interaction.selection(), view_rules::Selection{group.id()});
    std::string text;
    const draw::Shape* stroke = nullptr;
    for (const draw::Shape* child : group.children()) {
      if (child->kind() == draw::ShapeKind::text)
        text = child->props().caption;
      else if (!stroke)
        stroke = child;
    }
    ASSERT_NE(stroke, nullptr);
    const auto& points = static_cast<const draw::LineShape*>(stroke)->points();
    EXPECT_EQ(points.front(), c.from);
    EXPECT_EQ(text, c.length) << c.length;
  }
  EXPECT_TRUE(model.undo());
  EXPECT_EQ(model.shapes().size(), 2u);
}

// A right click selects the shape it hits; into a selection it keeps the selection, beside
// every shape it selects nothing.
TEST_F(EditorInteraction, ARightClickSelectsWhatItHitsForTheMenu) {
  const draw::ShapeId a = model.insert(testing::line({10, 50}, {30, 50}));
  const draw::ShapeId b = model.insert(testing::line({10, 90}, {30, 90}));
  interaction.select_for_menu({20, 90});
  EXPECT_EQ(interaction.selection(), view_rules::Selection{b});
  interaction.select({a, b});
  interaction.select_for_menu({20, 50});
  EXPECT_EQ(interaction.selection(), (view_rules::Selection{a, b}));
  interaction.select_for_menu({100, 200});
  EXPECT_TRUE(interaction.selection().empty());
}

// Port snapping: a symbol whose port stands off the grid, at (71, 66).
class PortSnapping : public EditorInteraction {
protected:
  PortSnapping() {
    auto symbol = std::make_unique<draw::CompositeShape>();
    symbol->props().name = "Breaker";
    symbol->add(std::make_unique<draw::RectShape>(draw::Rect{61, 66, 81, 86}));
    symbol->add_default_port(0.5, 0.0);
    model.insert(std::move(symbol));
  }
  // Where the drawn shape's end stands: a line's last point, a box's bottom-right corner.
  draw::Point end_of_last() const {
    if (last().kind() == draw::ShapeKind::line)
      return static_cast<const draw::LineShape&>(last()).points().back();
    return {last().rect().right, last().rect().bottom};
  }
  static constexpr draw::Point port{71, 66};
};

// The end released within reach of the port lands on it with port snapping on, and on the
// nearest grid point with it off, while tracking and when released; the start on the grid
// (30, 25) is 41 units from the port both ways, so a semicircle's square reaches it too (the
// semicircle made from it is the square's upper half).
TEST_F(PortSnapping, AnEndReleasedNearAPortLandsOnItOnlyWhileSnappingToPorts) {
  struct Case {
    Tool tool;
    bool snapping;
    draw::Point end;
    draw::Point made; // the made shape's end
  } const cases[] = {{Tool::line, true, port, port},
                     {Tool::line, false, {75, 70}, {75, 70}},
                     {Tool::rectangle, true, port, port},
                     {Tool::rectangle, false, {75, 70}, {75, 70}},
                     {Tool::semicircle, true, port, {70, 46}},
                     {Tool::semicircle, false, {75, 70}, {74, 48}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tool " << static_cast<int>(c.tool) << " snapping " << c.snapping);
    interaction.set_port_snapping(c.snapping);
    interaction.set_tool(c.tool);
    interaction.press({31, 24}, false);
    interaction.move({73, 68});
    const DrawingInteraction::Outline tracked = interaction.outline();
    const draw::Point tracked_end = tracked.kind == DrawingInteraction::Outline::Kind::line
                                        ? tracked.to
                                        : draw::Point{tracked.rect.right, tracked.rect.bottom};
    EXPECT_EQ(tracked_end, c.end);
    interaction.release({73, 68});
    ASSERT_NE(last().props().name, "Breaker");
    EXPECT_EQ(end_of_last(), c.made);
    model.undo();
  }
}

// A line's end dragged by its handle lands on another shape's port; the reach is eight pixels
// at every zoom, so it shrinks in page units as the view zooms in.
TEST_F(PortSnapping, ALinesEndDraggedWithinEightPixelsOfAPortLandsOnIt) {
  struct Case {
    int zoom;
    draw::Point released;
    draw::Point end;
  } const cases[] = {{100, {78, 66}, port},     {100, {80, 66}, {80, 65}}, {200, {74, 69}, port},
                     {200, {76, 66}, {75, 65}}, {400, {73, 66}, port},     {400, {74, 67}, {75, 65}}};
  interaction.set_port_snapping(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "zoom " << c.zoom << " released at " << c.released.x << "," << c.released.y);
    const draw::ShapeId line = model.insert(testing::line({20, 120}, {40, 120}));
    interaction.set_zoom(c.zoom);
    interaction.select({line});
    drag({40, 120}, c.released);
    EXPECT_EQ(static_cast<const draw::LineShape*>(model.find(line))->points().back(), c.end);
  }
}

// The pointer while a tool is chosen: the port form over a port in reach (only while
// snapping to ports), the text and semicircle forms while placing them, else the cross; the
// arrow once the tool has ended.
TEST_F(PortSnapping, ThePointerShowsThePortInReachAndTheToolBeingPlaced) {
  struct Case {
    Tool tool;
    bool snapping;
    draw::Point over;
    Pointer pointer;
  } const cases[] = {{Tool::line, true, {72, 67}, Pointer::port},
                     {Tool::line, true, {40, 40}, Pointer::drawing},
                     {Tool::line, false, {72, 67}, Pointer::drawing},
                     {Tool::rectangle, true, {70, 65}, Pointer::port},
                     {Tool::text, true, {40, 40}, Pointer::text},
                     {Tool::text, false, {72, 67}, Pointer::text},
                     {Tool::semicircle, true, {40, 40}, Pointer::semicircle},
                     {Tool::semicircle, true, {72, 67}, Pointer::port},
                     {Tool::select, true, {72, 67}, Pointer::arrow}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "tool " << static_cast<int>(c.tool) << " over " << c.over.x);
    interaction.set_port_snapping(c.snapping);
    interaction.set_tool(c.tool);
    interaction.move(c.over);
    EXPECT_EQ(view.pointer, c.pointer);
    EXPECT_EQ(interaction.pointer(), c.pointer);
  }
  interaction.set_tool(Tool::line);
  drag({40, 40}, {72, 67});
  EXPECT_EQ(view.pointer, Pointer::arrow);
}

} // namespace
} // namespace pentrix
